/*
 * Turns each edit operation text (KEY=VALUE, "newgame" or "stock.fill") into an EditOperation that
 * holds a deferred action. Parsing checks form and ranges at once and throws CliError with the
 * usage code. The action runs later on an EditContext and returns nullopt on success or the
 * model's refusal text. Parse tries the campaign keys first, then the dotted paths chara.I.FIELD,
 * unit.U.ACTION, stock.ACTION, tarot.P and item.E. Actions drive the editor's forms as clicks
 * would: a character is shown before it is changed, and a unit is chosen before its cell is acted
 * on.
 */
#include "cli/EditOperation.h"

#include "cli/CliError.h"
#include "cli/CliLanguage.h"
#include "cli/CliWording.h"
#include "cli/KeyboardName.h"
#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/NumberText.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/Names.h"
#include "vocab/VocabTexts.h"

#include <vector>

namespace valgard {

namespace {

using Result = std::optional<std::string>;
// nullopt is success; a string is the refusal message that apply returns.
constexpr Result kDone = std::nullopt;

// The message is the whole operation text, then the reason: "days=x" gives "days=x: days \"x\" is
// not a number".
[[noreturn]] void Bad(std::string_view op, const std::string& why)
{
    throw CliError(ExitCode::Usage, std::string(op) + ": " + why);
}

// Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part. The
// views point into s's storage, so that text must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        s.remove_prefix(at + 1);
    }
}

long long Number(std::string_view op, std::string_view value, long long min, long long max, std::string_view what)
{
    // No value takes a sign; a negative one is still a number, below the range.
    const Sign sign = value.starts_with('-') ? Sign::Allowed : Sign::Refused;
    const auto n = ParseNumber(value, sign);
    // Text that IsNumberText accepts but ParseNumber cannot return, such as one with too many
    // digits, goes on to the range message.
    if (!n && !IsNumberText(value, sign))
        Bad(op, Say("{} \"{}\" is not a number", {Say(what), value}));
    // Digits too many for any integer are still a number, outside the range.
    if (!n || *n < min || *n > max)
        Bad(op, Say("{} {} is outside {}..{}", {Say(what), value, std::to_string(min), std::to_string(max)}));
    return *n;
}

bool Flag(std::string_view op, std::string_view value)
{
    if (value == "0")
        return false;
    if (value == "1")
        return true;
    // Bad never returns, so no value is needed after it.
    Bad(op, Say("the value must be 0 or 1"));
}

// Two numbers joined by a colon: CELL:I, ID:COUNT, A:B.
std::pair<std::string_view, std::string_view> Pair(std::string_view op, std::string_view value, const char* form)
{
    const auto parts = Split(value, ':');
    // "1:2:3" and "5" are refused here; an empty half such as "3:" passes this check and fails
    // later in Number.
    if (parts.size() != 2)
        Bad(op, Say("the value must be {}", {form}));
    return {parts[0], parts[1]};
}

std::string Refusal(UnitEditResult result, RosterIndex k) { return UnitRefusalWording(result, k); }

// The default k of 0 matters only for NotInStock, which only the stock actions produce, and they
// pass their own k.
Result Outcome(UnitEditResult result, RosterIndex k = RosterIndex(0))
{
    if (result == UnitEditResult::Done)
        return kDone;
    return Refusal(result, k);
}

