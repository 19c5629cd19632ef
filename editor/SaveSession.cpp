#include "editor/SaveSession.h"

#include "model/Checksum.h"

namespace valgard {

SaveSession::SaveSession(FileStore& store) : store_(store) {}

Outcome SaveSession::open(const std::string& path)
{
    fileName_ = path;
    Outcome out;
    // Everything is checked before the loaded file is let go: a failed open
    // leaves the editor exactly as it was.
    auto read = store_.read(path, kMaxFileSize);
    switch (read.status) {
    case FileStore::ReadResult::Status::Ok: break;
    case FileStore::ReadResult::Status::Missing: out.warning = Warning::FileMissing; return out;
    case FileStore::ReadResult::Status::TooLarge: out.warning = Warning::TooLong; return out;
    case FileStore::ReadResult::Status::Failed:
        out.warning = Warning::ReadFailed;
        out.path = path;
        out.detail = read.error;
        return out;
    }
    if (read.bytes.size() < kImageSize) {
        out.warning = Warning::TooShort;
        return out;
    }

    SaveImage image(std::move(read.bytes));
    std::array<bool, 3> inUse{};
    for (auto s : SlotIndex::all())
        inUse[s.value()] = SlotInUse({image, s});

    std::optional<SlotIndex> first;
    for (auto s : SlotIndex::all())
        if (inUse[s.value()] && !first)
            first = s;

    if (!first) {
        loaded_ = false;
        loadedPath_.clear();
        enabled_ = {};
        working_.clear();
        pristine_.clear();
        out.warning = Warning::NoSaveData;
        out.clearDialogName = true;
        return out;
    }

    pristine_ = image;
    working_ = std::move(image);
    loadedPath_ = path;
    loaded_ = true;
    enabled_ = inUse;
    slot_ = *first;
    decodeSlot();
    return out;
}

bool SaveSession::selectSlot(SlotIndex s)
{
    if (!loaded_ || !enabled_[s.value()])
        return false;
    commitPages();
    slot_ = s;
    decodeSlot();
    return true;
}

bool SaveSession::showSlot(SlotIndex s)
{
    if (!loaded_ || !enabled_[s.value()])
        return false;
    slot_ = s;
    decodeSlot();
    return true;
}

void SaveSession::revertPage(PageIndex page)
{
    if (!loaded_)
        return;
    commitPages();
    restorePageBytes(page);
    decodeSlot();
}

void SaveSession::restorePageBytes(PageIndex page)
{
    const Region region = PageRegion(page);
    working_.copyFrom(pristine_, SaveImage::fileOffset(slot_, region.first), region.length);
}

void SaveSession::decodeSlot()
{
    if (!loaded_)
        return;
    character_.show();
    character_.decodeNames();
    unit_.show();
    unit_.decodeStock();
    campaign_.decodeTarot();
    campaign_.decodeItems();
    campaign_.decodeLeaderName();
    campaign_.decodeSex();
    campaign_.decodeFunds();
    campaign_.decodeChaosFrame();
    campaign_.decodeDays();
    if (decoded_)
        decoded_();
}

void SaveSession::commitPages()
{
    if (!loaded_)
        return;
    character_.commit();
    campaign_.commitSex();
    campaign_.commitFunds();
    campaign_.commitChaosFrame();
    campaign_.commitDays();
}

Outcome SaveSession::save(const SaveOptions& options)
{
    // The store compares the file on disk with the pristine image under its
    // lock: another program (an emulator still running, a second editor)
    // may have written it since we read it, and overwriting that unasked
    // would lose it silently.
    return writeTo(loadedPath_, options, options.overwriteChanged ? nullptr : &pristine_.bytes());
}

Outcome SaveSession::saveAs(const std::string& path, const SaveOptions& options)
{
    // The file the user chose to replace is kept as a backup like the own
    // one, and keeps its owner and mode; a new name is created.
    Outcome out = writeTo(path, options, nullptr);
    if (out.ok()) {
        // Editing goes on in the new file.
        loadedPath_ = path;
        fileName_ = path;
    }
    return out;
}

Outcome SaveSession::writeTo(const std::string& path, const SaveOptions& options,
                             const std::vector<std::uint8_t>* expected)
{
    Outcome out;
    if (!loaded_) {
        out.warning = Warning::NotOpen;
        return out;
    }
    if (options.commitPages)
        commitPages();
    UpdateSlotChecksums(working_);

    // The image to write: the first 8,192 working bytes over the pristine
    // image, so the tail of a longer file goes back as it was read.
    SaveImage next = pristine_;
    next.copyFrom(working_, 0, kImageSize);

    FileStore::SaveRequest request;
    request.bytes = next.span();
    request.expected = expected;
    request.backup = options.backup;
    const auto saved = store_.save(path, request);
    out.backupPath = saved.backupPath;
    switch (saved.status) {
    case FileStore::SaveResult::Status::Saved: break;
    case FileStore::SaveResult::Status::Changed: out.warning = Warning::ChangedOnDisk; return out;
    case FileStore::SaveResult::Status::Deleted: out.warning = Warning::DeletedOnDisk; return out;
    case FileStore::SaveResult::Status::BackupFailed:
    case FileStore::SaveResult::Status::WriteFailed:
        out.warning = saved.status == FileStore::SaveResult::Status::BackupFailed ? Warning::BackupFailed
                                                                                  : Warning::WriteFailed;
        out.path = path;
        out.detail = saved.error;
        return out;
    }
    out.inPlace = saved.inPlace;
    pristine_ = std::move(next);
    return out;
}

} // namespace valgard
