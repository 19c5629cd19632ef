/*
 * Reads a slot's JSON document back into a save slot, and turns document text into JSON.
 * ParseSlotJson drives nlohmann's SAX parser with DocumentBuilder, which builds the tree itself so
 * it can refuse repeated keys and turn parser errors into usage errors. ImportSlotJson checks the
 * version and the top-level keys, then writes each section through helpers that check shape
 * (Array, Object, KnownKeys) and range (Int), and throw through Bad with the path of the bad
 * value. Put writes a field only when its value differs. Raw byte keys are applied before the
 * structured keys that overwrite them, so the order of the section calls matters.
 */
#include "cli/SlotImport.h"

#include "cli/CliError.h"
#include "cli/CliLanguage.h"
#include "cli/SlotJson.h"
#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "model/Units.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace valgard {

namespace {

using Json = nlohmann::json;

// Declared ahead because ImportCharacters calls it and its definition comes after ParseSlotJson;
// keepLeader is false for a whole slot and true for a single character.
void ImportCharacter(Slot slot, RosterIndex i, const Json& o, const std::string& path, bool keepLeader);

// Every validation failure ends here as a usage error whose message starts with the path, for
// example "units[2].unit: ...".
[[noreturn]] void Bad(const std::string& path, const std::string& why)
{
    throw CliError(ExitCode::Usage, path + ": " + why);
}

// For example, ("characters", 3) gives "characters[3]".
std::string Item(const std::string& path, std::size_t i)
{
    return path + "[" + std::to_string(i) + "]";
}

// The value under a key, or null when the object has no such key.
const Json* Find(const Json& o, std::string_view key)
{
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Every key of an object must be one the form knows: a misspelt key would
// otherwise be dropped without a word.
template <typename Known>
void KnownKeys(const Json& o, const std::string& path, Known known)
{
    // The first unknown key throws, so a message names one key even when several are wrong.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known(std::string_view(it.key())))
            Bad(path, Say("unknown key \"{}\"", {it.key()}));
}

// A linear search, which is enough for the short key lists passed here.
void KnownKeys(const Json& o, const std::string& path, std::initializer_list<std::string_view> keys)
{
    KnownKeys(o, path,
              [keys](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); });
}

// A character's keys: its stored fields and page values under their table
// keys, and what export writes beside them (read, never written back).
bool KnownCharaKey(std::string_view key)
{
    static constexpr std::string_view shown[] = {"index",      "present", "fixed",      "class_text",
                                                 "large",      "leader",  "equip_text", "name_text"};
    // A key passes if it is a stored field, a page value, or one of the shown keys.
    // ImportCharacter writes only keys found in kCharaFields, so every other key is accepted and
    // then left unread.
    return FindCharaField(key) || FindCharaStatField(key)
        || std::find(std::begin(shown), std::end(shown), key) != std::end(shown);
}

// Where a value lies: a path, then a key or an index. The text is made
// only for a message; a document holds some 3,000 numbers.
struct Where {
    Where(const std::string& path) : path(path) {}
    Where(const char* path) : path(path) {}
    Where(const std::string& path, std::string_view key) : path(path), key(key) {}
    Where(std::string_view path, std::size_t index) : path(path), index(index) {}

    std::string text() const
    {
        std::string t(path);
        if (!key.empty())
            t.append(".").append(key);
        // With path "characters[0]" and key "index" this gives "characters[0].index"; {"stock", 4}
        // gives "stock[4]".
        return index ? Item(t, *index) : t;
    }