EditOperation::Action CharaOperation(std::string_view op, RosterIndex i, std::string_view field, std::string_view value)
{
    if (const CharaStatField* f = FindCharaStatField(field)) {
        // The field's position in kCharaStatFields is what setStat takes, and it is found from the
        // pointer's offset into that array.
        const int n = static_cast<int>(f - kCharaStatFields.data());
        const int v = static_cast<int>(Number(op, value, 0, f->max, field));
        // The index and value are captured by copy, because the action runs after Parse has
        // returned.
        return [i, n, v](EditContext& c) {
            c.chara(i).setStat(n, v);
            return kDone;
        };
    }
    if (field == "class") {
        // Class 0 is refused here; the range starts at 1.
        const auto v = static_cast<std::uint8_t>(Number(op, value, 1, ClassListSize, "class"));
        return [i, v](EditContext& c) {
            c.chara(i).setClass(v);
            return kDone;
        };
    }
    if (field == "equip") {
        const auto v = static_cast<std::uint8_t>(Number(op, value, 0, ItemListSize - 1, "item"));
        return [i, v](EditContext& c) {
            c.chara(i).setEquipment(v);
            return kDone;
        };
    }
    if (field == "kind") {
        const auto v = static_cast<std::uint8_t>(Number(op, value, 0, 255, "kind"));
        return [i, v](EditContext& c) {
            c.chara(i).setKind(v);
            return kDone;
        };
    }
    if (field == "name") {
        // The picker gives a catalogue code, or NoNameCode when nothing was chosen.
        const auto v = static_cast<std::uint16_t>(Number(op, value, 0, 65535, "name code"));
        // A code is accepted only if it is NoNameCode or the catalogue gives it a non-blank name.
        if (v != NoNameCode && FuncName(v) == BlankText)
            Bad(op, Say("name code {} has no name in the catalogue", {value}));
        return [i, v](EditContext& c) {
            c.chara(i).setName(v);
            return kDone;
        };
    }
    if (field == "present") {
        // The "存在" box made to show the value: only a click that changes
        // the box runs the presence rule, so a present fixed character keeps
        // its kind and an absent named one keeps its roster text.
        const bool on = Flag(op, value);
        return [i, on](EditContext& c) {
            CharacterForm& form = c.chara(i);
            // setPresent runs only when the value differs, so asking for the box's current state
            // changes nothing.
            if (form.record().present != on)
                form.setPresent(on);
            return kDone;
        };
    }
    if (field == "large") {
        const bool on = Flag(op, value);
        return [i, on](EditContext& c) {
            c.chara(i).setLarge(on);
            return kDone;
        };
    }
    if (field == "leader") {
        // No control of the editor sets the flag alone: a stored value.
        const bool on = Flag(op, value);
        return [i, on](EditContext& c) {
            // The call makes i the character shown, as the other chara fields do, before the flag
            // is written straight into the image for the slot.
            c.chara(i);
            SetCharaLeader({c.image(), c.slot()}, i, on);
            return kDone;
        };
    }
    Bad(op, Say("unknown character field \"{}\"", {field}));
}

// A unit action with the editor's checked cell; nullopt (no action) cannot
// happen with a cell given.
Result UnitOutcome(std::optional<UnitEditResult> result) { return Outcome(result.value_or(UnitEditResult::Done)); }

EditOperation::Action UnitOperation(std::string_view op, UnitIndex u, std::string_view action, std::string_view value)
{
    // Every cell text is checked against 0..FormationCell::last, and op is captured for the
    // message.
    auto cell = [op](std::string_view v) { return FormationCell(Number(op, v, 0, FormationCell::last, "cell")); };
    if (action == "place") {
        const auto [c, k] = Pair(op, value, "CELL:ROSTER");
        const FormationCell at = cell(c);
        const RosterIndex who(Number(op, k, 0, RosterIndex::last, "roster index"));
        // who is shown first, so the placement takes the roster list's selection as a click there
        // would.
        return [u, at, who](EditContext& ctx) {
            // The character placed is the roster list's selection, which
            // the click there makes the character shown.
            ctx.chara(who);
            UnitForm& unit = ctx.unit(u);
            unit.setCheckedCell(at);
            return UnitOutcome(unit.placeOnCheckedCell(who));
        };
    }
    if (action == "remove") {
        const FormationCell at = cell(value);
        return [u, at](EditContext& ctx) {
            UnitForm& unit = ctx.unit(u);
            unit.setCheckedCell(at);
            return UnitOutcome(unit.removeFromCheckedCell());
        };
    }
    if (action == "swap") {
        const auto [a, b] = Pair(op, value, "CELL:CELL");
        const FormationCell from = cell(a), to = cell(b);
        return [u, from, to](EditContext& ctx) {
            UnitForm& unit = ctx.unit(u);
            // In exchange mode, pressing a second cell while one is checked swaps the two; the
            // mode is set before each swap.
            unit.setExchangeMode(true);
            unit.setCheckedCell(from);
            return UnitOutcome(unit.pressCell(to));
        };
    }
    if (action == "leader") {
        const FormationCell at = cell(value);
        return [u, at](EditContext& ctx) {
            UnitForm& unit = ctx.unit(u);
            unit.setCheckedCell(at);
            return UnitOutcome(unit.toggleLeader());
        };
    }
    Bad(op, Say("unknown unit operation \"{}\"", {action}));
}

