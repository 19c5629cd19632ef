/*
 * Builds and runs the main window. The constructor makes the menu and client area, registers the
 * status hints, hands the window to the session as its SlotPages, and then applies the settings,
 * which may open the remembered file. Each file command (open, drop, save, save as, slot change,
 * revert) goes through the session and the edit tracker. After the session changes,
 * updateFileState brings the menu marks, page visibility, checksum notice, byte view and title
 * into line with it. The three pages are built together, lazily, the first time one is asked for,
 * and the forwards at the end pass each SlotPages step to the page that owns it.
 */
#include "ui/TForm1.h"

#include "model/Checksum.h"
#include "model/Messages.h"
#include "ui/ByteView.h"
#include "ui/CharaPage.h"
#include "ui/Controls.h"
#include "ui/EditTracker.h"
#include "ui/OtherPage.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/TInfoForm.h"
#include "ui/UnitPage.h"
#include "vocab/VocabTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <iostream>

using namespace valgard;

namespace {

// Indexed by SlotIndex::value(), like slotNames in buildMenu and slotItems_; updateChecksumNotice
// rebuilds each slot item's text from this caption.
constexpr const char* kSlotCaptions[] = {"セーブデータ1", "セーブデータ2", "セーブデータ3"};
// Appended to the slot's menu item while its checksum in the file is wrong.
constexpr const char* kChecksumMark = "（チェックサム不一致）";

// The caption is UTF-8 text and the objectName is Latin-1, so every command can be looked up by
// the name given here.
QAction* addItem(QMenu* menu, const char* caption, const char* name)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A checkable option with its starting state; FormCreate later overwrites the state of all three
// options from the settings.
QAction* addOption(QMenu* menu, const char* caption, const char* name, bool checked)
{
    QAction* action = addItem(menu, caption, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

// An empty settingsPath falls back to the path Settings derives from the running program's file.
TForm1::TForm1(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent),
      settings_(std::make_unique<Settings>(
          settingsPath.isEmpty() ? Settings::defaultPath(QCoreApplication::applicationFilePath()) : settingsPath))
{
    setObjectName(QStringLiteral("Form1"));
    // The tracker must exist before buildMenu, which asks it to add its own entries to the menu
    // bar.
    edits_ = new EditTracker(*this);
    updateTitle();
    // A fixed frame: system menu and minimize, no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    move(193, 107);

    buildMenu();
    buildClientArea();
    // With SetFixedSize the window takes the size of its contents (the fixed client, the menu bar
    // and the status bar) and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();

    // The hints write into statusText_, so they can only be made after buildClientArea has created
    // it.
    hints_ = new StatusHints(*this, *statusText_);
    registerHints();

    // From here on the session can call the decode and commit forwards. This must happen before
    // FormCreate, because an auto-read open decodes at once.
    session_.setPages(this);

    FormCreate();
}

TForm1::~TForm1()
{
    // The byte view reads the session: it goes while the session is whole.
    delete byteView_;
    byteView_ = nullptr;
    // No more steps: the tracker stops watching the application's events.
    delete edits_;
    edits_ = nullptr;
    // The session stops calling the forwards before the pages they reach are deleted below.
    session_.setPages(nullptr);
    // The pages filter events of the window's controls and call back into
    // the window: they go first, before the widget destructors send the
    // controls their last events.
    delete chara_;
    delete unit_;
    delete other_;
    chara_ = nullptr;
    unit_ = nullptr;
    other_ = nullptr;
    // The settings are written last; currentOptions still reads the menu options, which live until
    // the base destructor runs. A failure can only go to standard error.
    QString error;
    if (!writeSettings(&error))
        std::cerr << error.toLocal8Bit().constData() << std::endl;
}

void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("File1"));
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    Open1 = addItem(file, "開く", "Open1");
    Save1 = addItem(file, "保存", "Save1");
    // Save and Save As stay disabled until updateFileState finds a file loaded.
    Save1->setEnabled(false);
    SaveAs1 = addItem(file, "名前を付けて保存…", "SaveAs1");
    SaveAs1->setEnabled(false);
    addSeparator(file, "N1");
    Exit1 = addItem(file, "終了", "Exit1");
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Open1, &QAction::triggered, this, &TForm1::Open1Click);
    connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    // Called between the file menu and the slot menu, so whatever the tracker adds to the bar
    // follows "ファイル".
    edits_->buildMenu(*bar, nullptr);

