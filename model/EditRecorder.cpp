/*
 * Keeps last_, the image as of the last step, and hands EditHistory the difference between it and
 * each new image. Undo and redo apply the same step to last_, so the next record compares against
 * the restored state rather than the pre-undo one.
 */
#include "EditRecorder.h"

namespace valgard {

void EditRecorder::reset(const SaveImage& image)
{
    history_.clear();
    last_ = image;
}

bool EditRecorder::record(const ChangeSubject& subject, const EditPlace& place, const SaveImage& image)
{
    if (last_.size() != image.size()) {
        // No file was read into this recorder: nothing to compare with.
        last_ = image;
        return false;
    }
    if (!history_.record(subject, place, last_, image))
        return false;
    last_ = image;
    return true;
}

SaveImage EditRecorder::beforeLastStep() const
{
    SaveImage before = last_;
    // With nothing to redo this is the last step, the one EditHistory::amendLast replaces.
    if (const EditStep* last = history_.nextUndo())
        last->change.applyBefore(before);
    return before;
}

bool EditRecorder::amendLast(const SaveImage& image)
{
    if (last_.size() != image.size() || !history_.amendLast(beforeLastStep(), image))
        return false;
    last_ = image;
    return true;
}

void EditRecorder::saved(const SaveImage& image)
{
    last_ = image;
    history_.setClean();
}

const EditStep* EditRecorder::undo(SaveImage& image)
{
    const EditStep* step = history_.undo(image);
    // Keeps the baseline equal to the undone image, so the next record captures only later edits.
    if (step && last_.size() == image.size())
        step->change.applyBefore(last_);
    return step;
}

const EditStep* EditRecorder::redo(SaveImage& image)
{
    const EditStep* step = history_.redo(image);
    if (step && last_.size() == image.size())
        step->change.applyAfter(last_);
    return step;
}

} // namespace valgard