// "none" gives no stages and "all" gives every stage; otherwise the value is comma-separated
// stages or ranges. "1,3,5-8" gives 1, 3, 5, 6, 7 and 8. A single stage such as "5" is a range of
// one, since front and back are the same part. "8-5" is refused, and so are "1-2-3", "5-" and an
// empty value.
StageSet ParseStages(std::string_view op, std::string_view value)
{
    StageSet stages;
    if (value == "none")
        return stages;
    if (value == "all") {
        for (auto s : StageId::all())
            stages.insert(s);
        return stages;
    }
    for (auto part : Split(value, ',')) {
        const auto range = Split(part, '-');
        if (range.size() > 2)
            Bad(op, Say("\"{}\" is not a stage or a range of stages", {part}));
        const auto first = Number(op, range.front(), StageId::first, StageId::last, "stage");
        const auto last = Number(op, range.back(), StageId::first, StageId::last, "stage");
        if (first > last)
            Bad(op, Say("the range \"{}\" runs backwards", {part}));
        for (auto n = first; n <= last; ++n)
            stages.insert(StageId(n));
    }
    return stages;
}

// Keys not handled here return nullptr, and Parse then goes on to the dotted paths.
EditOperation::Action CampaignOperation(std::string_view op, std::string_view key, std::string_view value)
{
    if (key == "funds") {
        const auto v = static_cast<std::uint32_t>(Number(op, value, 0, kFundsMax, "funds"));
        return [v](EditContext& c) {
            c.campaign().setFunds(v);
            return kDone;
        };
    }
    if (key == "days") {
        const auto v = Number(op, value, 0, 65535, "days");
        return [v](EditContext& c) {
            c.campaign().setDays(v);
            return kDone;
        };
    }
    // Each key is the field's JSON and diff key; the older edit spellings
    // (chaos, sex, leader.name, stages) stay accepted beside them.
    if (key == "chaos_frame" || key == "chaos") {
        const auto v = Number(op, value, 0, 255, "chaos frame");
        return [v](EditContext& c) {
            c.campaign().setChaosFrame(v);
            return kDone;
        };
    }
    if (key == "opinion_leader.sex" || key == "sex") {
        // Only the exact lowercase words are accepted.
        if (value != "male" && value != "female")
            Bad(op, Say("the value must be male or female"));
        const bool female = value == "female";
        return [female](EditContext& c) {
            c.campaign().setFemale(female);
            return kDone;
        };
    }
    if (key == "items.count") {
        const auto n = static_cast<std::uint8_t>(Number(op, value, 0, 255, "count"));
        return [n](EditContext& c) {
            c.campaign().setItemCount(n);
            c.campaign().setAllItemCounts();
            return kDone;
        };
    }
    if (key == "opinion_leader.name" || key == "leader.name") {
        // The result holds either the reason the text cannot be typed or the name's bytes.
        auto entered = EnterNameOnKeyboard(value);
        if (const auto* why = std::get_if<std::string>(&entered))
            Bad(op, *why);
        const auto bytes = std::get<LeaderNameBytes>(entered);
        return [bytes](EditContext& c) {
            // Both the raw bytes and their text decoded up to NameFieldChars are passed on.
            c.campaign().setLeaderName(bytes, DecodeGameText(bytes, 0, NameFieldChars));
            return kDone;
        };
    }
    if (key == "cleared_stages" || key == "stages") {
        const auto stages = ParseStages(op, value);
        return [stages](EditContext& c) {
            c.campaign().setClearedStages(stages);
            return kDone;
        };
    }
    return nullptr;
}

EditOperation::Action StockOperation(std::string_view op, std::string_view action, std::string_view value)
{
    if (action == "add" || action == "remove") {
        // The roster index is checked before add and remove are told apart, so both report the
        // same range error.
        const RosterIndex k(Number(op, value, 0, RosterIndex::last, "roster index"));
        // Stocked is the roster list's selection, as for unit.U.place.
        if (action == "add")
            return [k](EditContext& c) {
                c.chara(k);
                return Outcome(c.session.unitForm().addToStock(k), k);
            };
        // Unlike add, remove does not show the character first.
        return [k](EditContext& c) { return Outcome(c.session.unitForm().removeFromStock(k), k); };
    }
    Bad(op, Say("unknown stock operation \"{}\"", {action}));
}

} // namespace

