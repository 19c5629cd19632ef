// The command line's words for the model's reports: English only, and each
// carries the facts it is given.
#include "cli/CliWording.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace valgard {
namespace {

bool Ascii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST(CliWording, EveryWarningHasEnglishWords)
{
    for (int w = static_cast<int>(Warning::FileMissing); w <= static_cast<int>(Warning::DeletedOnDisk); ++w) {
        SCOPED_TRACE(w);
        const std::string text = WarningWording(static_cast<Warning>(w));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(Ascii(text)) << text;
    }
    Outcome failed;
    failed.warning = Warning::WriteFailed;
    failed.detail = "No space left on device";
    EXPECT_EQ(OutcomeWording(failed),
              "the file could not be saved; the original file is unchanged: No space left on device");
}

TEST(CliWording, UnitFindingsNameTheirUnitOrCharacterAndCount)
{
    using K = UnitProblem::Kind;
    const struct {
        UnitProblem problem;
        const char* text;
    } cases[] = {
        {{K::NoLeader, 7, "", 0}, "unit 7 has no leader"},
        {{K::SeveralLeaders, 25, "", 3}, "unit 25 has 3 leaders"},
        {{K::Unregistered, 0, "Ana", 0}, "Ana is in no unit and not in the stock"},
        {{K::SeveralInStock, 0, "Ana", 2}, "Ana is in the stock 2 times"},
        {{K::InUnitAndStock, 0, "Ana", 1}, "Ana is in a unit and in the stock"},
        {{K::SeveralInUnits, 0, "Ana", 4}, "Ana is in units 4 times"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitProblemWording(c.problem), c.text);
}

} // namespace
} // namespace valgard
