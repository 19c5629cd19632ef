#include "editor/SaveFiles.h"

#include "model/Checksum.h"

#include <algorithm>

namespace valgard {

SaveRead ReadSave(FileStore& store, const std::string& path)
{
    SaveRead out;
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
    if (read.bytes.size() < kImageSize) {
        out.warning = Warning::TooShort;
        return out;
    }
    out.image = SaveImage(std::move(read.bytes));
    for (auto s : SlotIndex::all())
        out.inUse[s.value()] = SlotInUse({out.image, s});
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
    for (auto s : SlotIndex::all()) {
        SlotDifference slot = CompareSlot(before, after, s);
        if (!slot.equal())
            out.slotChanges.push_back(std::move(slot));
    }
    out.outside = DifferingRuns(before, after, kOutsideSlots, std::max(before.size(), after.size()));
    // A file that grew or shrank differs past the shorter one as well.
    if (before.size() != after.size()) {
        const std::size_t from = std::min(before.size(), after.size());
        out.outside.push_back({from, std::max(before.size(), after.size()) - 1});
    }
    return out;
}

} // namespace valgard