    // These are views, so the strings they point at must outlive the Where. Each Where is built in
    // the call that uses it, from path strings, literals or field keys that live at least that
    // long.
    std::string_view path;
    std::string_view key;
    std::optional<std::size_t> index;
};

// Builds a message of the form "<value> is outside <min>..<max>".
[[noreturn]] void Outside(const Where& where, const std::string& shown, long long min, long long max)
{
    Bad(where.text(), Say("{} is outside {}..{}", {shown, std::to_string(min), std::to_string(max)}));
}

// Any JSON number with an integral value: 3, 3.0 and 3e0 alike.
long long Int(const Json& v, const Where& where, long long min, long long max)
{
    // nlohmann's is_number_integer is also true for unsigned values, so this branch must come
    // first. The comparison against max is done in uint64, so a value above the long long range is
    // refused before it is ever cast to signed. For example, 300 against 0..255 is refused here.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(max) || static_cast<long long>(n) < min)
            Outside(where, std::to_string(n), min, max);
        return static_cast<long long>(n);
    }
    // Only signed integers reach this branch.
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < min || n > max)
            Outside(where, std::to_string(n), min, max);
        return n;
    }
    // d is 0 for any non-float, but the next test refuses every non-float anyway. So 3.5, "3",
    // true and null all fail with "expected an integer".
    const double d = v.is_number_float() ? v.get<double>() : 0.0;
    if (!v.is_number_float() || d != std::floor(d))
        Bad(where.text(), Say("expected an integer {}..{}", {std::to_string(min), std::to_string(max)}));
    // The range check is done on the double, because casting a double outside long long's range is
    // undefined.
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
        // Only a double within range converts to an integer safely.
        char shown[32];
        // Below 1e15 an integral double prints exactly as an integer (300.0 gives "300"); larger
        // values such as 1e300 are shown with %g.
        if (std::abs(d) < 1e15)
            std::snprintf(shown, sizeof shown, "%lld", static_cast<long long>(d));
        else
            std::snprintf(shown, sizeof shown, "%g", d);
        Outside(where, shown, min, max);
    }
    // d is integral and within min..max here, so the cast is defined.
    return static_cast<long long>(d);
}

// When size is given the count must match exactly, so a short or long array is refused rather than
// padded or cut.
const Json& Array(const Json& v, const std::string& path, std::optional<std::size_t> size = std::nullopt)
{
    if (!v.is_array())
        Bad(path, Say("expected an array"));
    if (size && v.size() != *size)
        Bad(path, Say("expected {} entries, found {}", {std::to_string(*size), std::to_string(v.size())}));
    return v;
}

const Json& Object(const Json& v, const std::string& path)
{
    if (!v.is_object())
        Bad(path, Say("expected an object"));
    return v;
}

// Writes element e of a stored field when the value differs.
template <typename Element>
void Put(Slot slot, const RecordArray<Element>& f, std::type_identity_t<Element> e, long long value)
{
    // The element is written only when the stored value differs, so a value that matches the slot
    // leaves that element untouched.
    if (ReadField(slot, f, e) != static_cast<std::uint32_t>(value))
        WriteField(slot, f, e, static_cast<std::uint32_t>(value));
}

void Put(Slot slot, const RecordValue& f, long long value)
{
    if (ReadField(slot, f) != static_cast<std::uint32_t>(value))
        WriteField(slot, f, static_cast<std::uint32_t>(value));
}

// Each entry must carry "index", and an index listed twice is refused. Roster entries that are not
// listed keep their fields. keepLeader is false here, so the leader bit of the flags comes from
// the JSON.
void ImportCharacters(Slot slot, const Json& value)
{
    const Json& list = Array(value, "characters");
    std::set<int> seen;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string path = Item("characters", n);
        const Json& o = Object(list[n], path);
        const Json* index = Find(o, "index");
        if (!index)
            Bad(path, Say("the key \"{}\" is missing", {"index"}));
        const RosterIndex i(Int(*index, {path, "index"}, 0, RosterIndex::last));
        if (!seen.insert(i.value()).second)
            Bad(path, Say("character {} is listed twice", {std::to_string(i.value())}));
        ImportCharacter(slot, i, o, path, false);
    }
}

