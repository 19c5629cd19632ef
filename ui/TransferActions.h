#pragma once

// Qt first: moc cannot parse the C++20 standard library behind the project headers.
#include <QObject>

#include <array>

class QAction;
class QListWidget;
class QMenu;
class QWidget;

namespace valgard {

class FileStore;
class SaveSession;

// Moving data between saves from the window: a slot copied to the clipboard
// and pasted or cleared ("データ選択"), a character copied, pasted, written
// to or read from a file ("編集" and the roster list's context menu). The
// documents are the command line's export form, so a copy pastes into
// another window or file and into the command line alike. Every paste or
// clear is one step through the session, named after what it did.
class TransferActions : public QObject {
    Q_OBJECT
public:
    TransferActions(SaveSession& session, FileStore& store, QWidget& window, QMenu& slotMenu, QMenu& editMenu,
                    QListWidget& rosterList);

    // What can be done now: a file loaded, a document on the clipboard.
    void refresh();

    void copySlot();
    // Into the selected slot, or into slot `target` when it is not in use.
    void pasteSlot(int target = -1);
    void clearSlot();
    void copyCharacter();
    void pasteCharacter();
    void exportCharacter();
    void importCharacter();

private:
    QString clipboardText() const;
    // A file name in the open save's folder (the folder for an empty name).
    QString besideSave(const QString& name) const;
    // Writes a character document into the chosen roster entry as one step.
    void writeCharacter(const QString& text, const QString& refusedText);

    SaveSession& session_;
    FileStore& store_;
    QWidget& window_;
    QListWidget& roster_;
    QAction* copySlot_ = nullptr;
    QAction* pasteSlot_ = nullptr;
    std::array<QAction*, 3> pasteEmpty_{};
    QAction* clearSlot_ = nullptr;
    QAction* copyCharacter_ = nullptr;
    QAction* pasteCharacter_ = nullptr;
    QAction* exportCharacter_ = nullptr;
    QAction* importCharacter_ = nullptr;
};

} // namespace valgard
