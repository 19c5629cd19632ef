#pragma once

// Qt first: moc cannot parse the project's C++20 headers.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#ifndef Q_MOC_RUN
#include "editor/SaveSession.h"
#endif

#include <optional>

class QFileSystemWatcher;
class QLabel;
class QMainWindow;
class QPushButton;
class QToolBar;

namespace valgard {

// Watches the open file for writes of other programs (an emulator beside
// the editor) and brings them in. The file and its folder are both watched,
// so a file replaced by rename or deleted and written again is still seen;
// the events of a burst (write, rename, chmod) settle for a moment into one
// look at the contents, which are compared with the file as last read:
// times and events alone say nothing. Nothing polls.
//
// With nothing unsaved the file is reloaded at once and the status bar says
// so, the changed fields in its tip. With unsaved changes a bar in the
// window (FileChangedBar) offers "再読み込み" and "無視" and asks nothing
// modal; a deleted file is said in the same bar.
class FileWatch : public QObject {
    Q_OBJECT
public:
    // How long a burst of events settles before the file is read, and the
    // longest a steady stream of events can put the look off.
    static constexpr int kSettleMs = 150;
    static constexpr int kLongestWaitMs = 800;
    static constexpr int kStatusMs = 15000;

    FileWatch(SaveSession& session, QMainWindow& window);
    ~FileWatch() override;

    // "ファイル" → "再読み込み": asks first when something is unsaved.
    void reloadAsked();
    QToolBar* bar() const { return bar_; }

private:
    // The session's file, slot or saved state changed.
    void sessionChanged(const SessionChange& change);
    void follow();
    void eventSeen();
    void look();
    // Why a reload is made: another program changed the file, or the user
    // asked for it ("再読み込み" in the menu).
    enum class Cause { FileChanged, Asked };
    // Reloads and says so; false when the file could not be taken.
    bool reload(Cause cause = Cause::FileChanged);
    // The bar's "再読み込み".
    void reloadFromBar();
    // What the bar says: the file changed, was deleted, or holds no save.
    enum class Bar { Changed, Deleted, NotSave };
    void showBar(Bar kind);
    void hideBar();
    void ignore();
    // Whether the disk holds what the user chose to ignore.
    bool ignoring(const SaveSession::DiskState& disk) const;

    SaveSession& session_;
    QMainWindow& window_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer settle_;
    QElapsedTimer firstEvent_;
    std::string watched_;
    // What the file on disk was when the user chose "無視": changed
    // contents, a deletion, or a file that is no save.
    std::optional<SaveSession::DiskState> ignored_;
    // A file that was no save when last looked at.
    bool notSaveSeen_ = false;
    int observer_ = -1;

    QToolBar* bar_ = nullptr;
    QLabel* barText_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* ignoreButton_ = nullptr;
};

} // namespace valgard
