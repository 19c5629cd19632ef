/*
 * Routes every modal prompt through one place. Each public call first checks a process-wide
 * handler set with setHandler; when one is set, the call is packed into a Request and the
 * handler's Answer is returned with no window shown. Without a handler, the real message box or
 * file dialog is built and run. exec does the same for the editor's own dialogs through a separate
 * dialog handler. Both handlers sit in function-local statics and stay until replaced, and setting
 * an empty function brings the real windows back.
 */
#include "ui/Prompt.h"

#include "ui/MessageText.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace valgard {

namespace {

// Built on first use, so no static-initialisation order matters; an empty std::function here means
// no handler.
Prompt::Handler& handler()
{
    static Prompt::Handler h;
    return h;
}

Prompt::DialogHandler& dialogHandler()
{
    static Prompt::DialogHandler h;
    return h;
}

// Called only after handler() tested non-empty, since calling an empty std::function throws
// std::bad_function_call.
Prompt::Answer ask(const Prompt::Request& request) { return handler()(request); }

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

// The file dialog with one filter, shown by its text alone with the pattern
// behind it, at the name proposed; the chosen path or an empty string.
QString runFileDialog(QFileDialog& dialog, const QString& proposedName, const QString& filterText,
                      const QString& filterPattern)
{
    // Only filterText is shown in the filter list, while the pattern still decides which files are
    // listed.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // For example, "Data" and "*.json" make the filter "Data (*.json)".
    dialog.setNameFilter(filterText + QStringLiteral(" (") + filterPattern + QStringLiteral(")"));
    if (!proposedName.isEmpty()) {
        // A relative proposed name is made absolute against the working directory, then split into
        // the folder to open and the name to preselect.
        const QFileInfo info(proposedName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no selected file also gives an empty string, the same as a cancel.
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

void Prompt::setHandler(Handler h) { handler() = std::move(h); }

void Prompt::setDialogHandler(DialogHandler h) { dialogHandler() = std::move(h); }

QString Prompt::warningCaption() { return messageText(msg::kWarningCaption); }

void Prompt::warning(QWidget* parent, const QString& text)
{
    if (handler()) {
        // Request fields in order are kind, caption, text, proposedName, filterText and
        // filterPattern; the file fields stay empty for message kinds, and the Answer is ignored.
        ask({Kind::Warning, warningCaption(), text, {}, {}, {}});
        return;
    }
    showBox(parent, QMessageBox::Warning, warningCaption(), text);
}

void Prompt::information(QWidget* parent, const QString& text)
{
    const QString caption = tr("情報");
    if (handler()) {
        ask({Kind::Information, caption, text, {}, {}, {}});
        return;
    }
    showBox(parent, QMessageBox::Information, caption, text);
}

bool Prompt::question(QWidget* parent, const QString& text)
{
    if (handler())
        return ask({Kind::Question, warningCaption(), text, {}, {}, {}}).yes;
    // The question uses the warning icon and caption, not the question icon.
    QMessageBox box(QMessageBox::Warning, warningCaption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(tr("はい"));
    box.button(QMessageBox::No)->setText(tr("いいえ"));
    // Both Enter on the default and Escape land on No, so only a deliberate click or key on はい
    // answers yes.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString Prompt::openFileName(QWidget* parent, const QString& proposedName, const QString& filterText,
                             const QString& filterPattern)
{
    if (handler())
        return ask({Kind::OpenFile, {}, {}, proposedName, filterText, filterPattern}).fileName;
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dialog, proposedName, filterText, filterPattern);
}

Prompt::SaveChoice Prompt::saveChanges(QWidget* parent)
{
    const QString text = tr("変更を保存しますか？");
    const QString caption = tr("確認");
    if (handler())
        return ask({Kind::SaveChanges, caption, text, {}, {}, {}}).choice;
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent);
    box.button(QMessageBox::Save)->setText(tr("保存"));
    box.button(QMessageBox::Discard)->setText(tr("保存しない"));
    box.button(QMessageBox::Cancel)->setText(tr("キャンセル"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any other result, such as closing the window, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
    }
}

QString Prompt::saveFileName(QWidget* parent, const QString& proposedName, const QString& filterText,
                             const QString& filterPattern)
{
    if (handler())
        return ask({Kind::SaveFile, {}, {}, proposedName, filterText, filterPattern}).fileName;
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the filter's ("*.json": json).
    if (filterPattern.startsWith(QStringLiteral("*.")))
        dialog.setDefaultSuffix(filterPattern.mid(2));
    return runFileDialog(dialog, proposedName, filterText, filterPattern);
}

int Prompt::exec(QDialog& dialog)
{
    if (dialogHandler()) {
        // The handler gets the dialog unshown and decides its result itself.
        const int result = dialogHandler()(dialog);
        // Stored on the dialog, so code that reads dialog.result() afterwards sees the same value
        // as the return.
        dialog.setResult(result);
        // If the handler showed the dialog, it is hidden again so it does not stay open without a
        // modal loop.
        if (dialog.isVisible())
            dialog.hide();
        return result;
    }
    return dialog.exec();
}

} // namespace valgard