EditOperation EditOperation::Parse(std::string_view text)
{
    const std::string op(text);
    // Only the first '=' splits the text, so a value may itself contain '='.
    const auto eq = text.find('=');
    // The two operations without a value.
    if (eq == std::string_view::npos) {
        if (text == "newgame")
            return {op, [](EditContext& c) {
                        c.campaign().newGame();
                        return kDone;
                    }};
        if (text == "stock.fill")
            return {op, [](EditContext& c) {
                        c.session.unitForm().stockAllUnplaced();
                        return kDone;
                    }};
        Bad(text, Say("an operation is KEY=VALUE, newgame or stock.fill"));
    }
    const auto key = text.substr(0, eq);
    const auto value = text.substr(eq + 1);

    // Campaign keys are matched first, whole and before any split; "opinion_leader.sex" is
    // therefore never taken as a dotted path.
    if (auto action = CampaignOperation(text, key, value))
        return {op, std::move(action)};

    const auto path = Split(key, '.');
    // "chara.5.lv" gives roster index 5 and field "lv"; "chara.5" alone falls through to "unknown
    // key".
    if (path.size() == 3 && path[0] == "chara") {
        const RosterIndex i(Number(text, path[1], 0, RosterIndex::last, "roster index"));
        return {op, CharaOperation(text, i, path[2], value)};
    }
    if (path.size() == 3 && path[0] == "unit") {
        // Units are 1-based in the text and 0-based inside, so unit.1 becomes UnitIndex 0.
        const UnitIndex u(Number(text, path[1], 1, UnitIndex::count, "unit") - 1);
        return {op, UnitOperation(text, u, path[2], value)};
    }
    if (path.size() == 2 && path[0] == "stock")
        return {op, StockOperation(text, path[1], value)};
    if (path.size() == 2 && path[0] == "tarot") {
        const TarotPlace place(Number(text, path[1], 0, TarotPlace::last, "tarot place"));
        std::optional<TarotCard> card;
        // "none" leaves the card empty, which clears the place.
        if (value != "none")
            card = TarotCard(Number(text, value, 0, TarotCard::last, "tarot card"));
        return {op, [place, card](EditContext& c) {
                    c.campaign().setTarotCard(place, card);
                    return kDone;
                }};
    }
    if (path.size() == 2 && path[0] == "item") {
        const InventoryIndex e(Number(text, path[1], 0, InventoryIndex::last, "inventory entry"));
        const auto [id, count] = Pair(text, value, "ITEM:COUNT");
        const auto item = static_cast<std::uint8_t>(Number(text, id, 0, ItemListSize - 1, "item"));
        const auto n = static_cast<std::uint8_t>(Number(text, count, 0, 255, "count"));
        return {op, [e, item, n](EditContext& c) {
                    // The item's catalogue name and the count's text are passed with the numbers.
                    c.campaign().setItem(e, item, n, std::string(FuncItem(item)), CampaignForm::CountText(n));
                    return kDone;
                }};
    }
    // The message names only the part before '='.
    Bad(text, Say("unknown key \"{}\"", {key}));
}

// The letters I, U, P and E are written literally as placeholders for numbers, and keys that take
// a value end in '='.
std::vector<std::string> EditOperation::Keys()
{
    // The canonical keys, then the aliases edit also takes.
    std::vector<std::string> keys = {"funds=", "days=", "chaos_frame=", "opinion_leader.sex=",
                                      "opinion_leader.name=", "cleared_stages=", "items.count=", "newgame",
                                      "chaos=", "sex=", "leader.name=", "stages="};
    // The page's number fields first, then the fields set by choice.
    for (const CharaStatField& f : kCharaStatFields)
        keys.push_back("chara.I." + std::string(f.key) + "=");
    for (const char* field : {"class", "equip", "kind", "name", "present", "large", "leader"})
        keys.push_back(std::string("chara.I.") + field + "=");
    for (const char* action : {"place", "remove", "swap", "leader"})
        keys.push_back(std::string("unit.U.") + action + "=");
    for (const char* key : {"stock.add=", "stock.remove=", "stock.fill", "tarot.P=", "item.E="})
        keys.emplace_back(key);
    return keys;
}

CharacterForm& EditContext::chara(RosterIndex i)
{
    CharacterForm& form = session.characterForm();
    // A character is selected only when another one is shown, so a run of operations on one
    // character does not select it again.
    if (form.shown() != i)
        form.select(i);
    return form;
}

UnitForm& EditContext::unit(UnitIndex u)
{
    // As the unit chosen in the list: its cells drawn from the roster
    // list's texts as they are now.
    UnitForm& form = session.unitForm();
    // The unit is set on every call, unlike the character form, so each unit action starts from
    // that unit's cells as they are now.
    form.setUnit(u);
    return form;
}

std::optional<std::string> EditOperation::apply(EditContext& context) const
{
    // This returns the action's own result: nullopt on success, or the refusal text.
    return action_(context);
}