// Returns nullopt when the key is absent. Otherwise the value must be exactly five integers, each
// from 0 to 255.
std::optional<std::array<std::uint8_t, 5>> FiveBytes(const Json& o, const char* key, const std::string& path)
{
    const Json* v = Find(o, key);
    if (!v)
        return std::nullopt;
    const std::string p = path + "." + key;
    const Json& a = Array(*v, p, 5);
    std::array<std::uint8_t, 5> bytes{};
    for (std::size_t j = 0; j < 5; ++j)
        bytes[j] = static_cast<std::uint8_t>(Int(a[j], {p, j}, 0, 255));
    return bytes;
}

// The roster and position bytes given for one member slot, kept until the whole list has been
// read.
struct ListedMember {
    std::uint8_t roster;
    std::uint8_t position;
};

// Reads the unit back through ReadUnit. Because it is called after writes, it reflects the bytes
// just put.
bool FormationShows(ConstSlot slot, UnitIndex u, MemberSlot j)
{
    for (const auto& m : ReadUnit(slot, u))
        if (m.slot == j)
            return true;
    return false;
}

// "unit" is 1-based in JSON and 0-based in the slot: "unit": 1 gives UnitIndex 0, and the
// duplicate message adds 1 back. seen is shared by every entry of "units".
void ImportUnit(Slot slot, const Json& o, const std::string& path, std::set<int>& seen)
{
    KnownKeys(o, path, {"unit", "members", "member_bytes", "position_bytes"});
    const Json* unit = Find(o, "unit");
    if (!unit)
        Bad(path, Say("the key \"{}\" is missing", {"unit"}));
    const UnitIndex u(Int(*unit, {path, "unit"}, 1, UnitIndex::count) - 1);
    if (!seen.insert(u.value()).second)
        Bad(path, Say("unit {} is listed twice", {std::to_string(u.value() + 1)}));
    auto element = [u](MemberSlot j) { return MemberPlace{u, j}; };

    // The raw byte arrays are applied before the member list, so where both give a slot the list
    // wins.
    if (const auto bytes = FiveBytes(o, "member_bytes", path))
        for (auto j : MemberSlot::all())
            Put(slot, layout::kUnitMember, element(j), (*bytes)[j.value()]);
    if (const auto bytes = FiveBytes(o, "position_bytes", path))
        for (auto j : MemberSlot::all())
            Put(slot, layout::kUnitPosition, element(j), (*bytes)[j.value()]);
    // Without "members" only the raw bytes are applied.
    const Json* members = Find(o, "members");
    if (!members)
        return;

    const std::string mpath = path + ".members";
    const Json& list = Array(*members, mpath);
    // Indexed by member slot. "cell" and "leader" are accepted as keys but never read.
    std::array<std::optional<ListedMember>, 5> listed;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string p = Item(mpath, n);
        const Json& m = Object(list[n], p);
        KnownKeys(m, p, {"slot", "cell", "position", "roster", "leader"});
        const Json* values[3];
        const char* const keys[3] = {"slot", "position", "roster"};
        // All three keys are required, and the first missing one is named.
        for (int k = 0; k < 3; ++k)
            if (!(values[k] = Find(m, keys[k])))
                Bad(p, Say("the key \"{}\" is missing", {keys[k]}));
        const auto j = Int(*values[0], {p, "slot"}, 0, MemberSlot::last);
        if (listed[j])
            Bad(p, Say("member slot {} is listed twice", {std::to_string(j)}));
        // The roster comes from values[2] and the position from values[1], following the order of
        // keys above.
        listed[j] = ListedMember{static_cast<std::uint8_t>(Int(*values[2], {p, "roster"}, 0, RosterIndex::last)),
                                 static_cast<std::uint8_t>(Int(*values[1], {p, "position"}, 0, 255))};
    }
    // In slot order: whether a slot shows depends only on the slots before it.
    for (auto j : MemberSlot::all()) {
        if (const auto& m = listed[j.value()]) {
            Put(slot, layout::kUnitMember, element(j), m->roster);
            Put(slot, layout::kUnitPosition, element(j), m->position);
        } else if (FormationShows(slot, u, j)) {
            Put(slot, layout::kUnitMember, element(j), layout::kNoEntry);
        }
    }
    // Checked only after every write, against the formation as it now reads back. For example,
    // listing slot 2 while slot 1 holds 255 fails here. The unit is already written at that point,
    // so the image must be dropped.
    for (auto j : MemberSlot::all())
        if (listed[j.value()] && !FormationShows(slot, u, j))
            Bad(mpath, Say("the member in slot {} would not show: a slot before it is empty (255)",
                           {std::to_string(j.value())}));
}

