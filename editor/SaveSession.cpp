#include "editor/SaveSession.h"

#include "model/Campaign.h"
#include "model/Checksum.h"

#include <algorithm>
#include <utility>

namespace valgard {

namespace {

std::optional<SlotIndex> FirstInUse(const std::array<bool, 3>& inUse)
{
    for (auto s : SlotIndex::all())
        if (inUse[s.value()])
            return s;
    return std::nullopt;
}

Outcome FailedRead(const SaveRead& read, const std::string& path)
{
    Outcome out;
    out.warning = read.warning;
    if (read.warning == Warning::ReadFailed) {
        out.path = path;
        out.detail = read.detail;
    }
    return out;
}

} // namespace

SaveSession::SaveSession(FileStore& store) : store_(store) {}

int SaveSession::addObserver(Observer observer)
{
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void SaveSession::removeObserver(int id)
{
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void SaveSession::notify(const SessionChange& change)
{
    forgetPreview();
    const bool outermost = !std::exchange(notifying_, true);
    {
        // Cleared by the outermost notice, also when an observer throws.
        struct Reset {
            bool& flag;
            bool clear;
            ~Reset()
            {
                if (clear)
                    flag = false;
            }
        } reset{notifying_, outermost};
        // An observer may add or remove observers: walk a copy.
        const auto observers = observers_;
        for (const auto& [id, observer] : observers)
            observer(change);
    }
    if (outermost && std::exchange(pendingWhileNotifying_, false))
        pendingChanged();
}

EditPlace SaveSession::placeOf(const ChangeDescription& change) const
{
    EditPlace place;
    place.slot = change.slot.value_or(slot_);
    place.page = change.page.value_or(page_);
    place.character = change.character;
    place.unit = change.unit;
    if (!place.unit && place.page.value() == 1)
        place.unit = unit_.unit();
    return place;
}

bool SaveSession::recordChange(const std::optional<ChangeSubject>& subject, bool decode, bool settled)
{
    if (!loaded_)
        return false;
    bool recorded = false;
    const SaveImage& last = recorder_.lastImage();
    if (last.size() == working_.size() && !(last == working_)) {
        const ChangeDescription change = DescribeChange(last, working_);
        if (change.byUser)
            recorded = recorder_.record(subject.value_or(change.subject), placeOf(change), working_);
        else
            recorder_.absorb(working_);
    }
    const bool slots = refreshSlotsInUse();
    if (decode || slots)
        decodeForms();
    notify(SessionChange{recorded || settled, decode || slots, slots, false, std::nullopt});
    return recorded;
}

void SaveSession::pendingChanged()
{
    if (!loaded_)
        return;
    if (notifying_) {
        forgetPreview();
        pendingWhileNotifying_ = true;
        return;
    }
    notify(SessionChange{false, false, false, true, std::nullopt});
}

bool SaveSession::resetDaysPending() const
{
    if (!loaded_)
        return false;
    const EditHistory& steps = history();
    const EditStep* last = steps.nextUndo();
    if (!last || last->subject != ChangeSubject::of(ChangeSubject::Kind::NewGame) || last->place.slot != slot_
        || steps.canRedo() || steps.isClean() || !(recorder_.lastImage() == working_))
        return false;
    const std::int32_t shown = campaign_.days();
    if (ReadElapsedDays({working_, slot_}) == shown)
        return false;
    return ReadElapsedDays({recorder_.beforeLastStep(), slot_}) == shown;
}

bool SaveSession::settleReset()
{
    if (!resetDaysPending())
        return false;
    campaign_.commitDays();
    forgetPreview();
    recorder_.amendLast(working_);
    return true;
}

bool SaveSession::commitPending()
{
    return change(std::nullopt, [this] { commitPages(); });
}

std::optional<ChangeSubject> SaveSession::pendingChange()
{
    if (!loaded_)
        return std::nullopt;
    if (pending_)
        return *pending_;
    const SaveImage committed = preview(true);
    const SaveImage stored = preview(false);
    // Most of the time nothing is typed: equal images describe no change,
    // and comparing them byte for byte is far cheaper than field by field.
    std::optional<ChangeSubject> subject;
    if (!(committed == stored)) {
        const ChangeDescription change = DescribeChange(stored, committed);
        // The days a reset left on the page are no change of their own.
        if (change.byUser
            && !(change.subject == ChangeSubject::ofField(FieldKind::ElapsedDays) && resetDaysPending()))
            subject = change.subject;
    }
    pending_ = subject;
    return subject;
}

bool SaveSession::modified()
{
    return loaded_ && (!history().isClean() || pendingChange());
}

bool SaveSession::undo() { return step(false); }

bool SaveSession::redo() { return step(true); }

bool SaveSession::step(bool forward)
{
    if (!loaded_)
        return false;
    commitPending();
    const std::optional<EditPlace> place = applyStep(forward);
    if (!place)
        return false;
    stepped(*place);
    return true;
}

bool SaveSession::goTo(std::size_t position)
{
    if (!loaded_)
        return false;
    commitPending();
    if (position > history().count() || position == history().position())
        return false;
    std::optional<EditPlace> place;
    while (history().position() != position) {
        const std::optional<EditPlace> walked = applyStep(position > history().position());
        if (!walked)
            break;
        place = walked;
    }
    if (!place)
        return false;
    stepped(*place);
    return true;
}

std::optional<EditPlace> SaveSession::applyStep(bool forward)
{
    const EditStep* next = forward ? history().nextRedo() : history().nextUndo();
    if (!next)
        return std::nullopt;
    // Where the change was made first, so that no commit on the way lands
    // on the restored bytes; then the bytes.
    const EditPlace place = next->place;
    if (place.slot != slot_ && enabled_[place.slot.value()]) {
        slot_ = place.slot;
    }
    if (place.character)
        character_.setCurrent(*place.character);
    if (place.unit)
        unit_.setUnit(*place.unit);
    if (forward)
        recorder_.redo(working_);
    else
        recorder_.undo(working_);
    refreshSlotsInUse();
    if (place.slot != slot_ && enabled_[place.slot.value()])
        slot_ = place.slot;
    return place;
}

void SaveSession::stepped(const EditPlace& place)
{
    // Every field from the bytes, then the views.
    page_ = place.page;
    decodeForms();
    notify(SessionChange{true, true, true, false, place});
}

bool SaveSession::refreshSlotsInUse()
{
    std::array<bool, 3> inUse{};
    for (auto s : SlotIndex::all())
        inUse[s.value()] = SlotInUse({working_, s});
    if (inUse == enabled_)
        return false;
    enabled_ = inUse;
    if (!enabled_[slot_.value()])
        for (auto s : SlotIndex::all())
            if (enabled_[s.value()]) {
                slot_ = s;
                break;
            }
    return true;
}

Outcome SaveSession::open(const std::string& path, bool withoutSaveData)
{
    fileName_ = path;
    Outcome out;
    // Everything is checked before the loaded file is let go: a failed open
    // leaves the editor exactly as it was.
    SaveRead read = ReadSave(store_, path);
    if (!read.ok() && read.warning != Warning::NoSaveData)
        return FailedRead(read, path);
    const std::optional<SlotIndex> first =
        withoutSaveData && !FirstInUse(read.inUse) ? std::optional(SlotIndex(0)) : FirstInUse(read.inUse);

    if (!first) {
        loaded_ = false;
        loadedPath_.clear();
        enabled_ = {};
        working_.clear();
        pristine_.clear();
        recorder_.reset(working_);
        notify(SessionChange{true, true, true, false, std::nullopt});
        out.warning = Warning::NoSaveData;
        out.clearDialogName = true;
        return out;
    }

    pristine_ = read.image;
    working_ = std::move(read.image);
    loadedPath_ = path;
    loaded_ = true;
    enabled_ = read.inUse;
    slot_ = *first;
    recorder_.reset(working_);
    decodeForms();
    notify(SessionChange{true, true, true, false, std::nullopt});
    return out;
}

bool SaveSession::selectSlot(SlotIndex s)
{
    if (!loaded_ || !enabled_[s.value()])
        return false;
    commitPending();
    slot_ = s;
    decodeForms();
    notify(SessionChange{false, true, true, false, std::nullopt});
    return true;
}

bool SaveSession::showSlot(SlotIndex s)
{
    if (!loaded_ || !enabled_[s.value()])
        return false;
    slot_ = s;
    decodeForms();
    notify(SessionChange{false, true, true, false, std::nullopt});
    return true;
}

void SaveSession::revertPage(PageIndex page)
{
    if (!loaded_)
        return;
    commitPending();
    changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::RevertAll), [&] { restorePageBytes(page); });
}

void SaveSession::restorePageBytes(PageIndex page)
{
    const Region region = PageRegion(page);
    working_.copyFrom(pristine_, SaveImage::fileOffset(slot_, region.first), region.length);
}

SaveSession::DiskState SaveSession::readDisk()
{
    DiskState state;
    if (!loaded_)
        return state;
    SaveRead read = ReadSave(store_, loadedPath_);
    if (read.warning == Warning::FileMissing) {
        state.status = DiskState::Status::Missing;
    } else if (!read.ok()) {
        state.status = DiskState::Status::NotSave;
    } else if (read.image == pristine_) {
        state.status = DiskState::Status::Same;
    } else {
        state.status = DiskState::Status::Changed;
        state.image = std::move(read.image);
    }
    return state;
}

Outcome SaveSession::reload(SaveComparison* changes)
{
    Outcome out;
    if (!loaded_) {
        out.warning = Warning::NotOpen;
        return out;
    }
    SaveRead read = ReadSave(store_, loadedPath_);
    if (!read.ok())
        return FailedRead(read, loadedPath_);
    if (changes)
        *changes = CompareSaveFiles(pristine_, read.image);
    // The typed values first become a step of their own: an undo of the
    // reload brings them back.
    commitPending();
    pristine_ = std::move(read.image);
    enabled_ = read.inUse;
    if (!enabled_[slot_.value()])
        slot_ = *FirstInUse(enabled_);
    if (working_.size() == pristine_.size()) {
        changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::Reloaded), [this] { working_ = pristine_; });
    } else {
        // A file that changed its length cannot be stepped back to: the
        // history starts anew.
        working_ = pristine_;
        recorder_.reset(working_);
        decodeForms();
    }
    // The editor holds what the file holds: that is the saved state.
    recorder_.saved(working_);
    notify(SessionChange{true, true, true, false, std::nullopt});
    return out;
}

