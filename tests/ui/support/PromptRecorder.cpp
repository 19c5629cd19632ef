/*
 * Stands in for every box, file dialog and modal dialog while it lives. The constructor routes
 * Prompt's two handlers to this object and the destructor clears them, so a second recorder
 * replaces the first one's handlers. Each request is recorded in shown_, then answered from the
 * queue for its kind, first in, first out.
 */
#include "support/PromptRecorder.h"

#include <QDialog>

namespace valgard::test {

PromptRecorder::PromptRecorder()
{
    // The lambdas capture this; the destructor clears them so they cannot outlive the object.
    Prompt::setHandler([this](const Prompt::Request& request) { return answer(request); });
    Prompt::setDialogHandler([this](QDialog& dialog) { return runDialog(dialog); });
}

PromptRecorder::~PromptRecorder()
{
    Prompt::setHandler({});
    Prompt::setDialogHandler({});
}

void PromptRecorder::answerQuestion(bool yes) { questions_.push_back(yes); }

void PromptRecorder::answerOpenFile(const QString& path) { files_.push_back(path); }

void PromptRecorder::answerSaveFile(const QString& path) { saveFiles_.push_back(path); }

void PromptRecorder::answerSaveChanges(Prompt::SaveChoice choice) { saveChoices_.push_back(choice); }

int PromptRecorder::saveChangesAsked() const
{
    int n = 0;
    // Adds the bool comparison as 0 or 1.
    for (const Shown& s : shown_)
        n += s.kind == Prompt::Kind::SaveChanges;
    return n;
}

void PromptRecorder::answerDialog(std::function<int(QDialog&)> answer) { dialogAnswers_.push_back(std::move(answer)); }

void PromptRecorder::answerDialogByClicks(std::function<void(QDialog&)> drive)
{
    answerDialog([drive = std::move(drive)](QDialog& dialog) {
        dialog.show();
        drive(dialog);
        // If drive closes nothing, this is the dialog's result as it stood before.
        return dialog.result();
    });
}

QStringList PromptRecorder::warnings() const
{
    QStringList texts;
    for (const Shown& s : shown_)
        if (s.kind == Prompt::Kind::Warning)
            texts << s.text;
    return texts;
}

void PromptRecorder::clear()
{
    // Queued answers are kept; only the record of what was shown is dropped.
    shown_.clear();
    dialogs_.clear();
}

Prompt::Answer PromptRecorder::answer(const Prompt::Request& request)
{
    // Recorded before it is answered, so unanswered requests appear in shown() too.
    shown_.append({request.kind, request.caption, request.text, request.proposedName, request.filterText,
                   request.filterPattern});
    // Starts from a default Answer; each queue is taken from only by requests of its own kind.
    Prompt::Answer result;
    if (request.kind == Prompt::Kind::Question && !questions_.empty()) {
        result.yes = questions_.front();
        questions_.pop_front();
    }
    if (request.kind == Prompt::Kind::OpenFile && !files_.empty()) {
        result.fileName = files_.front();
        files_.pop_front();
    }
    if (request.kind == Prompt::Kind::SaveFile && !saveFiles_.empty()) {
        result.fileName = saveFiles_.front();
        saveFiles_.pop_front();
    }
    // Unasked for, the question lets the command go on as if nothing was changed.
    result.choice = Prompt::SaveChoice::Discard;
    if (request.kind == Prompt::Kind::SaveChanges && !saveChoices_.empty()) {
        result.choice = saveChoices_.front();
        saveChoices_.pop_front();
    }
    return result;
}

int PromptRecorder::runDialog(QDialog& dialog)
{
    dialogs_ << dialog.objectName();
    // The dialog is never run, but its name is still recorded above.
    if (dialogAnswers_.empty())
        return QDialog::Rejected;
    // Moved out before the pop destroys the front element.
    auto next = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    return next(dialog);
}

} // namespace valgard::test