// Units that are not listed keep their bytes.
void ImportUnits(Slot slot, const Json& value)
{
    const Json& list = Array(value, "units");
    std::set<int> seen;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string path = Item("units", n);
        ImportUnit(slot, Object(list[n], path), path, seen);
    }
}

void ImportStock(Slot slot, const Json& root)
{
    if (const Json* bytes = Find(root, "stock_bytes")) {
        // stock_bytes must cover every stock place and is written byte by byte, before "stock" can
        // overwrite it.
        const Json& a = Array(*bytes, "stock_bytes", layout::kStock.count);
        for (auto p : StockPlace::all())
            Put(slot, layout::kStock, p, Int(a[p.value()], {"stock_bytes", static_cast<std::size_t>(p.value())}, 0, 255));
    }
    const Json* stock = Find(root, "stock");
    if (!stock)
        return;
    const Json& a = Array(*stock, "stock");
    // The list may be shorter than the stock but not longer.
    if (a.size() > layout::kStock.count)
        Bad("stock", Say("the stock has 100 places, the list {} entries", {std::to_string(a.size())}));
    std::vector<RosterIndex> wanted;
    for (std::size_t p = 0; p < a.size(); ++p)
        wanted.emplace_back(Int(a[p], {"stock", p}, 0, RosterIndex::last));
    // An unchanged list writes nothing, so bytes from stock_bytes beyond the list's end survive.
    if (ReadStock(slot) == wanted)
        return;
    // A changed list is stored packed: the entries, then 255.
    for (auto p : StockPlace::all())
        Put(slot, layout::kStock, p,
            p.value() < static_cast<int>(wanted.size()) ? wanted[p.value()].value() : layout::kNoEntry);
}

void ImportItems(Slot slot, const Json& value)
{
    // The list must have one object per inventory entry. In each object "id" and "count" are
    // optional and "text" is ignored, so {} keeps the entry.
    const Json& list = Array(value, "items", InventoryIndex::count);
    for (auto e : InventoryIndex::all()) {
        const std::string path = Item("items", e.value());
        const Json& o = Object(list[e.value()], path);
        KnownKeys(o, path, {"id", "count", "text"});
        auto entry = ReadInventoryEntry(slot, e);
        const auto was = entry;
        if (const Json* id = Find(o, "id"))
            entry.item = static_cast<std::uint8_t>(Int(*id, {path, "id"}, 0, 255));
        if (const Json* count = Find(o, "count"))
            entry.count = static_cast<std::uint8_t>(Int(*count, {path, "count"}, 0, 255));
        // The entry is written as a whole, and only when either part changed.
        if (entry != was)
            SetInventoryEntry(slot, e, entry.item, entry.count);
    }
}

// n bytes written as 2n hex digits.
std::vector<std::uint8_t> ParseHex(const Json& v, const std::string& path, std::size_t n)
{
    // The length is checked before the digits, and both failures give the same message.
    const std::string expected = Say("expected {} hex digits", {std::to_string(2 * n)});
    if (!v.is_string() || v.get_ref<const std::string&>().size() != 2 * n)
        Bad(path, expected);
    const std::string& hex = v.get_ref<const std::string&>();
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        unsigned b = 0;
        // Digits may be either case. The shift comes before the OR, so the first digit becomes the
        // high nibble: "0aFF" with n = 2 gives 0x0A, 0xFF.
        for (char c : hex.substr(2 * i, 2)) {
            b <<= 4;
            if (c >= '0' && c <= '9')
                b |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                b |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                b |= static_cast<unsigned>(c - 'A' + 10);
            else
                Bad(path, expected);
        }
        bytes[i] = static_cast<std::uint8_t>(b);
    }
    return bytes;
}

