#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "editor/SaveSession.h"
#include "store/PosixFileStore.h"
#include "store/Settings.h"
#include "ui/InterfaceLanguage.h"
#endif

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace valgard {
class ByteView;
class CharacterPage;
class CompareView;
class CampaignPage;
class EditMenu;
class FileWatch;
class HistoryView;
struct PageContext;
class RosterFilter;
class StatusHints;
class TransferActions;
class UnitPage;

// The main window: exists from start to exit and owns the open save (the
// session with both images, the file name and the slot), the current roster
// entry and the settings file. It carries the menu, the three pages, the
// roster list shared by the first two pages, "全て戻す" and the status bar.
//
// The session's forms hold what the pages show; after every decode the
// window has each page draw its form.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 358;
    static constexpr int kPagesHeight = 375;
    static constexpr int kRosterCount = kRosterSize;
    static constexpr int kSavedMessageMs = 5000;

    // Reads the settings file at settingsPath (empty: the program's own, see
    // Settings::defaultPath) and, with auto-read on, opens the remembered
    // file before returning.
    //
    // hiddenPagesAfterFirstPaint: at a program's start, the pages of the tabs
    // not shown (ユニット, その他) are built right after the window's first
    // paint instead of before it; asking for a page builds it at once.
    explicit MainWindow(const QString& settingsPath = QString(), QWidget* parent = nullptr,
                        bool hiddenPagesAfterFirstPaint = false);
    // Writes the settings; a failure is reported on standard error only.
    ~MainWindow() override;

    // What the pages work with.
    SaveSession& session() { return session_; }
    PosixFileStore& fileStore() { return store_; }
    StatusHints& hints() { return *hints_; }
    QListWidget& rosterList() { return *rosterList_; }
    QTabWidget& pageControl() { return *pageTabs_; }
    QWidget& tabSheet(PageIndex page) { return *tabSheets_[page.value()]; }
    PageIndex activePage() const;
    // The character shown on the character page; 0 at start, kept across
    // opens and slot changes.
    RosterIndex rosterIndex() const { return session_.characterForm().current(); }
    // "ダブルクリックで決定": handed to every picker the pages open.
    bool dblClickOption() const;
    bool backupOption() const;
    bool autoReadOption() const;
    QString statusText() const;
    const Settings& settings() const { return *settings_; }

    // The pages with their controls are built the first time one is asked
    // for (at the latest by the first decode): the window starts without
    // them, as they stay hidden until a file is open.
    CharacterPage& characterPage();
    UnitPage& unitPage();
    CampaignPage& campaignPage();

    // The file commands. openPath names the path (fileName) and opens it,
    // as a drop or the command line does.
    void openPath(const QString& path);
    void openWithDialog();
    void save();
    // "名前を付けて保存…": the edited save to another file, which is then the one edited.
    void saveAs();
    // "再読み込み": the file as it is on disk, asking first when something is unsaved.
    void reload();
    // "最近使ったファイル": opens path as "開く" does; a path that no longer
    // exists is said and leaves the list.
    void openRecent(const QString& path);
    QStringList recentFiles() const;
    // "バックアップから復元…": the open file's backups, one taken whole.
    void restoreBackup();
    // "他のファイルと比較…": chooses a save file and compares the open save with it.
    void compareWithFile();
    // Opens the compare window on path; a file that is no save is said and
    // nothing opens. False then.
    bool compareWith(const QString& path);
    CompareView* compareView() { return compareView_; }
    FileWatch& fileWatch() { return *fileWatch_; }
    void selectSlot(SlotIndex slot);
    void revertPage();
    void quit();
    void showAbout();
    // "表示" → "バイナリ表示": the selected slot's bytes, made when first asked for.
    void showByteView();
    ByteView* byteView() { return byteView_; }
    // "表示" → "履歴": the undo history, made when first asked for.
    void showHistoryView();
    HistoryView* historyView() { return historyView_; }
    void pageChanged(int index);

    // The options as they stand, the values written at exit.
    EditorOptions currentOptions() const;
    bool writeSettings(QString* error = nullptr);

    // True when a dropped file's name ends in ".srm", letter case included.
    static bool isSrmFileName(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Closing asks about unsaved changes first.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The client area's resizes place the controls.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildLanguageMenu(QMenu& options);
    void chooseLanguage(InterfaceLanguage::Language language);
    void buildClientArea();
    // The pages, the roster list and "全て戻す" placed for the client area's
    // size: as built at the smallest size, larger ones give the lists room.
    void layOutClient();
    void setRosterColumns(int columns);
    // The main window's and the byte view's places into the settings file.
    void rememberGeometry();
    // What the window redraws when the session announces a change.
    void sessionChanged(const SessionChange& change);
    // An undo or redo: its slot, page and character are shown.
    void showPlace(const EditPlace& place);
    void registerHints();
    PageContext pageContext();
    // The character page, and the other two unless they wait for the first paint.
    void buildPages();
    // All three pages, waiting or not.
    void revertButtonLastInTabOrder();
    void buildAllPages();
    // Every page draws its form, after a decode.
    void redrawPages();
    // A double-click on a unit member: it becomes the current character.
    void showRequestedCharacter(int rosterIndex);
    void applyStartSettings();
    void showOutcome(const Outcome& outcome);
    // Saves as "保存" does; false when nothing was written.
    bool saveFile();
    // Asks "変更を保存しますか？" when there are unsaved changes; false when
    // the command is to stop (cancelled, or the save failed).
    bool maySetAsideChanges();
    // The status bar says for a few seconds what a save wrote.
    void showSaved(const Outcome& outcome);
    // "demo.srm[*] (スロット1) - Valgard セーブデータ改造ツール" with a file.
    void updateTitle();
    // Opens path; a missing file is reported with missingText and the path.
    void openAndReport(const QString& path, const char* missingText);
    // Menu, pages, roster list and "全て戻す" as the session's state says.
    void updateFileState();
    // The slots in use whose checksum in the file is wrong: named in the
    // status bar and marked in the slot menu.
    void updateChecksumNotice();
    // Before a save rewrites wrong checksums: asks once; false to stop.
    bool confirmChecksumRepair();
    // The file just opened or saved heads the recent files.
    void rememberRecent(const QString& path);
    void setRecentFiles(const QStringList& paths);
    void fillRecentMenu();

    PosixFileStore store_;
    SaveSession session_{store_};
    std::unique_ptr<Settings> settings_;
    // The name the open dialog proposes: the file chosen in it last time.
    QString dialogName_;

    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* reloadAction_ = nullptr;
    QAction* restoreAction_ = nullptr;
    QAction* compareAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    FileWatch* fileWatch_ = nullptr;
    std::array<QAction*, 3> slotItems_{}; // N11, N21, N31
    QAction* autoReadAction_ = nullptr;
    QAction* backupAction_ = nullptr;
    QAction* dblClickAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* byteViewAction_ = nullptr;
    QAction* historyAction_ = nullptr;

    QWidget* client_ = nullptr;
    QTabWidget* pageTabs_ = nullptr;
    RosterFilter* rosterFilter_ = nullptr;
    std::array<QWidget*, 3> tabSheets_{};
    QListWidget* rosterList_ = nullptr;
    QPushButton* revertButton_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* checksumNotice_ = nullptr;
    ByteView* byteView_ = nullptr;
    HistoryView* historyView_ = nullptr;
    CompareView* compareView_ = nullptr;
    StatusHints* hints_ = nullptr;
    EditMenu* editMenu_ = nullptr;
    TransferActions* transfer_ = nullptr;
    int sessionObserver_ = -1;

    CharacterPage* characterPage_ = nullptr;
    UnitPage* unitPage_ = nullptr;
    CampaignPage* campaignPage_ = nullptr;
    bool hiddenPagesWait_ = false;
};

} // namespace valgard