Outcome SaveSession::restore(const std::string& backupPath)
{
    if (!loaded_) {
        Outcome out;
        out.warning = Warning::NotOpen;
        return out;
    }
    SaveRead read = ReadSave(store_, backupPath);
    if (!read.ok())
        return FailedRead(read, backupPath);
    commitPending();
    // A slot in use in the backup can be chosen from now on; one the backup
    // leaves empty stays choosable, so an undo can show it again.
    for (auto s : SlotIndex::all())
        enabled_[s.value()] = enabled_[s.value()] || read.inUse[s.value()];
    changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::BackupRestored),
                    [&] { working_.copyFrom(read.image, 0, kImageSize); });
    notify(SessionChange{false, false, true, false, std::nullopt});
    return {};
}

bool SaveSession::takeValues(const SaveImage& other, const std::vector<PlacedField>& fields)
{
    if (!loaded_ || fields.empty())
        return false;
    commitPending();
    return changeAndDecode(ChangeSubject::of(ChangeSubject::Kind::ValuesTaken),
                           [&] { CopyFields(working_, other, fields); });
}

bool SaveSession::keepsASlotInUse(const std::function<void(SaveImage&)>& edit) const
{
    SaveImage trial = working_;
    edit(trial);
    return AnySlotInUse(trial);
}