// The number of hex digits expected follows from the size of LeaderNameBytes.
LeaderNameBytes ParseNameBytes(const Json& v, const std::string& path)
{
    LeaderNameBytes bytes{};
    const auto parsed = ParseHex(v, path, bytes.size());
    std::copy(parsed.begin(), parsed.end(), bytes.begin());
    return bytes;
}

void ImportOpinionLeader(Slot slot, const Json& value)
{
    const Json& o = Object(value, "opinion_leader");
    // "name" is accepted but never read; only "bytes" sets the name.
    KnownKeys(o, "opinion_leader", {"name", "bytes", "sex"});
    if (const Json* name = Find(o, "bytes")) {
        const auto bytes = ParseNameBytes(*name, "opinion_leader.bytes");
        if (bytes != ReadOpinionLeaderName(slot))
            SetOpinionLeaderName(slot, bytes);
    }
    // The stored byte, not the page's 0 or 1: a stored 2 reads "女性" and stays 2.
    if (const Json* sex = Find(o, "sex"))
        Put(slot, layout::kLeaderSex, Int(*sex, "opinion_leader.sex", 0, 255));
}

void ImportStages(Slot slot, const Json& value)
{
    // The list gives the whole set of cleared stages, so a stage left out of it is written as not
    // cleared when the set changes.
    const Json& a = Array(value, "cleared_stages");
    StageSet stages;
    for (std::size_t n = 0; n < a.size(); ++n)
        stages.insert(StageId(Int(a[n], {"cleared_stages", n}, StageId::first, StageId::last)));
    // Writing the map clears the two bits that belong to no stage; an
    // unchanged set leaves them as the game stored them.
    if (stages != ReadClearedStages(slot))
        WriteClearedStages(slot, stages);
}

// Builds the document as nlohmann's own DOM parser does, but refuses an
// object that gives one key twice (naming the object and the key) as the
// key is read: the DOM parser keeps the last of repeated keys, and which of
// two values was meant cannot be known.
class DocumentBuilder {
public:
    // Holds the finished document once parsing ends; ParseSlotJson moves it out.
    Json root;

