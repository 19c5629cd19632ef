// The dump's character lines: every number stays in its column, from the
// smallest value each field holds to the largest, with the marks beside.
#include "cli/SlotText.h"
#include "model/RecordLayout.h"
#include "model/SaveImage.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace valgard {
namespace {

// Splits the dump at newlines so each expected line can be looked up wherever it falls; getline
// drops the newline itself, and a last line with no newline still counts.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The names a line ends with, as the catalogues give them.
std::string Names(unsigned classId, unsigned equip, unsigned nameCode, unsigned kind)
{
    // Rebuilds a line's tail as the dump prints it: class and equip numbers right-aligned in three
    // columns, the name code in five, each followed by its catalogue text. For example, class 7
    // gives "  7", 42 gives " 42" and 255 gives "255", while name code 0 gets four spaces of
    // padding and 12345 gets none.
    return "  class " + std::string(classId < 10 ? "  " : classId < 100 ? " " : "") + std::to_string(classId) + " "
         + std::string(FuncClass(classId)) + "  equip " + std::string(equip < 10 ? "  " : equip < 100 ? " " : "")
         + std::to_string(equip) + " " + std::string(FuncItem(equip)) + "  name "
         + std::string(5 - std::to_string(nameCode).size(), ' ') + std::to_string(nameCode) + " "
         + std::string(FuncName(nameCode)) + "  fixed " + std::string(FuncFixName(kind));
}

TEST(SlotText, CharacterLinesKeepTheirColumnsForEveryValue)
{
    using namespace layout;
    // A fresh image, so character 0 keeps whatever the image starts with; the first expected line
    // reads that as zero in every field.
    SaveImage image(kImageSize);
    const Slot slot(image, SlotIndex(0));
    // Character 0 is all zero; 99 holds the largest value of every field.
    for (const auto* f : {&kCharaKind, &kCharaClass, &kCharaFlags, &kCharaLv, &kCharaExp, &kCharaHp, &kCharaStr,
                          &kCharaAgi, &kCharaInt, &kCharaCha, &kCharaAli, &kCharaLuk, &kCharaCost, &kCharaEquip,
                          &kCharaName})
        WriteField(slot, *f, RosterIndex(99), static_cast<std::uint32_t>(f->maxValue()));
    // 42 between them: large but no leader, the experience exactly used up.
    const RosterIndex k(42);
    // Field and value pairs for character 42. Exp 100 prints "next 0", and the zero and largest
    // rows show the rule: next is 100 minus Exp, so Exp 0 gives 100 and Exp 255 gives -155.
    const struct {
        const RecordArray<RosterIndex>* field;
        std::uint32_t value;
    } mixed[] = {{&kCharaKind, 7},   {&kCharaFlags, 0x40}, {&kCharaLv, 9},    {&kCharaExp, 100},
                 {&kCharaHp, 10000}, {&kCharaStr, 10},     {&kCharaAgi, 99},  {&kCharaInt, 100},
                 {&kCharaCha, 1},    {&kCharaLuk, 50},     {&kCharaCost, 999}, {&kCharaClass, 1},
                 {&kCharaEquip, 200}, {&kCharaName, 12345}};
    // Written after the loop above, but only into index 42, so characters 0 and 99 keep their
    // values.
    for (const auto& m : mixed)
        WriteField(slot, *m.field, k, m.value);

    const std::vector<std::string> lines = Lines(SlotToText(slot));
    const std::string expected[] = {
        "   0 - kind   0 flags 0x00 S   Lv   0  Exp   0 (next  100)  HP     0  Str   0 Agi   0 Int   0 Cha   0 Ali   0"
        " Luk   0  Cost     0"
            + Names(0, 0, 0, 0),
        "  42 + kind   7 flags 0x40 L   Lv   9  Exp 100 (next    0)  HP 10000  Str  10 Agi  99 Int 100 Cha   1 Ali   0"
        " Luk  50  Cost   999"
            + Names(1, 200, 12345, 7),
        "  99 + kind 255 flags 0xFF L*  Lv 255  Exp 255 (next -155)  HP 65535  Str 255 Agi 255 Int 255 Cha 255 Ali 255"
        " Luk 255  Cost 65535"
            + Names(255, 255, 65535, 255),
    };
    // Each expected line must appear whole somewhere in the dump.
    for (const std::string& line : expected) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        // On a miss, the dump line whose first five characters match (the right-aligned index and
        // its mark) is printed below the expected one, so the two can be compared column by
        // column; an empty string is printed if none matches.
        const auto same = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.compare(0, 5, line, 0, 5) == 0; });
        EXPECT_NE(found, lines.end()) << "expected:\n" << line << "\nprinted:\n" << (same != lines.end() ? *same : "");
    }
}

} // namespace
} // namespace valgard
