#pragma once

#include "model/Checksum.h"
#include "model/SaveImage.h"

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Save files for the command-line tests. Records are placed by the format's
// own slot-relative offsets, written out here apart from the model's table,
// so that the tool is checked against the format and not against itself.
namespace valgard::test {

namespace r {
inline constexpr int kKind = 6, kClass = 106, kFlags = 206, kLv = 306, kExp = 406, kHp = 506, kEquip = 1506,
                     kName = 1606;
inline constexpr int kPosition = 1806, kMember = 1931, kStock = 2056;
inline constexpr int kTarot = 2181, kItems = 2195, kLeaderName = 2321, kSex = 2338, kFunds = 2348, kChaos = 2352,
                     kScenario = 2360, kStages = 2653, kDays = 2659;
inline constexpr int kChecksum = 2729;
} // namespace r

// Name codes with catalogue entries (first of the male, female and monster
// pools, the first two of the fixed pool).
inline constexpr std::uint16_t kMaleName = 36156, kFemaleName = 39472, kMonsterName = 42393, kFixedName = 1956,
                               kFixedName1 = 45887, kNoName = 0x5555;

inline std::size_t At(int slot, int offset)
{
    return static_cast<std::size_t>(2730 * (slot - 1) + offset);
}

inline void SetUnitBytes(SaveImage& image, int slot, int unit, std::array<std::uint8_t, 5> members,
                         std::array<std::uint8_t, 5> positions)
{
    for (int j = 0; j < 5; ++j) {
        image.setU8(At(slot, r::kMember + 5 * (unit - 1) + j), members[j]);
        image.setU8(At(slot, r::kPosition + 5 * (unit - 1) + j), positions[j]);
    }
}

// A slot that passes the unit check: characters 0 and 1 in unit 1 (0 its
// leader), 2 leading unit 2, 3 in the stock; every other entry absent and
// nameless. Undecoded bytes keep the sentinel pattern.
inline void FillSlot(SaveImage& image, int slot, std::uint32_t funds)
{
    for (int i = 0; i < 100; ++i) {
        image.setU8(At(slot, r::kKind + i), 0);
        image.setU16(At(slot, r::kName + 2 * i), kNoName);
    }
    const struct {
        std::uint8_t kind, cls, flags;
        std::uint16_t name;
    } chars[] = {{10, 10, 0x80, kMaleName}, {11, 11, 0x40, kFemaleName}, {104, 12, 0x80, kMonsterName},
                 {13, 13, 0x00, kFixedName1}};
    for (int i = 0; i < 4; ++i) {
        image.setU8(At(slot, r::kKind + i), chars[i].kind);
        image.setU8(At(slot, r::kClass + i), chars[i].cls);
        image.setU8(At(slot, r::kFlags + i), chars[i].flags);
        image.setU8(At(slot, r::kExp + i), 30);
        image.setU16(At(slot, r::kName + 2 * i), chars[i].name);
    }
    for (int u = 1; u <= 25; ++u)
        SetUnitBytes(image, slot, u, {255, 255, 255, 255, 255}, {0x55, 0x55, 0x55, 0x55, 0x55});
    SetUnitBytes(image, slot, 1, {0, 1, 255, 255, 255}, {0, 5, 0x55, 0x55, 0x55});
    SetUnitBytes(image, slot, 2, {2, 255, 255, 255, 255}, {2, 0x55, 0x55, 0x55, 0x55});
    for (int p = 0; p < 100; ++p)
        image.setU8(At(slot, r::kStock + p), p == 0 ? 3 : 255);
    for (int p = 0; p < 14; ++p)
        image.setU8(At(slot, r::kTarot + p), p == 0 ? 3 : 255);
    image.setU8(At(slot, r::kItems), 5);
    image.setU8(At(slot, r::kItems + 1), 2);
    for (int b = 0; b < 16; ++b)
        image.setU8(At(slot, r::kLeaderName + b), b < 3 ? 0xB1 + b : 0);
    image.setU8(At(slot, r::kSex), 0);
    image.setU32(At(slot, r::kFunds), funds);
    image.setU8(At(slot, r::kChaos), 40);
    image.setU16(At(slot, r::kDays), 120);
    for (int b = 0; b < 4; ++b)
        image.setU8(At(slot, r::kStages + b), b == 0 ? 0xC0 : 0);
}

// Slots 1 and 3 in use, slot 2 not; checksums right.
inline SaveImage BaseSave()
{
    SaveImage image(kImageSize);
    for (std::size_t i = 0; i < image.size(); ++i)
        image.setU8(i, static_cast<std::uint8_t>(i * 7 + 3));
    FillSlot(image, 1, 5000);
    FillSlot(image, 3, 7000);
    image.setU16(At(1, 2), 2727);
    image.setU16(At(2, 2), 0);
    image.setU16(At(3, 2), 2727);
    UpdateSlotChecksums(image);
    return image;
}

// Stored values the editor would never write and the decoded lists cannot
// show: Exp above 100, sex byte 2, members after a 255 and members
// 100..254, position nibbles that name no cell, stock bytes 100..254, a
// tarot byte 30, the two stage bits that belong to no stage, funds above the
// editor's limit.
inline SaveImage OddSave()
{
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kExp), 150);
    image.setU8(At(1, r::kSex), 2);
    SetUnitBytes(image, 1, 3, {7, 255, 1, 120, 9}, {0x13, 0x55, 0x07, 0x02, 0xAB});
    SetUnitBytes(image, 1, 4, {120, 5, 255, 200, 255}, {0x01, 0x1C, 0x55, 0x66, 0x55});
    const std::uint8_t stock[] = {3, 150, 255, 2, 254};
    for (int p = 0; p < 5; ++p)
        image.setU8(At(1, r::kStock + p), stock[p]);
    image.setU8(At(1, r::kTarot + 2), 30);
    image.setU8(At(1, r::kStages + 3), 0x07);
    image.setU32(At(1, r::kFunds), 0xFFFFFFFF);
    UpdateSlotChecksums(image);
    return image;
}

inline void WriteSave(const std::string& path, const SaveImage& image)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.bytes().data()), static_cast<std::streamsize>(image.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary folder holding one save, "game.srm".
class SaveDir {
public:
    explicit SaveDir(const SaveImage& image = BaseSave()) { WriteSave(save(), image); }

    std::string path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
    std::string save() const { return path("game.srm"); }
    std::string root() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
};

// The file offsets at which two byte strings differ.
inline std::vector<std::size_t> Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

} // namespace valgard::test