    QMenu* slotMenu = bar->addMenu(QStringLiteral("データ選択"));
    slotMenu->setObjectName(QStringLiteral("N2"));
    slotMenu->menuAction()->setObjectName(QStringLiteral("N2"));
    static constexpr const char* slotNames[] = {"N11", "N21", "N31"};
    for (auto s : SlotIndex::all()) {
        QAction* item = addItem(slotMenu, kSlotCaptions[s.value()], slotNames[s.value()]);
        // The marks are set from the session after every command.
        item->setCheckable(true);
        item->setEnabled(false);
        // Each item captures its own slot by value, so a click selects exactly that slot through
        // N1Click.
        connect(item, &QAction::triggered, this, [this, s] { N1Click(s); });
        slotItems_[s.value()] = item;
    }

    QMenu* view = bar->addMenu(QStringLiteral("表示"));
    view->setObjectName(QStringLiteral("View1"));
    view->menuAction()->setObjectName(QStringLiteral("View1"));
    BinaryView1 = addItem(view, "バイナリ表示", "BinaryView1");
    BinaryView1->setEnabled(false);
    connect(BinaryView1, &QAction::triggered, this, &TForm1::BinaryView1Click);

    QMenu* options = bar->addMenu(QStringLiteral("オプション"));
    options->setObjectName(QStringLiteral("N3"));
    options->menuAction()->setObjectName(QStringLiteral("N3"));
    // These defaults only hold until FormCreate applies the stored options.
    srm1 = addOption(options, "srmファイルを自動読込", "srm1", false);
    N4 = addOption(options, "バックアップファイルを作成", "N4", false);
    N5 = addOption(options, "ダブルクリックで決定", "N5", true);
    addSeparator(options, "N6");
    About1 = addItem(options, "バージョン情報", "About1");
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::buildClientArea()
{
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kPagesHeight);
    setCentralWidget(client);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Placed one pixel left and made 3 wider and 2 taller than the client, so the tab frame's
    // outer border lies outside the 358 by 375 area.
    PageControl1->setGeometry(-1, 0, kClientWidth + 3, kPagesHeight + 2);
    static constexpr const char* captions[] = {"キャラクタ", "ユニット", "その他"};
    static constexpr const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    // Tab index equals PageIndex value (0 character, 1 unit, 2 other); activePage, registerHints
    // and updateFileState all rely on this order.
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(names[i]));
        PageControl1->addTab(sheet, QString::fromUtf8(captions[i]));
        tabSheets_[i] = sheet;
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->hide();
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    // Stands above the left side of the first two pages.
    ListBoxChara = new QListWidget(client);
    ListBoxChara->setObjectName(QStringLiteral("ListBoxChara"));
    ListBoxChara->setGeometry(12, 31, 121, 328);
    ListBoxChara->setUniformItemSizes(true);
    // Adds the kRosterCount (100) rows before any file is read, so that FormCreate's
    // setCurrentRow(0) has a row to select.
    for (int i = 0; i < kRosterCount; ++i)
        ListBoxChara->addItem(qtText(BlankText));
    ListBoxChara->hide();

    Button6 = makeButton(client, "Button6", QStringLiteral("全て戻す"), {276, 320, 65, 40});
    Button6->hide();
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    statusText_ = new QLabel(bar);
    // Stretch 1 lets the hint label take the free width, leaving the permanent checksum notice
    // only as wide as its text.
    bar->addWidget(statusText_, 1);
    checksumNotice_ = new QLabel(bar);
    checksumNotice_->setObjectName(QStringLiteral("ChecksumNotice"));
    checksumNotice_->setStyleSheet(QStringLiteral("color: #B00000;"));
    checksumNotice_->hide();
    bar->addPermanentWidget(checksumNotice_);
}

