// One name per field: the key an edit operation takes is the key diff
// reports for the bytes it changed and the key export writes the field
// under. The keys come from the field tables (the slot's byte map and the
// character fields), so a field renamed in one place and not the others
// fails here.
#include "CliFixture.h"
#include "ToolRun.h"
#include "model/CharaFields.h"
#include "model/SlotFieldMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace valgard::test {
namespace {

QJsonObject Json(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The value under a dotted key in export's document: "funds" is /funds,
// "opinion_leader.sex" /opinion_leader/sex, "chara.1.lv" /characters/1/lv.
std::optional<QJsonValue> Lookup(const QJsonObject& root, std::string key)
{
    if (key.starts_with("chara."))
        key.replace(0, 5, "characters");
    QJsonValue at = root;
    std::size_t from = 0;
    for (;;) {
        const auto dot = key.find('.', from);
        const std::string part = key.substr(from, dot - from);
        if (at.isArray() && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0])))
            at = at.toArray().at(std::stoi(part));
        else if (at.isObject() && at.toObject().contains(QString::fromStdString(part)))
            at = at.toObject().value(QString::fromStdString(part));
        else
            return std::nullopt;
        if (dot == std::string::npos)
            return at;
        from = dot + 1;
    }
}

// One value of each form the operations take; the first that edit accepts
// and that changes the save is used.
const char* const kValues[] = {"ア", "female", "1,3", "7", "9", "36156"};

struct Edited {
    std::set<std::string> diffKeys; // diff's keys of what changed, the checksum aside
    QJsonObject before, after;      // export of the slot before and after
};

// Applies KEY=VALUE to a copy of the save with the first value that edit
// takes and that changes a byte; nullopt when edit takes none.
std::optional<Edited> EditWithSomeValue(const SaveDir& dir, const std::string& key)
{
    for (const char* value : kValues) {
        WriteSave(dir.path("edited.srm"), BaseSave());
        const auto edit = RunTool(dir.root(), {"edit", dir.path("edited.srm"), "--slot", "1", key + "=" + value});
        if (edit.status == 2)
            continue;
        EXPECT_EQ(edit.status, 0) << key << "=" << value << ": " << edit.err;
        const auto diff = RunTool(dir.root(), {"diff", dir.save(), dir.path("edited.srm"), "--json", "--slot", "1"});
        Edited e;
        // The recomputed checksum changes with every edit.
        for (const auto& c : Json(diff.out)["slots"].toArray()[0].toObject()["changes"].toArray())
            if (const auto k = c.toObject()["key"].toString().toStdString(); k != "checksum")
                e.diffKeys.insert(k);
        if (e.diffKeys.empty())
            continue;
        e.before = Json(RunTool(dir.root(), {"export", dir.save(), "--slot", "1"}).out);
        e.after = Json(RunTool(dir.root(), {"export", dir.path("edited.srm"), "--slot", "1"}).out);
        return e;
    }
    return std::nullopt;
}

// The key edit, export and diff share for field `key`: edit takes it and
// changes that field alone, which diff reports under the key and export shows
// changed under it.
void ExpectOneName(const SaveDir& dir, const std::string& key)
{
    SCOPED_TRACE(key);
    const auto edited = EditWithSomeValue(dir, key);
    ASSERT_TRUE(edited) << "edit takes no value for " << key;
    EXPECT_EQ(edited->diffKeys, std::set<std::string>{key});
    const auto before = Lookup(edited->before, key), after = Lookup(edited->after, key);
    ASSERT_TRUE(before && after) << "export has no " << key;
    EXPECT_NE(*before, *after);
}

TEST(CliFieldKeys, EditExportAndDiffNameEachSlotFieldAlike)
{
    const SaveDir dir;
    const QJsonObject exported = Json(RunTool(dir.root(), {"export", dir.save(), "--slot", "1"}).out);
    // The slot's own fields (no roster, unit or list element): each that
    // export shows is an edit key; the bytes it does not show (marker,
    // scenario, checksum) are no edit key either.
    for (const SlotField& f : SlotFields(SlotIndex(0))) {
        const std::string key = f.key();
        if (!f.named() || std::any_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        if (Lookup(exported, key))
            ExpectOneName(dir, key);
        else
            EXPECT_FALSE(EditWithSomeValue(dir, key)) << key << " is an edit key but not in export";
    }
}

TEST(CliFieldKeys, EditExportAndDiffNameEachCharacterFieldAlike)
{
    const SaveDir dir;
    const QJsonObject exported = Json(RunTool(dir.root(), {"export", dir.save(), "--slot", "1"}).out);
    for (const CharaField& f : kCharaFields) {
        const std::string key = "chara.1." + std::string(f.key);
        // Edit sets Exp through NEXT Lv and the flags through large and
        // leader, as the character page does.
        if (f.field == &layout::kCharaExp || f.field == &layout::kCharaFlags)
            EXPECT_TRUE(Lookup(exported, key)) << key;
        else
            ExpectOneName(dir, key);
    }
    // The page values that are not stored as they are (NEXT Lv) keep their
    // page key in export and edit.
    for (const CharaStatField& f : kCharaStatFields) {
        const std::string key = "chara.1." + std::string(f.key);
        EXPECT_TRUE(Lookup(exported, key)) << key;
        EXPECT_TRUE(EditWithSomeValue(dir, key)) << key;
    }
}

TEST(CliFieldKeys, OlderEditSpellingsWriteWhatTheKeysWrite)
{
    const struct {
        const char* older;
        const char* key;
    } pairs[] = {
        {"chaos=9", "chaos_frame=9"},
        {"sex=female", "opinion_leader.sex=female"},
        {"leader.name=ア", "opinion_leader.name=ア"},
        {"stages=1,3", "cleared_stages=1,3"},
    };
    const SaveDir dir;
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.older);
        std::vector<std::uint8_t> results[2];
        for (int n = 0; n < 2; ++n) {
            WriteSave(dir.path("edited.srm"), BaseSave());
            const auto run = RunTool(dir.root(), {"edit", dir.path("edited.srm"), "--slot", "1", n ? p.key : p.older});
            ASSERT_EQ(run.status, 0) << run.err;
            results[n] = ReadBytes(dir.path("edited.srm"));
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_NE(results[0], BaseSave().bytes());
    }
}

} // namespace
} // namespace valgard::test