    // Each SAX callback returns true to keep parsing; errors end the parse by throwing.
    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(Json::number_integer_t v) { return add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
    // With "1e-400" the first nonzero digit (index 0) comes before the 'e' (index 1), so the value
    // becomes denorm_min. "0e5" and "0.0" stay 0, because their first nonzero digit does not come
    // before the exponent.
    bool number_float(Json::number_float_t v, const Json::string_t& text)
    {
        // A number too small for a double ("1e-400") reads as 0; kept as the
        // smallest double of its sign, it is refused as no whole number
        // instead of being taken for 0.
        if (v == 0 && text.find_first_of("123456789") < text.find_first_of("eE"))
            v = std::copysign(std::numeric_limits<double>::denorm_min(), text.starts_with('-') ? -1.0 : 1.0);
        return add(v);
    }
    bool string(Json::string_t& v) { return add(std::move(v)); }
    bool binary(Json::binary_t& v) { return add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // try_emplace creates the empty member at once, so a second use of the key finds it. For
    // {"a":{"b":1,"b":2}} the message reads 'a: the key "b" is given twice'.
    bool key(Json::string_t& key)
    {
        auto& members = open_.back().value->get_ref<Json::object_t&>();
        const auto [it, added] = members.try_emplace(std::move(key));
        if (!added)
            throw CliError(ExitCode::Usage, path() + ": " + Say("the key \"{}\" is given twice", {it->first}));
        // The key is kept for path() and the member for place(), which fills it with the next
        // value.
        open_.back().key = &it->first;
        member_ = &it->second;
        return true;
    }

    // Reached only on a failed parse. It throws instead of returning false, so the parse never
    // returns an error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        std::string_view reason = e.what();
        if (const auto* error = dynamic_cast<const Json::parse_error*>(&e)) {
            // "[json.exception.parse_error.101] parse error at line 1, column 9: <reason>"
            if (const auto colon = reason.find(": "); colon != std::string_view::npos)
                reason.remove_prefix(colon + 2);
            // error->byte is reduced by 1 to give the offset, and a byte of 0 stays 0.
            throw CliError(ExitCode::Usage, Say("not JSON: {} at offset {}",
                                                {reason, std::to_string(error->byte > 0 ? error->byte - 1 : 0)}));
        }
        // A number beyond a double's range ("1e2094967296") is refused as the
        // parser reads it: "[json.exception.out_of_range.406] number overflow ..."
        if (const auto bracket = reason.find("] "); bracket != std::string_view::npos)
            reason.remove_prefix(bracket + 2);
        throw CliError(ExitCode::Usage, Say("not JSON: {}", {reason}));
    }

private:
    // An open object or array, and in an object the key being read.
    struct Open {
        Json* value;
        const std::string* key = nullptr;
    };

    // Places a value where the parser is: the root, the end of the open
    // array, or the member of the key just read.
    template <typename Value>
    Json* place(Value&& v)
    {
        if (open_.empty()) {
            root = std::forward<Value>(v);
            return &root;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            container.get_ref<Json::array_t&>().emplace_back(std::forward<Value>(v));
            return &container.get_ref<Json::array_t&>().back();
        }
        *member_ = std::forward<Value>(v);
        return member_;
    }

    template <typename Value>
    bool add(Value&& v)
    {
        place(std::forward<Value>(v));
        return true;
    }

    bool open(Json&& empty)
    {
        open_.push_back({place(std::move(empty))});
        return true;
    }

    // The closed value stays in its parent, or in root.
    bool close()
    {
        open_.pop_back();
        return true;
    }

    // Where the innermost open value lies, in the form the import's messages use.
    std::string path() const
    {
        // The innermost open value is left out, since the path names the container holding the
        // key. Each array step uses size() - 1 because its open child is its last element: [
        // {"k":1,"k":1} ] gives "[0]".
        std::string path;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            if (open_[i].value->is_object())
                path.append(path.empty() ? "" : ".").append(*open_[i].key);
            else
                path += "[" + std::to_string(open_[i].value->size() - 1) + "]";
        }
        return path.empty() ? Say("(top level)") : path;
    }

    // Open containers, from the outermost to the innermost.
    std::vector<Open> open_;
    Json* member_ = nullptr;
};

} // namespace