void TForm1::registerHints()
{
    // MouseMove1: the window and the page frames empty the line.
    hints_->setClearsHint(this);
    hints_->setClearsHint(PageControl1);
    for (QWidget* sheet : tabSheets_)
        hints_->setClearsHint(sheet);
    hints_->setHint(Button6, QStringLiteral("現在表示されているページの内容を元に戻す"));
    // Computed at each move: on the unit page (index 1) it explains the double-click; elsewhere it
    // returns an empty hint, which empties the line just as setClearsHint does.
    hints_->setHint(ListBoxChara, StatusHints::HintFunction([this] {
                        return activePage().value() == 1 ? QStringLiteral("ダブルクリックでユニットに登録")
                                                         : QString();
                    }));
}

void TForm1::buildPages()
{
    // Only this function sets chara_, so a non-null chara_ means all three pages exist; repeated
    // calls are cheap.
    if (chara_)
        return;
    // All three at once and in this order, as the character and unit pages
    // both listen to the roster list and the unit page calls the first.
    chara_ = new CharaPage(*this, *tabSheets_[0]);
    unit_ = new UnitPage(*this, *tabSheets_[1]);
    other_ = new OtherPage(*this, *tabSheets_[2]);
}

CharaPage& TForm1::charaPage()
{
    buildPages();
    return *chara_;
}

UnitPage& TForm1::unitPage()
{
    buildPages();
    return *unit_;
}

OtherPage& TForm1::otherPage()
{
    buildPages();
    return *other_;
}

void TForm1::FormCreate()
{
    // Any drag carrying URLs is accepted here; dropEvent checks the file name only at the drop
    // itself.
    setAcceptDrops(true);
    rosterIndex_ = RosterIndex(0);
    ListBoxChara->setCurrentRow(0);

    // A problem with the settings file is only printed to standard error, and reading carries on
    // with whatever read() returns.
    if (!settings_->problem().isEmpty())
        std::cerr << settings_->problem().toLocal8Bit().constData() << std::endl;
    const EditorOptions options = settings_->read();
    srm1->setChecked(options.autoRead);
    // The remembered file opens before the later options are read.
    if (options.autoRead)
        openAndReport(options.autoReadFile, msg::kLastFileMissing);
    N4->setChecked(options.backUp);
    N5->setChecked(options.dblClick);
}

PageIndex TForm1::activePage() const { return PageIndex(PageControl1->currentIndex()); }

bool TForm1::dblClickOption() const { return N5->isChecked(); }

bool TForm1::backupOption() const { return N4->isChecked(); }

bool TForm1::autoReadOption() const { return srm1->isChecked(); }

QString TForm1::statusText() const { return statusText_->text(); }

EditorOptions TForm1::currentOptions() const
{
    EditorOptions options;
    options.autoRead = srm1->isChecked();
    // The file that is loaded is the one to open next time, even when a
    // later open named another file and failed; with nothing loaded, the
    // name last given.
    options.autoReadFile = qtText(session_.loaded() ? session_.loadedPath() : session_.FileName());
    options.backUp = N4->isChecked();
    options.dblClick = N5->isChecked();
    return options;
}

bool TForm1::writeSettings(QString* error) { return settings_->write(currentOptions(), error); }

void TForm1::showOutcome(const Outcome& outcome)
{
    if (!outcome.ok())
        Prompt::warning(this, qtText(outcome.message()));
}

