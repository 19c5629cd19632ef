#include "editor/SaveFiles.h"

#include "model/Checksum.h"
#include "vocab/GameText.h"

#include <algorithm>

namespace valgard {

SaveRead ReadSave(FileStore& store, const std::string& path)
{
    SaveRead out;
    // A file larger than kMaxFileSize is not read and ends as TooLong.
    auto read = store.read(path, kMaxFileSize);
    switch (read.status) {
    case FileStore::ReadResult::Status::Ok: break;
    case FileStore::ReadResult::Status::Missing: out.warning = Warning::FileMissing; return out;
    case FileStore::ReadResult::Status::TooLarge: out.warning = Warning::TooLong; return out;
    case FileStore::ReadResult::Status::Failed:
        out.warning = Warning::ReadFailed;
        out.detail = read.error;
        return out;
    }
    // A file shorter than kImageSize is refused. A longer one is kept whole, tail included.
    if (read.bytes.size() < kImageSize) {
        out.warning = Warning::TooShort;
        return out;
    }
    out.image = SaveImage(std::move(read.bytes));
    for (auto s : SlotIndex::all())
        out.inUse[s.value()] = SlotInUse({out.image, s});
    // With no slot in use, the image is still returned together with the warning, so a caller may
    // open it anyway.
    if (std::none_of(out.inUse.begin(), out.inUse.end(), [](bool used) { return used; }))
        out.warning = Warning::NoSaveData;
    return out;
}

int SaveComparison::changedFields() const
{
    int fields = 0;
    int checksums = 0;
    for (const SlotDifference& slot : slotChanges) {
        for (const FieldChange& change : slot.fields) {
            // Checksums are counted apart. Funds plus its slot checksum count as 1 field, and a
            // change to the checksum alone also counts as 1.
            const bool checksum =
                change.field.kind == FieldKind::Checksum || change.field.kind == FieldKind::PreviousChecksum;
            (checksum ? checksums : fields) += 1;
        }
        fields += static_cast<int>(slot.unnamed.size());
    }
    fields += static_cast<int>(outside.size());
    return fields > 0 ? fields : checksums;
}

SaveComparison CompareSaveFiles(const SaveImage& before, const SaveImage& after)
{
    SaveComparison out;
    std::vector<SlotIndex> all;
    for (auto s : SlotIndex::all())
        all.push_back(s);
    SaveDiff diff = CompareSaves(before, after, all, true, true);
    for (SlotDifference& slot : diff.compared)
        if (!slot.equal())
            out.slotChanges.push_back(std::move(slot));
    out.outside = std::move(diff.outside);
    // A file that grew or shrank differs past the shorter one as well.
    if (before.size() != after.size()) {
        const std::size_t from = std::min(before.size(), after.size());
        out.outside.push_back({from, std::max(before.size(), after.size()) - 1});
    }
    return out;
}

std::string ChangeSideText(const FieldChange& change, bool after)
{
    const std::vector<std::uint8_t>& bytes = after ? change.after : change.before;
    if (change.field.kind == FieldKind::ClearedStages) {
        // Runs of stages in a row are written as ranges: "1-22 24".
        const std::vector<int>& stages = after ? change.stagesAfter : change.stagesBefore;
        std::string text;
        // Tracing stages 1, 2, 3, 5: i=0 extends j to 2 and writes "1-3", then i=3 writes " 5",
        // giving "1-3 5".
        for (std::size_t i = 0; i < stages.size();) {
            std::size_t j = i;
            while (j + 1 < stages.size() && stages[j + 1] == stages[j] + 1)
                ++j;
            text += (text.empty() ? "" : " ") + std::to_string(stages[i]);
            if (j > i)
                text += "-" + std::to_string(stages[j]);
            i = j + 1;
        }
        return text.empty() ? "-" : text;
    }
    if (change.field.kind == FieldKind::LeaderName)
        return "\"" + DecodeGameText(bytes, 0, NameFieldChars) + "\" (" + FieldValueText(change.field, bytes) + ")";
    // A long run shows its first bytes; the whole is in the file.
    if (bytes.size() > kSideBytesShown) {
        const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + kSideBytesShown);
        return FieldValueText(change.field, head) + "\u2026";
    }
    return FieldValueText(change.field, bytes);
}

} // namespace valgard
