/*
 * Builds the undo history from byte differences. ByteChange::between turns two images of one
 * length into runs of bytes with their old and new values, and applies either side back onto an
 * image. EditHistory keeps these steps in a deque with a position: steps below it can be undone,
 * those from it on redone. It also tracks the clean position and a running byte total, and drops
 * the oldest steps when the step limit or the byte budget is exceeded.
 */
#include "EditHistory.h"

#include "SlotDifference.h"

#include <stdexcept>

namespace valgard {

namespace {

// Differing bytes closer than this share one run: a run costs more in
// bookkeeping than a few unchanged bytes copied along.
constexpr std::size_t kJoinGap = 16;

} // namespace

ByteChange ByteChange::between(const SaveImage& before, const SaveImage& after)
{
    if (before.size() != after.size())
        throw std::invalid_argument("images of different lengths");
    ByteChange change;
    for (const ByteRun& run : DifferingRuns(before, after, 0, before.size())) {
        if (!change.runs_.empty()) {
            Run& last = change.runs_.back();
            const std::size_t end = last.offset + last.before.size();
            // end is one past the last run, so this is the count of unchanged bytes between them.
            // Example: a run at offset 100 of 4 bytes gives end 104; a run starting at 120 (gap
            // 16) is joined by copying 104..run.last on both sides, one starting at 121 becomes a
            // fresh run.
            if (run.first - end <= kJoinGap) {
                last.before.insert(last.before.end(), before.bytes().begin() + end, before.bytes().begin() + run.last + 1);
                last.after.insert(last.after.end(), after.bytes().begin() + end, after.bytes().begin() + run.last + 1);
                continue;
            }
        }
        Run fresh;
        fresh.offset = run.first;
        fresh.before.assign(before.bytes().begin() + run.first, before.bytes().begin() + run.last + 1);
        fresh.after.assign(after.bytes().begin() + run.first, after.bytes().begin() + run.last + 1);
        change.runs_.push_back(std::move(fresh));
    }
    return change;
}

void ByteChange::applyBefore(SaveImage& image) const
{
    for (const Run& run : runs_)
        for (std::size_t k = 0; k < run.before.size(); ++k)
            image.setU8(run.offset + k, run.before[k]);
}

void ByteChange::applyAfter(SaveImage& image) const
{
    for (const Run& run : runs_)
        for (std::size_t k = 0; k < run.after.size(); ++k)
            image.setU8(run.offset + k, run.after[k]);
}

std::size_t ByteChange::memoryBytes() const
{
    // Capacity rather than size, so reserved but unused space counts against the budget too.
    std::size_t total = runs_.capacity() * sizeof(Run);
    for (const Run& run : runs_)
        total += run.before.capacity() + run.after.capacity();
    return total;
}

// A limit of 0 is raised to 1, so the step just recorded is never the one the limit drops.
EditHistory::EditHistory(std::size_t stepLimit, std::size_t byteBudget)
    : stepLimit_(stepLimit < 1 ? 1 : stepLimit), byteBudget_(byteBudget)
{
}

std::size_t EditHistory::stepBytes(const EditStep& step)
{
    // The same formula must give the same value when a step is added and when it is removed, or
    // bytes_ drifts; so amendLast subtracts before it replaces the change.
    return sizeof(EditStep) + step.change.memoryBytes();
}

bool EditHistory::record(const ChangeSubject& subject, const EditPlace& place, const SaveImage& before, const SaveImage& after)
{
    ByteChange change = ByteChange::between(before, after);
    if (change.empty())
        return false;
    // A new change forgets what could be redone, and with it a clean state
    // that lay ahead.
    while (steps_.size() > position_) {
        bytes_ -= stepBytes(steps_.back());
        steps_.pop_back();
    }
    // The clean state lay among the redoable steps just removed and can no longer be reached.
    if (clean_ && *clean_ > position_)
        clean_.reset();
    steps_.push_back(EditStep{subject, place, std::move(change)});
    bytes_ += stepBytes(steps_.back());
    ++position_;
    // The budget never drops the last remaining step, so the newest change stays undoable even
    // when it alone exceeds the budget.
    while (steps_.size() > stepLimit_ || (bytes_ > byteBudget_ && steps_.size() > 1))
        dropOldest();
    return true;
}

bool EditHistory::amendLast(const SaveImage& before, const SaveImage& after)
{
    // Refuses when there is no step, when redoable steps lie ahead, or when the current state is
    // the clean one.
    if (position_ == 0 || position_ != steps_.size() || isClean())
        return false;
    ByteChange change = ByteChange::between(before, after);
    EditStep& last = steps_.back();
    // Subtracted under the old change, before it is replaced.
    bytes_ -= stepBytes(last);
    if (change.empty()) {
        // Amended to nothing: the step goes, and the state before it (clean
        // or not) is the current one again.
        steps_.pop_back();
        --position_;
        return true;
    }
    last.change = std::move(change);
    bytes_ += stepBytes(last);
    return true;
}

// Every index shifts down by one; a clean position of 0 was the state before the dropped step,
// which is now unreachable.
void EditHistory::dropOldest()
{
    bytes_ -= stepBytes(steps_.front());
    steps_.pop_front();
    --position_;
    droppedAny_ = true;
    if (clean_) {
        if (*clean_ == 0)
            clean_.reset();
        else
            --*clean_;
    }
}

const EditStep* EditHistory::nextUndo() const { return canUndo() ? &steps_[position_ - 1] : nullptr; }

const EditStep* EditHistory::nextRedo() const { return canRedo() ? &steps_[position_] : nullptr; }

const EditStep* EditHistory::undo(SaveImage& image)
{
    if (!canUndo())
        return nullptr;
    const EditStep& step = steps_[position_ - 1];
    step.change.applyBefore(image);
    --position_;
    return &step;
}

const EditStep* EditHistory::redo(SaveImage& image)
{
    if (!canRedo())
        return nullptr;
    const EditStep& step = steps_[position_];
    step.change.applyAfter(image);
    ++position_;
    return &step;
}

// An empty history at position 0 is clean.
void EditHistory::clear()
{
    steps_.clear();
    position_ = 0;
    clean_ = 0;
    bytes_ = 0;
    droppedAny_ = false;
}

} // namespace valgard
