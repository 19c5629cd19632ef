#pragma once

#include "EditHistory.h"
#include "SaveImage.h"

#include <string>

namespace valgard {

// Turns changes of the working image into history steps. It keeps the image
// as of the last step, so a step is whatever changed since: the editor says
// when a change of the user's is complete (record) and when a change is not
// the user's (absorb: a commit that only normalised stored values, the
// checksums of a save), which then belongs to no step.
class EditRecorder {
public:
    explicit EditRecorder(EditHistory history = EditHistory()) : history_(std::move(history)) {}

    // A file was read: no steps, clean.
    void reset(const SaveImage& image);
    // Records what changed since the last step; false when nothing did.
    bool record(const ChangeSubject& subject, const EditPlace& place, const SaveImage& image);
    void absorb(const SaveImage& image) { last_ = image; }
    // The image before the last step (the last image with that step undone).
    SaveImage beforeLastStep() const;
    // The change since the last step becomes part of it (see
    // EditHistory::amendLast); false when it cannot.
    bool amendLast(const SaveImage& image);
    // The file was written from this image: takes it in, and it is clean.
    void saved(const SaveImage& image);

    // Apply the next step to the image (nullptr: nothing to do).
    const EditStep* undo(SaveImage& image);
    const EditStep* redo(SaveImage& image);

    const EditHistory& history() const { return history_; }
    // The image as of the last step or absorbed change.
    const SaveImage& lastImage() const { return last_; }

private:
    EditHistory history_;
    SaveImage last_;
};

} // namespace valgard