void TForm1::openAndReport(const QString& path, const char* missingText)
{
    const Outcome outcome = session_.SRMFileOpen(path.toStdString());
    // The outcome can ask to forget the remembered dialog name, so the next open dialog proposes
    // nothing from the last choice.
    if (outcome.clearDialogName)
        dialogName_.clear();
    // A failed open keeps the file and its history.
    if (outcome.ok() || !session_.loaded())
        edits_->fileOpened();
    updateFileState();
    // Only a missing file uses the caller's text. With path "a.srm" the warning is missingText, a
    // newline and "a.srm"; with an empty path it is missingText alone.
    if (outcome.warning != Warning::FileMissing) {
        showOutcome(outcome);
        return;
    }
    QString text = QString::fromUtf8(missingText);
    if (!path.isEmpty())
        text += QLatin1Char('\n') + path;
    Prompt::warning(this, text);
}

void TForm1::updateFileState()
{
    const bool loaded = session_.loaded();
    Save1->setEnabled(loaded);
    SaveAs1->setEnabled(loaded);
    // Empty when the session reports no chosen slot; then all three items end up unchecked.
    const auto checked = session_.checkedSlot();
    for (auto s : SlotIndex::all()) {
        QAction* item = slotItems_[s.value()];
        item->setEnabled(loaded && session_.slotEnabled(s));
        item->setChecked(checked && *checked == s);
    }
    // The frames never show without their controls.
    if (loaded)
        buildPages();
    PageControl1->setVisible(loaded);
    Button6->setVisible(loaded);
    // The roster list stands over the first two pages only, so it hides on the third (index 2)
    // even while a file is loaded.
    ListBoxChara->setVisible(loaded && activePage().value() != 2);
    BinaryView1->setEnabled(loaded);
    updateChecksumNotice();
    if (byteView_)
        byteView_->refresh();
    updateTitle();
}

void TForm1::updateTitle()
{
    QString title = QStringLiteral("Valgard セーブデータ改造ツール");
    if (session_.loaded()) {
        const QString name = QFileInfo(qtText(session_.loadedPath())).fileName();
        // For a loaded "demo.srm" with slot index 0 the title starts "demo.srm[*] (スロット1) - "; Qt
        // shows the [*] placeholder only while windowModified is set.
        title = QStringLiteral("%1[*] (スロット%2) - ").arg(name).arg(session_.slotIndex().value() + 1) + title;
    }
    setWindowTitle(title);
}

void TForm1::updateChecksumNotice()
{
    std::vector<SlotIndex> wrong;
    // Checks the pristine image, the bytes as read, not the edits. With nothing loaded, wrong
    // stays empty and every mark and the notice are cleared.
    if (session_.loaded())
        wrong = SlotsWithWrongChecksum(session_.PristineImage());
    for (auto s : SlotIndex::all()) {
        const bool marked = std::find(wrong.begin(), wrong.end(), s) != wrong.end();
        slotItems_[s.value()]->setText(QString::fromUtf8(kSlotCaptions[s.value()])
                                       + (marked ? QString::fromUtf8(kChecksumMark) : QString()));
    }
    // The window is narrow: the short form in the bar, the sentence as its tip.
    const std::string numbers = SlotNumbers(wrong);
    checksumNotice_->setText(wrong.empty() ? QString() : qtText("スロット" + numbers + "のチェックサム不一致"));
    checksumNotice_->setToolTip(wrong.empty() ? QString() : qtText(msg::ChecksumMismatch(numbers)));
    checksumNotice_->setVisible(!wrong.empty());
}

bool TForm1::confirmChecksumRepair()
{
    if (!session_.loaded())
        return true;
    const auto wrong = SlotsWithWrongChecksum(session_.PristineImage());
    // The question is asked only when at least one slot is wrong; answering no stops the save.
    return wrong.empty() || Prompt::question(this, qtText(msg::ChecksumQuestion(SlotNumbers(wrong))));
}