nlohmann::json ParseSlotJson(std::string_view text)
{
    // The parser takes a NUL byte for the end of the text and would read a
    // document cut short there; JSON has no place for one.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw CliError(ExitCode::Usage, Say("not JSON: a NUL byte at offset {}", {std::to_string(nul)}));
    DocumentBuilder builder;
    // Syntax errors and repeated keys throw out of the builder callbacks.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

namespace {

// The leader bit is read before any field is written. Each key found is range-checked against its
// field's maximum. With keepLeader, a stored leader bit of 1 and a JSON flags value of 0 still
// write the leader bit.
void ImportCharacter(Slot slot, RosterIndex i, const Json& o, const std::string& path, bool keepLeader)
{
    KnownKeys(o, path, KnownCharaKey);
    const std::uint32_t leader = ReadField(slot, layout::kCharaFlags, i) & layout::kLeaderBit;
    for (const CharaField& f : kCharaFields)
        if (const Json* v = Find(o, f.key)) {
            long long value = Int(*v, {path, f.key}, 0, f.field->maxValue());
            if (keepLeader && f.field == &layout::kCharaFlags)
                value = (value & ~static_cast<long long>(layout::kLeaderBit)) | leader;
            Put(slot, *f.field, i, value);
        }
}

} // namespace

void ImportCharacterJson(Slot slot, RosterIndex i, const Json& o)
{
    const std::string top = Say("(top level)");
    // The value must be an object before any of its keys are read.
    CheckFormatVersion(Object(o, top));
    if (o.contains("format_version")) {
        // The document's own key, not one of the character's.
        Json character = o;
        character.erase("format_version");
        ImportCharacter(slot, i, character, top, true);
        return;
    }
    ImportCharacter(slot, i, o, top, true);
}

void ImportSlotJson(Slot slot, const Json& root)
{
    CheckFormatVersion(root);
    // "slot" is read by ImportDocumentSlot, and "tarot_text" is accepted but never read.
    KnownKeys(root, Say("(top level)"),
              {"format_version", "slot", "characters", "units", "stock", "stock_bytes", "tarot", "tarot_text", "items", "opinion_leader",
               "funds", "chaos_frame", "days", "cleared_stages", "slot_bytes"});
    if (const Json* v = Find(root, "slot_bytes")) {
        const auto bytes = ParseHex(*v, "slot_bytes", kSlotBytesLength);
        // r runs over the stored range while bytes is indexed from 0. Every byte is written,
        // whether or not it changed, before any key writes over it.
        for (int r = kSlotBytesFirst; r < kSlotBytesFirst + kSlotBytesLength; ++r)
            slot.setU8(r, bytes[r - kSlotBytesFirst]);
    }
    if (const Json* v = Find(root, "characters"))
        ImportCharacters(slot, *v);
    if (const Json* v = Find(root, "units"))
        ImportUnits(slot, *v);
    ImportStock(slot, root);
    if (const Json* v = Find(root, "tarot")) {
        // The tarot hand must have one entry per place.
        const Json& a = Array(*v, "tarot", TarotPlace::count);
        for (auto p : TarotPlace::all())
            Put(slot, layout::kTarotHand, p, Int(a[p.value()], {"tarot", static_cast<std::size_t>(p.value())}, 0, 255));
    }
    if (const Json* v = Find(root, "items"))
        ImportItems(slot, *v);
    if (const Json* v = Find(root, "opinion_leader"))
        ImportOpinionLeader(slot, *v);
    if (const Json* v = Find(root, "funds"))
        Put(slot, layout::kFunds, Int(*v, "funds", 0, layout::kFunds.maxValue()));
    if (const Json* v = Find(root, "chaos_frame"))
        Put(slot, layout::kChaosFrame, Int(*v, "chaos_frame", 0, 255));
    if (const Json* v = Find(root, "days"))
        Put(slot, layout::kElapsedDays, Int(*v, "days", 0, 65535));
    if (const Json* v = Find(root, "cleared_stages"))
        ImportStages(slot, *v);
}

void CheckFormatVersion(const Json& root)
{
    const Json* v = Find(root, "format_version");
    if (!v)
        return;
    // A non-number reads as 0, which fails the test below; !(n >= 1) also refuses NaN.
    const double n = v->is_number() ? v->get<double>() : 0;
    if (!(n >= 1) || n != std::floor(n))
        throw CliError(ExitCode::Usage, Say("\"format_version\" must be a whole number from 1"));
    // For example, 2.5 or "2" is refused above, and a whole number above kJsonFormatVersion is
    // refused here, printed with %.15g so a large value shows in full.
    if (n > kJsonFormatVersion) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.15g", n);
        throw CliError(ExitCode::Usage, Say("the document has format_version {}, made by a newer program; this "
                                            "one reads format_version {} and older",
                                            {shown, std::to_string(kJsonFormatVersion)}));
    }
}

std::optional<int> ImportDocumentSlot(const Json& root)
{
    const Json* v = Find(root, "slot");
    if (!v)
        return std::nullopt;
    // 1e10 or -1e300 has no int: compare as a double first.
    const double n = v->is_number() ? v->get<double>() : 0;
    if (!(n >= 1 && n <= 3) || n != std::floor(n))
        throw CliError(ExitCode::Usage, Say("\"slot\" must be 1, 2 or 3"));
    // n is 1, 2 or 3 here, so the cast is exact; true or "2" read as 0 and are refused above.
    return static_cast<int>(n);
}

} // namespace valgard