std::string EditOperation::Summary()
{
    // The operations themselves read the same in both languages; the notes
    // beside four of them are worded in each.
    const std::string operations
        = "  funds=0..99999999  days=0..65535  chaos_frame=0..255  opinion_leader.sex=male|female\n"
          "  chara.I.lv|str|agi|int|cha|ali|luk=0..255  chara.I.hp|cost=0..65535\n"
          "  chara.I.next=0..100 "
          + InLanguage("(stores Exp = 100 - next)", "（Exp = 100 - next を書き込みます）")
          + "\n"
            "  chara.I.class=1..101  chara.I.equip=0..200  chara.I.kind=0..255\n"
            "  chara.I.name=CODE "
          + InLanguage("(a catalogue name code, or 21845 for no name)", "（カタログの名前コード、名前なしは 21845）")
          + "\n"
            "  chara.I.present|large|leader=0|1\n"
            "  tarot.P=0..21|none  item.E=ITEM:COUNT  items.count=0..255\n"
            "  opinion_leader.name=TEXT "
          + InLanguage("(the name keyboard's characters, at most 8)", "（名前入力キーボードの文字、8文字まで）")
          + "\n"
            "  cleared_stages=LIST|all|none "
          + InLanguage("(LIST like 1,3,5-8)", "（LIST は 1,3,5-8 のように）")
          + "  newgame\n"
            "  unit.U.place=CELL:I  unit.U.remove=CELL  unit.U.swap=A:B  unit.U.leader=CELL\n"
            "  stock.add=I  stock.remove=I  stock.fill\n";
    // The operation lines are the same in both languages; only the notes after them are chosen by
    // InLanguage.
    return operations
           + InLanguage("  I roster 0..99, U unit 1..25, CELL 0..9 (0..4 front row), P 0..13, E 0..61;\n"
           "  numbers in decimal or 0x hex\n"
           "Keys are those of export's JSON and of diff; the older spellings chaos,\n"
           "sex, leader.name and stages are accepted for chaos_frame,\n"
           "opinion_leader.sex, opinion_leader.name and cleared_stages. diff also\n"
           "names bytes that only an operation changes: chara.I.exp (next),\n"
           "chara.I.flags (large, leader), item.E.id and .count (item.E),\n"
           "unit.U.position.J and .member.J (unit operations), stock.N (stock.add/remove).\n"
           "Operations act as the editor's pages do: chara.I.*, unit.U.place=CELL:I\n"
           "and stock.add=I first show entry I, as a click on its roster entry does\n"
           "(every character shown gets its numbers committed, in the fields'\n"
           "ranges: an Exp of 150 is saved as 100); present=V makes the box show V:\n"
           "nothing changes when it shows V already (a fixed character keeps its\n"
           "kind), else kind becomes 0, or the class (1 for class 0) as the click does;\n"
           "numbers are committed before the save, which also brings the character\n"
           "shown, funds, days, chaos frame and sex into the fields' ranges (Exp over\n"
           "100 is saved as 100, a sex byte of 2 as 1); a member whose entry shows as\n"
           "blank leaves its cell empty for place and remove; newgame keeps the days.\n"
           "import writes stored values as given, without these limits.\n",
                        "  I キャラクタ 0..99、U ユニット 1..25、CELL 0..9（0..4 が前列）、P 0..13、E 0..61。\n"
                        "  数値は10進数か 0x で始まる16進数\n"
                        "キーは export の JSON と diff のものです。古い綴りの chaos、sex、leader.name、\n"
                        "stages も chaos_frame、opinion_leader.sex、opinion_leader.name、cleared_stages\n"
                        "として受け付けます。diff は操作でしか変わらないバイトも名前で示します:\n"
                        "chara.I.exp（next）、chara.I.flags（large、leader）、item.E.id と .count\n"
                        "（item.E）、unit.U.position.J と .member.J（ユニットの操作）、stock.N\n"
                        "（stock.add/remove）。\n"
                        "操作はエディタのページと同じように働きます: chara.I.*、unit.U.place=CELL:I、\n"
                        "stock.add=I はまずキャラクタ I を表示します（キャラクタ一覧でクリックしたのと同じ\n"
                        "で、表示したキャラクタの数値は項目の範囲で確定されます: Exp 150 は 100 で保存）。\n"
                        "present=V は「存在」を V にします: すでに V なら何も変わらず（固定キャラクタは\n"
                        "種別を保ちます）、そうでなければクリックと同じく種別が 0 か、クラス（クラス 0 なら\n"
                        "1）になります。数値は保存の前に確定され、表示中のキャラクタ、資金、経過日数、\n"
                        "カオスフレーム、性別も項目の範囲に収まります（100 を超える Exp は 100、性別の\n"
                        "バイト 2 は 1 で保存）。一覧で空白と表示されるキャラクタのメンバーは place と\n"
                        "remove ではセルが空のものとして扱われます。newgame は経過日数を保ちます。\n"
                        "import はこの範囲によらず、保存される値をそのまま書きます。\n");
}

} // namespace valgard