// Copies the working image, lets SaveValue commit the typed values into it, moves that result out
// as the preview and then moves the copy back. The working image thus ends as it began. An image
// shorter than kImageSize is returned without recomputed checksums.
SaveImage TForm1::savePreview()
{
    SaveImage& working = session_.WorkingImage();
    SaveImage kept = working;
    session_.SaveValue();
    SaveImage preview = std::move(working);
    working = std::move(kept);
    if (preview.size() >= kImageSize)
        UpdateSlotChecksums(preview);
    return preview;
}

void TForm1::BinaryView1Click()
{
    // Created once, with callbacks that read the session at each call; later clicks only show,
    // raise and activate the same view.
    if (!byteView_) {
        ByteView::Source source;
        // Null while nothing is loaded, so the view can tell that there are no bytes to show.
        source.pristine = [this]() -> const SaveImage* {
            return session_.loaded() ? &session_.PristineImage() : nullptr;
        };
        source.preview = [this] { return savePreview(); };
        source.slot = [this] { return session_.slotIndex(); };
        byteView_ = new ByteView(std::move(source), this);
    }
    byteView_->show();
    byteView_->raise();
    byteView_->activateWindow();
}

void TForm1::openPath(const QString& path) { openAndReport(path, msg::kFileMissing); }

void TForm1::Open1Click()
{
    const QString path = Prompt::openFileName(this, dialogName_, QStringLiteral("SRM"), QStringLiteral("*.srm"));
    // An empty result, including a cancelled dialog, is reported with the cannot-open warning.
    if (path.isEmpty()) {
        Prompt::warning(this, QString::fromUtf8(msg::kCannotOpen));
        return;
    }
    // Remembered even if the unsaved-changes question below cancels the open.
    dialogName_ = path;
    if (maySetAsideChanges())
        openPath(path);
}

void TForm1::Save1Click() { saveFile(); }

bool TForm1::saveFile()
{
    // A save writes every slot's checksum anew: a wrong one in the file is
    // not mended without the user's word.
    if (!confirmChecksumRepair())
        return false;
    SaveOptions options;
    options.backup = N4->isChecked();
    // The typed values are a step of their own, before the checksums.
    edits_->commitPending();
    Outcome outcome = session_.Save1Click(options);
    // If the file changed or vanished on disk since it was read, the user decides. Answering yes
    // retries once with overwriteChanged set; answering no ends here.
    if (outcome.warning == Warning::ChangedOnDisk || outcome.warning == Warning::DeletedOnDisk) {
        if (!Prompt::question(this, qtText(outcome.message()))) {
            // Every path that writes nothing after commitPending calls absorb; only a written file
            // reaches fileSaved.
            edits_->absorb();
            return false;
        }
        options.overwriteChanged = true;
        outcome = session_.Save1Click(options);
    }
    if (!outcome.ok()) {
        edits_->absorb();
        showOutcome(outcome);
        return false;
    }
    edits_->fileSaved();
    // The save has rewritten the checksums, so the marks and the notice are recomputed from the
    // new pristine image.
    updateChecksumNotice();
    showSaved(outcome);
    return true;
}

void TForm1::SaveAs1Click()
{
    if (!session_.loaded())
        return;
    const QString current = qtText(session_.loadedPath());
    const QString path = Prompt::saveFileName(this, current, QStringLiteral("SRM"), QStringLiteral("*.srm"));
    if (path.isEmpty())
        return;
    // The same file: a save, with its check against changes on disk.
    if (QFileInfo(path) == QFileInfo(current)) {
        saveFile();
        return;
    }
    // The new file gets right checksums; the user is told first, as by "保存".
    if (!confirmChecksumRepair())
        return;
    SaveOptions options;
    options.backup = N4->isChecked();
    edits_->commitPending();
    const Outcome outcome = session_.saveAs(path.toStdString(), options);
    if (!outcome.ok()) {
        edits_->absorb();
        showOutcome(outcome);
        return;
    }
    // After a successful save as, the new file is what the open dialog proposes next.
    dialogName_ = path;
    edits_->fileSaved();
    updateTitle();
    updateChecksumNotice();
    showSaved(outcome);
}

