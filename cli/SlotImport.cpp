#include "cli/SlotImport.h"

#include "cli/CliError.h"
#include "model/Campaign.h"
#include "model/CharaFields.h"
#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "model/Units.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <initializer_list>
#include <set>

namespace valgard {

namespace {

[[noreturn]] void Bad(const std::string& path, const std::string& why)
{
    throw CliError(ExitCode::Usage, path + ": " + why);
}

std::string Item(const std::string& path, qsizetype i)
{
    return path + "[" + std::to_string(i) + "]";
}

// Every key of an object must be one the form knows: a misspelt key would
// otherwise be dropped without a word.
void KnownKeys(const QJsonObject& o, const std::string& path, std::initializer_list<const char*> keys)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == QLatin1String(k);
        if (!known)
            Bad(path, "unknown key \"" + it.key().toStdString() + "\"");
    }
}

long long Int(const QJsonValue& v, const std::string& path, long long min, long long max)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d))
        Bad(path, "expected an integer " + std::to_string(min) + ".." + std::to_string(max));
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
        // Only a double within range converts to an integer safely.
        const std::string shown = std::abs(d) < 1e15 ? std::to_string(static_cast<long long>(d))
                                                     : QString::number(d).toStdString();
        Bad(path, shown + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    return static_cast<long long>(d);
}

QJsonArray Array(const QJsonValue& v, const std::string& path, std::optional<qsizetype> size = std::nullopt)
{
    if (!v.isArray())
        Bad(path, "expected an array");
    const QJsonArray a = v.toArray();
    if (size && a.size() != *size)
        Bad(path, "expected " + std::to_string(*size) + " entries, found " + std::to_string(a.size()));
    return a;
}

QJsonObject Object(const QJsonValue& v, const std::string& path)
{
    if (!v.isObject())
        Bad(path, "expected an object");
    return v.toObject();
}

// Writes element e of a stored field when the value differs.
template <typename Element>
void Put(Slot slot, const RecordArray<Element>& f, std::type_identity_t<Element> e, long long value)
{
    if (ReadField(slot, f, e) != static_cast<std::uint32_t>(value))
        WriteField(slot, f, e, static_cast<std::uint32_t>(value));
}

void Put(Slot slot, const RecordValue& f, long long value)
{
    if (ReadField(slot, f) != static_cast<std::uint32_t>(value))
        WriteField(slot, f, static_cast<std::uint32_t>(value));
}

void ImportCharacters(Slot slot, const QJsonValue& value)
{
    const QJsonArray list = Array(value, "characters");
    std::set<int> seen;
    for (qsizetype n = 0; n < list.size(); ++n) {
        const std::string path = Item("characters", n);
        const QJsonObject o = Object(list[n], path);
        KnownKeys(o, path,
                  {"index", "present", "kind", "fixed", "class", "class_text", "flags", "large", "leader", "lv", "exp",
                   "next", "hp", "str", "agi", "int", "cha", "ali", "luk", "cost", "equip", "equip_text", "name",
                   "name_text"});
        if (!o.contains("index"))
            Bad(path, "the key \"index\" is missing");
        const RosterIndex i(Int(o["index"], path + ".index", 0, RosterIndex::last));
        if (!seen.insert(i.value()).second)
            Bad(path, "character " + std::to_string(i.value()) + " is listed twice");
        for (const CharaField& f : kCharaFields) {
            const QString key = QString::fromUtf8(f.key.data(), static_cast<qsizetype>(f.key.size()));
            if (o.contains(key))
                Put(slot, *f.field, i, Int(o[key], path + "." + std::string(f.key), 0, f.field->maxValue()));
        }
    }
}

std::optional<std::array<std::uint8_t, 5>> FiveBytes(const QJsonObject& o, const char* key, const std::string& path)
{
    if (!o.contains(key))
        return std::nullopt;
    const std::string p = path + "." + key;
    const QJsonArray a = Array(o[key], p, 5);
    std::array<std::uint8_t, 5> bytes{};
    for (qsizetype j = 0; j < 5; ++j)
        bytes[j] = static_cast<std::uint8_t>(Int(a[j], Item(p, j), 0, 255));
    return bytes;
}

