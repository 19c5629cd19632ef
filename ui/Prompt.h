#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace valgard {

// The one way the editor shows anything modal: message boxes, the question
// box, the file-open dialog and every dialog of its own. Without a handler
// the real modal window is shown; a test installs handlers that record what
// was asked and answer it, so no test ever blocks on a modal loop.
class Prompt {
    Q_DECLARE_TR_FUNCTIONS(Prompt)

public:
    enum class Kind { Warning, Information, Question, OpenFile, SaveChanges, SaveFile };
    // The answers to "変更を保存しますか？".
    enum class SaveChoice { Save, Discard, Cancel };

    struct Request {
        Kind kind = Kind::Warning;
        QString caption;
        QString text;
        // OpenFile and SaveFile: the name proposed and the one filter (text, pattern).
        QString proposedName;
        QString filterText;
        QString filterPattern;
    };

    struct Answer {
        bool yes = false;   // Question
        QString fileName;   // OpenFile, SaveFile; empty = dialog closed without a choice
        SaveChoice choice = SaveChoice::Cancel; // SaveChanges
    };

    using Handler = std::function<Answer(const Request&)>;
    // Receives the dialog unshown; returns the dialog's result code.
    using DialogHandler = std::function<int(QDialog&)>;

    static void setHandler(Handler handler);
    static void setDialogHandler(DialogHandler handler);

    // Caption "警告", warning icon, one "OK".
    static void warning(QWidget* parent, const QString& text);
    // Caption "情報", information icon, one "OK".
    static void information(QWidget* parent, const QString& text);
    // Caption "警告", "はい" / "いいえ" with "いいえ" as default; true for yes.
    static bool question(QWidget* parent, const QString& text);
    // The open dialog with one filter; an empty string when cancelled.
    static QString openFileName(QWidget* parent, const QString& proposedName, const QString& filterText,
                                const QString& filterPattern);
    // "変更を保存しますか？" with 保存 / 保存しない / キャンセル; Escape cancels.
    static SaveChoice saveChanges(QWidget* parent);
    // The save dialog with one filter, asking before it replaces a file; an
    // empty string when cancelled.
    static QString saveFileName(QWidget* parent, const QString& proposedName, const QString& filterText,
                                const QString& filterPattern);
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    static int exec(QDialog& dialog);

    static QString warningCaption();
};

} // namespace valgard
