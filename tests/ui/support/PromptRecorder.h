#pragma once

#include "ui/Prompt.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

namespace valgard::test {

// Answers every box, file dialog and modal dialog of the editor while it
// lives, and records what was shown. Queued answers are used in order; with
// none queued a box is answered "OK", a question "いいえ", the open and
// save dialogs are cancelled, "変更を保存しますか？" is answered "保存しない"
// and a dialog is rejected.
class PromptRecorder {
public:
    struct Shown {
        Prompt::Kind kind;
        QString caption;
        QString text;
        QString proposedName;
        QString filterText;
        QString filterPattern;
    };

    PromptRecorder();
    ~PromptRecorder();
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    void answerQuestion(bool yes);
    void answerOpenFile(const QString& path);
    void answerSaveFile(const QString& path);
    void answerSaveChanges(Prompt::SaveChoice choice);
    // Runs with the dialog (unshown) and returns its result code.
    void answerDialog(std::function<int(QDialog&)> answer);
    // Shows the dialog (not modally) and lets drive click in it; the answer
    // is the result its buttons left: accepted after OK, else rejected.
    void answerDialogByClicks(std::function<void(QDialog&)> drive);

    const QList<Shown>& shown() const { return shown_; }
    // How many times "変更を保存しますか？" was asked.
    int saveChangesAsked() const;
    // The texts of the warning boxes shown, in order.
    QStringList warnings() const;
    // objectName of every dialog run through Prompt::exec, in order.
    const QStringList& dialogs() const { return dialogs_; }
    void clear();

private:
    Prompt::Answer answer(const Prompt::Request& request);
    int runDialog(QDialog& dialog);

    QList<Shown> shown_;
    QStringList dialogs_;
    std::deque<bool> questions_;
    std::deque<QString> files_;
    std::deque<QString> saveFiles_;
    std::deque<Prompt::SaveChoice> saveChoices_;
    std::deque<std::function<int(QDialog&)>> dialogAnswers_;
};

} // namespace valgard::test