struct ListedMember {
    std::uint8_t roster;
    std::uint8_t position;
};

bool FormationShows(ConstSlot slot, UnitIndex u, MemberSlot j)
{
    for (const auto& m : ReadUnit(slot, u))
        if (m.slot == j)
            return true;
    return false;
}

void ImportUnit(Slot slot, const QJsonObject& o, const std::string& path, std::set<int>& seen)
{
    KnownKeys(o, path, {"unit", "members", "member_bytes", "position_bytes"});
    if (!o.contains("unit"))
        Bad(path, "the key \"unit\" is missing");
    const UnitIndex u(Int(o["unit"], path + ".unit", 1, UnitIndex::count) - 1);
    if (!seen.insert(u.value()).second)
        Bad(path, "unit " + std::to_string(u.value() + 1) + " is listed twice");
    auto element = [u](MemberSlot j) { return MemberPlace{u, j}; };

    if (const auto bytes = FiveBytes(o, "member_bytes", path))
        for (auto j : MemberSlot::all())
            Put(slot, layout::kUnitMember, element(j), (*bytes)[j.value()]);
    if (const auto bytes = FiveBytes(o, "position_bytes", path))
        for (auto j : MemberSlot::all())
            Put(slot, layout::kUnitPosition, element(j), (*bytes)[j.value()]);
    if (!o.contains("members"))
        return;

    const std::string mpath = path + ".members";
    const QJsonArray list = Array(o["members"], mpath);
    std::array<std::optional<ListedMember>, 5> listed;
    for (qsizetype n = 0; n < list.size(); ++n) {
        const std::string p = Item(mpath, n);
        const QJsonObject m = Object(list[n], p);
        KnownKeys(m, p, {"slot", "cell", "position", "roster", "leader"});
        for (const char* key : {"slot", "position", "roster"})
            if (!m.contains(key))
                Bad(p, std::string("the key \"") + key + "\" is missing");
        const auto j = Int(m["slot"], p + ".slot", 0, MemberSlot::last);
        if (listed[j])
            Bad(p, "member slot " + std::to_string(j) + " is listed twice");
        listed[j] = ListedMember{static_cast<std::uint8_t>(Int(m["roster"], p + ".roster", 0, RosterIndex::last)),
                                 static_cast<std::uint8_t>(Int(m["position"], p + ".position", 0, 255))};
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
    for (auto j : MemberSlot::all())
        if (listed[j.value()] && !FormationShows(slot, u, j))
            Bad(mpath, "the member in slot " + std::to_string(j.value())
                           + " would not show: a slot before it is empty (255)");
}

void ImportUnits(Slot slot, const QJsonValue& value)
{
    const QJsonArray list = Array(value, "units");
    std::set<int> seen;
    for (qsizetype n = 0; n < list.size(); ++n) {
        const std::string path = Item("units", n);
        ImportUnit(slot, Object(list[n], path), path, seen);
    }
}

void ImportStock(Slot slot, const QJsonObject& root)
{
    if (root.contains("stock_bytes")) {
        const QJsonArray a = Array(root["stock_bytes"], "stock_bytes", layout::kStock.count);
        for (auto p : StockPlace::all())
            Put(slot, layout::kStock, p, Int(a[p.value()], Item("stock_bytes", p.value()), 0, 255));
    }
    if (!root.contains("stock"))
        return;
    const QJsonArray a = Array(root["stock"], "stock");
    if (a.size() > layout::kStock.count)
        Bad("stock", "the stock has 100 places, the list " + std::to_string(a.size()) + " entries");
    std::vector<RosterIndex> wanted;
    for (qsizetype p = 0; p < a.size(); ++p)
        wanted.emplace_back(Int(a[p], Item("stock", p), 0, RosterIndex::last));
    if (ReadStock(slot) == wanted)
        return;
    // A changed list is stored packed: the entries, then 255.
    for (auto p : StockPlace::all())
        Put(slot, layout::kStock, p,
            p.value() < static_cast<int>(wanted.size()) ? wanted[p.value()].value() : layout::kNoEntry);
}

void ImportItems(Slot slot, const QJsonValue& value)
{
    const QJsonArray list = Array(value, "items", InventoryIndex::count);
    for (auto e : InventoryIndex::all()) {
        const std::string path = Item("items", e.value());
        const QJsonObject o = Object(list[e.value()], path);
        KnownKeys(o, path, {"id", "count", "text"});
        auto entry = ReadInventoryEntry(slot, e);
        const auto was = entry;
        if (o.contains("id"))
            entry.item = static_cast<std::uint8_t>(Int(o["id"], path + ".id", 0, 255));
        if (o.contains("count"))
            entry.count = static_cast<std::uint8_t>(Int(o["count"], path + ".count", 0, 255));
        if (entry != was)
            SetInventoryEntry(slot, e, entry.item, entry.count);
    }
}

LeaderNameBytes ParseNameBytes(const QJsonValue& v, const std::string& path)
{
    const std::string hex = v.toString().toStdString();
    if (!v.isString() || hex.size() != 32)
        Bad(path, "expected 32 hex digits");
    LeaderNameBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned b = 0;
        for (char c : hex.substr(2 * i, 2)) {
            b <<= 4;
            if (c >= '0' && c <= '9')
                b |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                b |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                b |= static_cast<unsigned>(c - 'A' + 10);
            else
                Bad(path, "expected 32 hex digits");
        }
        bytes[i] = static_cast<std::uint8_t>(b);
    }
    return bytes;
}

