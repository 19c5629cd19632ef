// The edit keys the shell completions offer (EditOperation::Keys, written
// into the scripts at build time) are exactly the keys edit accepts.
#include "cli/CliError.h"
#include "cli/EditOperation.h"
#include "model/CharaFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace valgard {
namespace {

// Values of every form the operations take; a key is accepted when one of
// them parses with it.
const char* const kValues[] = {"1", "0", "21845", "1:1", "male", "1,2", "all", "none", "ア"};

bool Accepted(const std::string& key)
{
    if (!key.ends_with("="))
        return key.find('=') == std::string::npos && [&key] {
            try {
                EditOperation::Parse(key);
                return true;
            } catch (const CliError&) {
                return false;
            }
        }();
    for (const char* value : kValues) {
        try {
            EditOperation::Parse(key + value);
            return true;
        } catch (const CliError&) {
        }
    }
    return false;
}

// A completion key with its placeholders replaced by numbers in range.
std::string Instance(std::string key)
{
    for (const auto& [mark, number] : {std::pair{".I.", ".7."}, {".U.", ".2."}}) {
        if (const auto at = key.find(mark); at != std::string::npos)
            key.replace(at, 3, number);
    }
    for (const auto& [mark, number] : {std::pair{".P=", ".3="}, {".E=", ".5="}}) {
        if (const auto at = key.find(mark); at != std::string::npos)
            key.replace(at, 3, number);
    }
    return key;
}

TEST(EditKeys, EveryListedKeyIsAccepted)
{
    const std::vector<std::string> keys = EditOperation::Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a key listed twice";
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Accepted(Instance(key)));
    }
}

TEST(EditKeys, EveryAcceptedKeyIsListed)
{
    const std::vector<std::string> keys = EditOperation::Keys();
    const auto listed = [&keys](const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // Every name the field tables and the formats know, in each place a key
    // can hold one: what edit takes must be offered.
    std::set<std::string> names = {"funds", "days", "chaos_frame", "chaos", "sex", "stages", "newgame",
                                   "cleared_stages", "opinion_leader",
                                   "scenario", "marker", "checksum", "count", "name", "place", "remove",
                                   "swap", "leader", "member", "position", "add", "fill", "id", "exp",
                                   "flags", "present", "large", "next", "class", "equip", "kind"};
    for (const CharaField& f : kCharaFields)
        names.insert(std::string(f.key));
    for (const CharaStatField& f : kCharaStatFields)
        names.insert(std::string(f.key));
    std::vector<std::string> candidates;
    for (const std::string& name : names) {
        candidates.push_back(name + "=");
        candidates.push_back(name);
        for (const char* group : {"chara.I.", "unit.U.", "stock.", "items.", "leader.", "opinion_leader.", "tarot.", "item."})
            candidates.push_back(group + name + "=");
    }
    for (const char* key : {"stock.fill", "tarot.P=", "item.E="})
        candidates.emplace_back(key);
    int accepted = 0;
    for (const std::string& key : candidates) {
        if (!Accepted(Instance(key)))
            continue;
        ++accepted;
        EXPECT_TRUE(listed(key)) << key << " is accepted but not offered";
    }
    EXPECT_EQ(accepted, static_cast<int>(keys.size()));
}

} // namespace
} // namespace valgard