void TForm1::showSaved(const Outcome& outcome)
{
    QString text = QStringLiteral("保存しました: ") + QFileInfo(qtText(session_.loadedPath())).fileName();
    // With an empty backupPath only the saved file's name is shown; otherwise the backup's file
    // name follows in brackets.
    if (!outcome.backupPath.empty())
        text += QStringLiteral("（バックアップ: ") + QFileInfo(qtText(outcome.backupPath)).fileName()
                + QStringLiteral("）");
    statusBar()->showMessage(text, kSavedMessageMs);
}

bool TForm1::maySetAsideChanges()
{
    if (!edits_->hasUnsavedChanges())
        return true;
    // Save continues only if saveFile actually wrote; any choice other than Save or Discard stops
    // the command.
    switch (Prompt::saveChanges(this)) {
    case Prompt::SaveChoice::Save: return saveFile();
    case Prompt::SaveChoice::Discard: return true;
    case Prompt::SaveChoice::Cancel: return false;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (maySetAsideChanges())
        event->accept();
    else
        event->ignore();
}

void TForm1::N1Click(SlotIndex slot)
{
    // Typed values are committed before the switch so that they land in the slot being left. The
    // switch is then recorded as a tracker step and the controls follow the new slot.
    edits_->commitPending();
    session_.N1Click(slot);
    edits_->record();
    updateFileState();
}

void TForm1::Button6Click()
{
    edits_->commitPending();
    // Only the page on screen is reverted, and the revert is recorded as one named step.
    session_.Button6Click(activePage());
    edits_->record(QStringLiteral("全て戻す"));
    edits_->refresh();
}

void TForm1::Exit1Click() { close(); }

void TForm1::About1Click()
{
    TInfoForm box(this);
    Prompt::exec(box);
}

// A tab change only affects which of the window's controls show, which updateFileState recomputes
// along with everything else.
void TForm1::PageControl1Change(int) { updateFileState(); }

bool TForm1::isSrmFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Case-sensitive: "a.srm" and ".srm" pass (dot at index 0), but "A.SRM" and "srm", which has
    // no dot, fail.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot) == QLatin1String(".srm");
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    // The drop is finished with the sender whatever the outcome.
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL counts; a URL that is not a local file gives an empty path and so the
    // cannot-open warning.
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || !isSrmFileName(path)) {
        Prompt::warning(this, QString::fromUtf8(msg::kCannotOpen));
        return;
    }
    if (maySetAsideChanges())
        openPath(path);
}

// Each forward goes through the page accessor, so the pages are built on demand if a decode
// arrives before any page was asked for.
void TForm1::disChara() { charaPage().disChara(); }
void TForm1::decodeRosterNames() { charaPage().decodeRosterNames(); }
void TForm1::disUnit() { unitPage().disUnit(); }
void TForm1::decodeStock() { unitPage().decodeStock(); }
void TForm1::decodeTarot() { otherPage().decodeTarot(); }
void TForm1::decodeItems() { otherPage().decodeItems(); }
void TForm1::decodeLeaderName() { otherPage().decodeLeaderName(); }
void TForm1::decodeSex() { otherPage().decodeSex(); }
void TForm1::decodeFunds() { otherPage().decodeFunds(); }
void TForm1::decodeChaosFrame() { otherPage().decodeChaosFrame(); }
void TForm1::decodeDays() { otherPage().decodeDays(); }
void TForm1::saveChara() { charaPage().saveChara(); }
void TForm1::commitSex() { otherPage().commitSex(); }
void TForm1::commitFunds() { otherPage().commitFunds(); }
void TForm1::commitChaosFrame() { otherPage().commitChaosFrame(); }
void TForm1::commitDays() { otherPage().commitDays(); }