void ImportOpinionLeader(Slot slot, const QJsonValue& value)
{
    const QJsonObject o = Object(value, "opinion_leader");
    KnownKeys(o, "opinion_leader", {"name", "bytes", "sex"});
    if (o.contains("bytes")) {
        const auto bytes = ParseNameBytes(o["bytes"], "opinion_leader.bytes");
        if (bytes != ReadOpinionLeaderName(slot))
            SetOpinionLeaderName(slot, bytes);
    }
    // The stored byte, not the page's 0 or 1: a stored 2 reads "女性" and stays 2.
    if (o.contains("sex"))
        Put(slot, layout::kLeaderSex, Int(o["sex"], "opinion_leader.sex", 0, 255));
}

void ImportStages(Slot slot, const QJsonValue& value)
{
    const QJsonArray a = Array(value, "cleared_stages");
    StageSet stages;
    for (qsizetype n = 0; n < a.size(); ++n)
        stages.insert(StageId(Int(a[n], Item("cleared_stages", n), StageId::first, StageId::last)));
    // Writing the map clears the two bits that belong to no stage; an
    // unchanged set leaves them as the game stored them.
    if (stages != ReadClearedStages(slot))
        WriteClearedStages(slot, stages);
}

} // namespace

void ImportSlotJson(Slot slot, const QJsonObject& root)
{
    KnownKeys(root, "(top level)",
              {"slot", "characters", "units", "stock", "stock_bytes", "tarot", "tarot_text", "items", "opinion_leader",
               "funds", "chaos_frame", "days", "cleared_stages"});
    if (root.contains("characters"))
        ImportCharacters(slot, root["characters"]);
    if (root.contains("units"))
        ImportUnits(slot, root["units"]);
    ImportStock(slot, root);
    if (root.contains("tarot")) {
        const QJsonArray a = Array(root["tarot"], "tarot", TarotPlace::count);
        for (auto p : TarotPlace::all())
            Put(slot, layout::kTarotHand, p, Int(a[p.value()], Item("tarot", p.value()), 0, 255));
    }
    if (root.contains("items"))
        ImportItems(slot, root["items"]);
    if (root.contains("opinion_leader"))
        ImportOpinionLeader(slot, root["opinion_leader"]);
    if (root.contains("funds"))
        Put(slot, layout::kFunds, Int(root["funds"], "funds", 0, layout::kFunds.maxValue()));
    if (root.contains("chaos_frame"))
        Put(slot, layout::kChaosFrame, Int(root["chaos_frame"], "chaos_frame", 0, 255));
    if (root.contains("days"))
        Put(slot, layout::kElapsedDays, Int(root["days"], "days", 0, 65535));
    if (root.contains("cleared_stages"))
        ImportStages(slot, root["cleared_stages"]);
}

} // namespace valgard