void SaveSession::decodeSlot()
{
    if (!loaded_)
        return;
    decodeForms();
    notify(SessionChange{false, true, false, false, std::nullopt});
}

void SaveSession::decodeForms()
{
    forgetPreview();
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
}

void SaveSession::commitPages()
{
    forgetPreview();
    if (!loaded_)
        return;
    character_.commit();
    campaign_.commitSex();
    campaign_.commitFunds();
    campaign_.commitChaosFrame();
    campaign_.commitDays();
}

SaveImage SaveSession::preview(bool commitPending)
{
    if (!commitPending || !loaded_)
        return buildPreview(commitPending);
    if (!preview_)
        preview_ = buildPreview(true);
    return *preview_;
}

SaveImage SaveSession::buildPreview(bool commitPending)
{
    // The image to write: the first 8,192 working bytes over the pristine
    // image, so the tail of a longer file goes back as it was read.
    SaveImage next = pristine_;
    if (commitPending && loaded_) {
        // The forms write only into the working image: commit there and put it back.
        const SaveImage kept = working_;
        commitPages();
        next.copyFrom(working_, 0, kImageSize);
        working_ = kept;
        forgetPreview();
    } else if (next.size() >= kImageSize && working_.size() >= kImageSize) {
        next.copyFrom(working_, 0, kImageSize);
    }
    if (next.size() >= kImageSize)
        UpdateSlotChecksums(next);
    return next;
}

Outcome SaveSession::save(const SaveOptions& options)
{
    if (options.commitPages)
        commitPending();
    return write(preview(false), options);
}

Outcome SaveSession::write(const SaveImage& image, const SaveOptions& options)
{
    // The store compares the file on disk with the pristine image under its
    // lock: another program (an emulator still running, a second editor)
    // may have written it since we read it, and overwriting that unasked
    // would lose it silently.
    return writeTo(loadedPath_, image, options, options.overwriteChanged ? nullptr : &pristine_.bytes());
}

Outcome SaveSession::saveAs(const std::string& path, const SaveOptions& options)
{
    // The file the user chose to replace is kept as a backup like the own
    // one, and keeps its owner and mode; a new name is created.
    if (options.commitPages)
        commitPending();
    Outcome out = writeTo(path, preview(false), options, nullptr);
    if (out.ok()) {
        // Editing goes on in the new file.
        loadedPath_ = path;
        fileName_ = path;
        notify(SessionChange{false, false, true, false, std::nullopt});
    }
    return out;
}

Outcome SaveSession::writeTo(const std::string& path, const SaveImage& next, const SaveOptions& options,
                             const std::vector<std::uint8_t>* expected)
{
    Outcome out;
    if (!loaded_) {
        out.warning = Warning::NotOpen;
        return out;
    }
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
    // The checksums (and, from write(), the committed values) are in the
    // file now: the working image takes them, and that is the saved state.
    working_.copyFrom(next, 0, kImageSize);
    pristine_ = next;
    recorder_.saved(working_);
    notify(SessionChange{true, false, true, false, std::nullopt});
    return out;
}

} // namespace valgard
