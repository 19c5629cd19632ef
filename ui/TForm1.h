#pragma once

#include "model/SaveSession.h"
#include "model/SlotPages.h"
#include "store/QtFileStore.h"
#include "store/Settings.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace valgard {
class ByteView;
class CharaPage;
class OtherPage;
class EditTracker;
class StatusHints;
class UnitPage;
} // namespace valgard

// The main window: exists from start to exit and owns the open save (the
// session with both images, the file name and the slot), the current roster
// entry and the settings file. It carries the menu, the three pages, the
// roster list shared by the first two pages, "全て戻す" and the status bar.
//
// It is the session's SlotPages and hands each decode and commit step to
// the page that owns it, in the session's order.
class TForm1 : public QMainWindow, public valgard::SlotPages {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 358;
    static constexpr int kPagesHeight = 375;
    static constexpr int kRosterCount = 100;
    static constexpr int kSavedMessageMs = 5000;

    // Reads the settings file at settingsPath (empty: the program's own, see
    // Settings::defaultPath) and, with auto-read on, opens the remembered
    // file before returning.
    explicit TForm1(const QString& settingsPath = QString(), QWidget* parent = nullptr);
    // Writes the settings; a failure is reported on standard error only.
    ~TForm1() override;

    // What the pages work with.
    valgard::SaveSession& session() { return session_; }
    valgard::QtFileStore& fileStore() { return store_; }
    valgard::StatusHints& hints() { return *hints_; }
    valgard::EditTracker& edits() { return *edits_; }
    QListWidget& rosterList() { return *ListBoxChara; }
    QTabWidget& pageControl() { return *PageControl1; }
    QWidget& tabSheet(valgard::PageIndex page) { return *tabSheets_[page.value()]; }
    valgard::PageIndex activePage() const;
    // The character shown on the character page; 0 at start, kept across
    // opens and slot changes.
    valgard::RosterIndex rosterIndex() const { return rosterIndex_; }
    void setRosterIndex(valgard::RosterIndex index) { rosterIndex_ = index; }
    // "ダブルクリックで決定": handed to every picker the pages open.
    bool dblClickOption() const;
    bool backupOption() const;
    bool autoReadOption() const;
    QString statusText() const;
    const valgard::Settings& settings() const { return *settings_; }

    // The pages with their controls are built the first time one is asked
    // for (at the latest by the first decode): the window starts without
    // them, as they stay hidden until a file is open.
    valgard::CharaPage& charaPage();
    valgard::UnitPage& unitPage();
    valgard::OtherPage& otherPage();

    // The file commands. openPath names the path (FileName) and opens it,
    // as a drop or the command line does.
    void openPath(const QString& path);
    void Open1Click();
    void Save1Click();
    // "名前を付けて保存…": the edited save to another file, which is then the one edited.
    void SaveAs1Click();
    void N1Click(valgard::SlotIndex slot);
    void Button6Click();
    void Exit1Click();
    void About1Click();
    // "表示" → "バイナリ表示": the selected slot's bytes, made when first asked for.
    void BinaryView1Click();
    valgard::ByteView* byteView() { return byteView_; }
    // The image "保存" would write now: the typed values committed and the
    // checksums recomputed; the working image itself is left as it is.
    valgard::SaveImage savePreview();
    void PageControl1Change(int index);

    // The options as they stand, the values written at exit.
    valgard::EditorOptions currentOptions() const;
    bool writeSettings(QString* error = nullptr);

    // SlotPages: forwarded to the owning page.
    void disChara() override;
    void decodeRosterNames() override;
    void disUnit() override;
    void decodeStock() override;
    void decodeTarot() override;
    void decodeItems() override;
    void decodeLeaderName() override;
    void decodeSex() override;
    void decodeFunds() override;
    void decodeChaosFrame() override;
    void decodeDays() override;
    void saveChara() override;
    void commitSex() override;
    void commitFunds() override;
    void commitChaosFrame() override;
    void commitDays() override;

    // True when a dropped file's name ends in ".srm", letter case included.
    static bool isSrmFileName(const QString& path);

protected:
    // Closing asks about unsaved changes first.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void buildClientArea();
    void registerHints();
    void buildPages();
    void FormCreate();
    void showOutcome(const valgard::Outcome& outcome);
    // Saves as "保存" does; false when nothing was written.
    bool saveFile();
    // Asks "変更を保存しますか？" when there are unsaved changes; false when
    // the command is to stop (cancelled, or the save failed).
    bool maySetAsideChanges();
    // The status bar says for a few seconds what a save wrote.
    void showSaved(const valgard::Outcome& outcome);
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

    valgard::QtFileStore store_;
    valgard::SaveSession session_{store_};
    std::unique_ptr<valgard::Settings> settings_;
    valgard::RosterIndex rosterIndex_{0};
    // The name the open dialog proposes: the file chosen in it last time.
    QString dialogName_;

    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Exit1 = nullptr;
    std::array<QAction*, 3> slotItems_{}; // N11, N21, N31
    QAction* srm1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* About1 = nullptr;
    QAction* BinaryView1 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    std::array<QWidget*, 3> tabSheets_{};
    QListWidget* ListBoxChara = nullptr;
    QPushButton* Button6 = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* checksumNotice_ = nullptr;
    valgard::ByteView* byteView_ = nullptr;
    valgard::StatusHints* hints_ = nullptr;
    valgard::EditTracker* edits_ = nullptr;

    valgard::CharaPage* chara_ = nullptr;
    valgard::UnitPage* unit_ = nullptr;
    valgard::OtherPage* other_ = nullptr;
};
