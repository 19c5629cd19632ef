#pragma once

#include "BoundedIndex.h"
#include "ChangeSubject.h"
#include "SaveImage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace valgard {

// Where a change was made, so that the editor can show that place again
// when the change is undone or redone.
struct EditPlace {
    SlotIndex slot{0};
    PageIndex page{0};
    std::optional<RosterIndex> character;
    std::optional<UnitIndex> unit;

    bool operator==(const EditPlace&) const = default;
};

// The bytes one change replaced: the runs in which two images differ, each
// with what it held before and after. A few bytes for a field, a page region
// at most, so a long history stays small.
class ByteChange {
public:
    // Both images must have the same length.
    static ByteChange between(const SaveImage& before, const SaveImage& after);

    bool empty() const { return runs_.empty(); }
    // Puts back the bytes as they were before / after the change.
    void applyBefore(SaveImage& image) const;
    void applyAfter(SaveImage& image) const;
    // Heap bytes held, for the history's budget.
    std::size_t memoryBytes() const;

private:
    struct Run {
        std::size_t offset = 0;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
    };
    std::vector<Run> runs_;
};

// One change of the user's: what it is about, where it was made, and its bytes.
struct EditStep {
    ChangeSubject subject;
    EditPlace place;
    ByteChange change;
};

// The undo history of one open file, as a stack with a position: the steps
// before the position can be undone, those after it redone. Recording a new
// step drops the redoable ones. The clean position is where the image equals
// the file as last read or written, as far as the user changed it; it is
// lost (nothing is clean any more) when the steps that lead back to it are
// dropped. The oldest steps go when the count or the byte budget is exceeded.
class EditHistory {
public:
    static constexpr std::size_t kDefaultStepLimit = 1000;
    static constexpr std::size_t kDefaultByteBudget = 8u * 1024 * 1024;

    explicit EditHistory(std::size_t stepLimit = kDefaultStepLimit, std::size_t byteBudget = kDefaultByteBudget);

    // Records the change from `before` to `after` (images of one length).
    // Returns false, and records nothing, when they are equal.
    bool record(const ChangeSubject& subject, const EditPlace& place, const SaveImage& before, const SaveImage& after);

    // The last step, when nothing lies ahead of it and the state after it
    // is not the clean one, takes the change from `before` (the image
    // before that step) to `after` in place of its own; when they are
    // equal, the step is dropped. False, and nothing changed, otherwise.
    bool amendLast(const SaveImage& before, const SaveImage& after);
    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The step that undo / redo would apply, or nullptr.
    const EditStep* nextUndo() const;
    const EditStep* nextRedo() const;
    // Apply the next step to the image and return it (nullptr: nothing to do).
    const EditStep* undo(SaveImage& image);
    const EditStep* redo(SaveImage& image);

    // The file was read or written: the current position is clean.
    void setClean() { clean_ = position_; }
    bool isClean() const { return clean_ && *clean_ == position_; }
    // Another file: no steps, clean.
    void clear();

    std::size_t count() const { return steps_.size(); }
    std::size_t position() const { return position_; }
    // Step i (0 the oldest kept, i < count()): position i + 1 is the state after it.
    const EditStep& step(std::size_t i) const { return steps_.at(i); }
    // The position that equals the file as last read or written; none when
    // the steps leading back to it were dropped.
    std::optional<std::size_t> cleanPosition() const { return clean_; }
    std::size_t memoryBytes() const { return bytes_; }
    // Whether older steps were dropped since the last clear: position 0 is
    // then no longer the state the file was opened in.
    bool droppedAny() const { return droppedAny_; }

private:
    static std::size_t stepBytes(const EditStep& step);
    void dropOldest();

    std::size_t stepLimit_;
    std::size_t byteBudget_;
    std::deque<EditStep> steps_;
    std::size_t position_ = 0;
    std::optional<std::size_t> clean_{0};
    std::size_t bytes_ = 0;
    bool droppedAny_ = false;
};

} // namespace valgard
