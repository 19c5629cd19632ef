#include "ui/MainWindow.h"

#include "model/Checksum.h"
#include "ui/ByteView.h"
#include "ui/CharacterPage.h"
#include "ui/CompareView.h"
#include "ui/Contrast.h"
#include "ui/Controls.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MessageText.h"
#include "ui/EditMenu.h"
#include "ui/FileWatch.h"
#include "ui/HistoryView.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/RosterFilter.h"
#include "ui/CampaignPage.h"
#include "ui/Prompt.h"
#include "ui/SaveTargetText.h"
#include "ui/StatusHints.h"
#include "ui/TransferActions.h"
#include "ui/AboutDialog.h"
#include "ui/ConsoleText.h"
#include "ui/UnitPage.h"
#include "vocab/VocabTexts.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace valgard {

namespace {

constexpr const char* kSlotCaptions[] = {QT_TRANSLATE_NOOP("valgard::MainWindow", "セーブデータ1"),
                                         QT_TRANSLATE_NOOP("valgard::MainWindow", "セーブデータ2"),
                                         QT_TRANSLATE_NOOP("valgard::MainWindow", "セーブデータ3")};
// Appended to the slot's menu item while its checksum in the file is wrong.
constexpr const char* kChecksumMark = QT_TRANSLATE_NOOP("valgard::MainWindow", "（チェックサム不一致）");

// The roster list and its filter above it, at the smallest size; a wider
// window gives the list more columns, one for each kRosterColumnRoom pixels
// of room, up to kRosterColumns.
constexpr QRect kRosterFilterPlace(12, 31, 121, 22);
constexpr QRect kRosterPlace(12, 55, 121, 304);
constexpr int kRosterColumnRoom = 300;
constexpr int kRosterColumns = 3;
constexpr QRect kRevertPlace(276, 320, 65, 40);
// The settings' names of the windows whose places are remembered.
const QString kMainWindowKey = QStringLiteral("MainWindow");
const QString kByteViewKey = QStringLiteral("ByteView");

QAction* addItem(QMenu* menu, const QString& caption, const char* name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* addOption(QMenu* menu, const QString& caption, const char* name, bool checked)
{
    QAction* action = addItem(menu, caption, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

MainWindow::MainWindow(const QString& settingsPath, QWidget* parent, bool hiddenPagesAfterFirstPaint)
    : QMainWindow(parent),
      settings_(std::make_unique<Settings>(
          settingsPath.isEmpty() ? Settings::defaultPath(QCoreApplication::applicationFilePath()) : settingsPath))
{
    setObjectName(QStringLiteral("Form1"));
    hiddenPagesWait_ = hiddenPagesAfterFirstPaint;
    updateTitle();
    move(193, 107);

    buildMenu();
    buildClientArea();
    transfer_ = new TransferActions(session_, store_, *this, *menuBar()->findChild<QMenu*>(QStringLiteral("N2")),
                                    *editMenu_->menu(), *rosterList_);
    // It opens at its smallest size, and can be made larger but not smaller;
    // the place and size of last time win when there are some.
    layout()->activate();
    resize(minimumSize());
    restoreGeometry(settings_->windowGeometry(kMainWindowKey));

    hints_ = new StatusHints(*this, *statusText_);
    registerHints();

    sessionObserver_ = session_.addObserver([this](const SessionChange& change) { sessionChanged(change); });
    fileWatch_ = new FileWatch(session_, *this);
    fillRecentMenu();

    applyStartSettings();
}

MainWindow::~MainWindow()
{
    // The byte view, the compare window and the file watch read the session;
    // the last two are among its observers: both go while the session is whole, before the
    // members are destroyed and long before the children would be.
    rememberGeometry();
    delete byteView_;
    byteView_ = nullptr;
    delete historyView_;
    historyView_ = nullptr;
    delete compareView_;
    compareView_ = nullptr;
    delete fileWatch_;
    fileWatch_ = nullptr;
    session_.removeObserver(sessionObserver_);
    QString error;
    if (!writeSettings(&error))
        PrintError(error);
}

void MainWindow::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(tr("ファイル(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    openAction_ = addItem(file, tr("開く"), "Open1");
    saveAction_ = addItem(file, tr("保存"), "Save1");
    saveAction_->setEnabled(false);
    saveAsAction_ = addItem(file, tr("名前を付けて保存…"), "SaveAs1");
    saveAsAction_->setEnabled(false);
    reloadAction_ = addItem(file, tr("再読み込み"), "Reload1");
    reloadAction_->setEnabled(false);
    reloadAction_->setShortcut(QKeySequence(Qt::Key_F5));
    connect(reloadAction_, &QAction::triggered, this, &MainWindow::reload);
    recentMenu_ = file->addMenu(tr("最近使ったファイル"));
    recentMenu_->setObjectName(QStringLiteral("RecentFiles1"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    restoreAction_ = addItem(file, tr("バックアップから復元…"), "RestoreBackup1");
    restoreAction_->setEnabled(false);
    connect(restoreAction_, &QAction::triggered, this, &MainWindow::restoreBackup);
    compareAction_ = addItem(file, tr("他のファイルと比較…"), "CompareFile1");
    compareAction_->setEnabled(false);
    connect(compareAction_, &QAction::triggered, this, &MainWindow::compareWithFile);
    addSeparator(file, "N1");
    exitAction_ = addItem(file, tr("終了"), "Exit1");
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(openAction_, &QAction::triggered, this, &MainWindow::openWithDialog);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::save);
    connect(saveAsAction_, &QAction::triggered, this, &MainWindow::saveAs);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::quit);

    editMenu_ = new EditMenu(session_, *bar, nullptr);

    QMenu* slotMenu = bar->addMenu(tr("データ選択(&D)"));
    slotMenu->setObjectName(QStringLiteral("N2"));
    slotMenu->menuAction()->setObjectName(QStringLiteral("N2"));
    static constexpr const char* slotNames[] = {"N11", "N21", "N31"};
    for (auto s : SlotIndex::all()) {
        QAction* item = addItem(slotMenu, tr(kSlotCaptions[s.value()]), slotNames[s.value()]);
        // The marks are set from the session after every command.
        item->setCheckable(true);
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, s] { selectSlot(s); });
        slotItems_[s.value()] = item;
    }

    QMenu* view = bar->addMenu(tr("表示(&V)"));
    view->setObjectName(QStringLiteral("View1"));
    view->menuAction()->setObjectName(QStringLiteral("View1"));
    byteViewAction_ = addItem(view, tr("バイナリ表示"), "BinaryView1");
    byteViewAction_->setEnabled(false);
    connect(byteViewAction_, &QAction::triggered, this, &MainWindow::showByteView);
    historyAction_ = addItem(view, tr("履歴"), "History1");
    historyAction_->setEnabled(false);
    connect(historyAction_, &QAction::triggered, this, &MainWindow::showHistoryView);

    QMenu* options = bar->addMenu(tr("オプション(&O)"));
    options->setObjectName(QStringLiteral("N3"));
    options->menuAction()->setObjectName(QStringLiteral("N3"));
    autoReadAction_ = addOption(options, tr("srmファイルを自動読込"), "srm1", false);
    backupAction_ = addOption(options, tr("バックアップファイルを作成"), "N4", false);
    dblClickAction_ = addOption(options, tr("ダブルクリックで決定"), "N5", true);
    buildLanguageMenu(*options);
    addSeparator(options, "N6");
    aboutAction_ = addItem(options, tr("バージョン情報"), "About1");
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildLanguageMenu(QMenu& options)
{
    QMenu* menu = options.addMenu(tr("言語"));
    menu->setObjectName(QStringLiteral("Language1"));
    menu->menuAction()->setObjectName(QStringLiteral("Language1"));
    auto* group = new QActionGroup(menu);
    // Each language is named in itself, so that it can be found in either.
    const QString chosen = settings_->language();
    const InterfaceLanguage::Language shown =
        InterfaceLanguage::names(chosen) ? InterfaceLanguage::choose(chosen) : InterfaceLanguage::current();
    for (const auto language : {InterfaceLanguage::Language::Japanese, InterfaceLanguage::Language::English}) {
        const bool english = language == InterfaceLanguage::Language::English;
        QAction* item = addItem(menu, InterfaceLanguage::name(language),
                                english ? "LanguageEnglish" : "LanguageJapanese");
        item->setCheckable(true);
        item->setChecked(language == shown);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
}

void MainWindow::chooseLanguage(InterfaceLanguage::Language language)
{
    QString error;
    if (!settings_->setLanguage(InterfaceLanguage::code(language), &error)) {
        Prompt::warning(this, error);
        return;
    }
    // The windows take their texts when they are built.
    if (language != InterfaceLanguage::current())
        Prompt::information(this, tr("言語は次回の起動時に切り替わります"));
}

void MainWindow::buildClientArea()
{
    client_ = new QWidget(this);
    QWidget* client = client_;
    client->setMinimumSize(kClientWidth, kPagesHeight);
    client->installEventFilter(this);
    setCentralWidget(client);

    pageTabs_ = new QTabWidget(client);
    pageTabs_->setObjectName(QStringLiteral("PageControl1"));
    static constexpr const char* captions[] = {QT_TR_NOOP("キャラクタ"), QT_TR_NOOP("ユニット"), QT_TR_NOOP("その他")};
    static constexpr const char* names[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    for (int i = 0; i < 3; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(names[i]));
        pageTabs_->addTab(sheet, tr(captions[i]));
        tabSheets_[i] = sheet;
    }
    pageTabs_->setCurrentIndex(0);
    pageTabs_->hide();
    connect(pageTabs_, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);

    // Stands above the left side of the first two pages.
    rosterList_ = new QListWidget(client);
    rosterList_->setObjectName(QStringLiteral("ListBoxChara"));
    rosterList_->setAccessibleName(tr("キャラクタ"));
    rosterList_->setUniformItemSizes(true);
    for (int i = 0; i < kRosterCount; ++i)
        rosterList_->addItem(qtText(BlankText));
    rosterList_->hide();
    rosterFilter_ = new RosterFilter(session_, *rosterList_, *client);
    rosterFilter_->field().hide();
    setTabOrder(&rosterFilter_->field(), rosterList_);

    revertButton_ = makeButton(client, "Button6", tr("全て戻す"), kRevertPlace);
    revertButton_->hide();
    connect(revertButton_, &QPushButton::clicked, this, &MainWindow::revertPage);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The hint has the whole line; a checksum notice stands on a line of its
    // own below it, so that neither cuts the other short.
    auto* lines = new QWidget(bar);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    statusText_ = new QLabel(lines);
    column->addWidget(statusText_);
    checksumNotice_ = new NoticeLabel(lines);
    checksumNotice_->setObjectName(QStringLiteral("ChecksumNotice"));
    checksumNotice_->hide();
    column->addWidget(checksumNotice_);
    bar->addWidget(lines, 1);
    // A message hides the lines, as the status bar hides its widgets. Hidden
    // here in so many words: the bar, laying its widgets out again (when the
    // notice comes or goes), shows again a widget it hid itself, and the
    // lines would stand over the message.
    connect(bar, &QStatusBar::messageChanged, lines, [lines](const QString& message) {
        lines->setVisible(message.isEmpty());
    });
    layOutClient();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize)
        layOutClient();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layOutClient()
{
    const QSize room = (client_->size() - QSize(kClientWidth, kPagesHeight)).expandedTo(QSize(0, 0));
    const int columns = 1 + std::min(room.width() / kRosterColumnRoom, kRosterColumns - 1);
    // The roster list's further columns push the first two pages' controls right.
    const int wider = (columns - 1) * kRosterPlace.width();
    pageTabs_->setGeometry(-1, 0, kClientWidth + 3 + room.width(), kPagesHeight + 2 + room.height());
    rosterFilter_->field().setGeometry(kRosterFilterPlace.adjusted(0, 0, wider, 0));
    rosterList_->setGeometry(kRosterPlace.adjusted(0, 0, wider, room.height()));
    setRosterColumns(columns);
    revertButton_->setGeometry(kRevertPlace.translated(room.width(), room.height()));
    const QSize pageRoom = room - QSize(wider, 0);
    if (characterPage_)
        characterPage_->layOut({wider, 0}, pageRoom);
    if (unitPage_)
        unitPage_->layOut({wider, 0}, pageRoom);
    if (campaignPage_)
        campaignPage_->layOut(room);
}

void MainWindow::setRosterColumns(int columns)
{
    const bool wrapping = columns > 1;
    if (!wrapping && !rosterList_->isWrapping())
        return;
    // Entries run down a column and on into the next; each is as large as
    // its cell, so a click anywhere in the cell picks it.
    const int frame = 2 * rosterList_->frameWidth();
    const QSize cell = wrapping ? QSize((rosterList_->width() - frame) / columns, rosterList_->sizeHintForRow(0))
                                : QSize();
    rosterList_->setWrapping(wrapping);
    rosterList_->setResizeMode(wrapping ? QListView::Adjust : QListView::Fixed);
    rosterList_->setVerticalScrollBarPolicy(wrapping ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    for (int row = 0; row < rosterList_->count(); ++row)
        rosterList_->item(row)->setSizeHint(cell);
    rosterList_->setGridSize(cell);
}

void MainWindow::rememberGeometry()
{
    // Where the windows stood is a convenience: a settings file that cannot
    // be written costs it, and the options written next say so.
    settings_->setWindowGeometry(kMainWindowKey, saveGeometry());
    if (byteView_)
        settings_->setWindowGeometry(kByteViewKey, byteView_->saveGeometry());
}

void MainWindow::registerHints()
{
    // MouseMove1: the window and the page frames empty the line.
    hints_->setClearsHint(this);
    hints_->setClearsHint(pageTabs_);
    for (QWidget* sheet : tabSheets_)
        hints_->setClearsHint(sheet);
    hints_->setHint(revertButton_, tr("現在表示されているページの内容を元に戻す"));
    hints_->setHint(rosterList_, StatusHints::HintFunction([this] {
                        return activePage().value() == 1 ? tr("ダブルクリックでユニットに登録")
                                                         : QString();
                    }));
}

PageContext MainWindow::pageContext()
{
    return {session_, *rosterList_, *hints_, *this, [this] { return dblClickOption(); }};
}

void MainWindow::buildPages()
{
    // The character page first: it hears the roster list before the unit
    // page does. Each page belongs to its tab sheet and goes with it, before
    // its controls.
    if (!characterPage_) {
        characterPage_ = new CharacterPage(pageContext(), *tabSheets_[0]);
        layOutClient();
        revertButtonLastInTabOrder();
    }
    if (unitPage_ || (hiddenPagesWait_ && activePage().value() == 0))
        return;
    hiddenPagesWait_ = false;
    unitPage_ = new UnitPage(pageContext(), *tabSheets_[1]);
    campaignPage_ = new CampaignPage(pageContext(), *tabSheets_[2]);
    connect(unitPage_, &UnitPage::characterRequested, this, &MainWindow::showRequestedCharacter);
    layOutClient();
    connect(unitPage_, &UnitPage::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text, kSavedMessageMs); });
    unitPage_->redraw();
    campaignPage_->redraw();
    revertButtonLastInTabOrder();
}

void MainWindow::revertButtonLastInTabOrder()
{
    // "全て戻す" was made before the pages, which are made when first
    // needed, but it sits below them: Tab reaches it after their controls.
    // (The toolkit orders only widgets that take focus.)
    QWidget* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && pageTabs_->isAncestorOf(w))
            last = w;
    if (last)
        QWidget::setTabOrder(last, revertButton_);
}

void MainWindow::buildAllPages()
{
    hiddenPagesWait_ = false;
    buildPages();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Whatever the first paint shows is on screen now: the other pages follow.
    if (hiddenPagesWait_)
        QTimer::singleShot(0, this, [this] { buildAllPages(); });
}

void MainWindow::redrawPages()
{
    buildPages();
    characterPage_->redraw();
    if (unitPage_) {
        unitPage_->redraw();
        campaignPage_->redraw();
    }
}

void MainWindow::showRequestedCharacter(int rosterIndex)
{
    const auto k = RosterIndex::tryMake(rosterIndex);
    if (!k)
        return;
    // A typed value on the character page belongs to the character shown
    // until now: the selection commits it, as a press on the roster list does.
    characterPage().selectCharacter(*k);
    rosterList_->scrollToItem(rosterList_->item(k->value()));
}

CharacterPage& MainWindow::characterPage()
{
    buildPages();
    return *characterPage_;
}

UnitPage& MainWindow::unitPage()
{
    buildAllPages();
    return *unitPage_;
}

CampaignPage& MainWindow::campaignPage()
{
    buildAllPages();
    return *campaignPage_;
}

void MainWindow::applyStartSettings()
{
    setAcceptDrops(true);
    session_.characterForm().setCurrent(RosterIndex(0));
    rosterList_->setCurrentRow(0);

    if (!settings_->problem().isEmpty())
        PrintError(settings_->problem());
    const EditorOptions options = settings_->read();
    autoReadAction_->setChecked(options.autoRead);
    // The remembered file opens before the later options are read.
    if (options.autoRead)
        openAndReport(options.autoReadFile, msg::kLastFileMissing);
    backupAction_->setChecked(options.backUp);
    dblClickAction_->setChecked(options.dblClick);
}

PageIndex MainWindow::activePage() const { return PageIndex(pageTabs_->currentIndex()); }

bool MainWindow::dblClickOption() const { return dblClickAction_->isChecked(); }

bool MainWindow::backupOption() const { return backupAction_->isChecked(); }

bool MainWindow::autoReadOption() const { return autoReadAction_->isChecked(); }

QString MainWindow::statusText() const { return statusText_->text(); }

EditorOptions MainWindow::currentOptions() const
{
    EditorOptions options;
    options.autoRead = autoReadAction_->isChecked();
    // The file that is loaded is the one to open next time, even when a
    // later open named another file and failed; with nothing loaded, the
    // name last given.
    options.autoReadFile = qtText(session_.loaded() ? session_.loadedPath() : session_.fileName());
    options.backUp = backupAction_->isChecked();
    options.dblClick = dblClickAction_->isChecked();
    return options;
}

bool MainWindow::writeSettings(QString* error) { return settings_->write(currentOptions(), error); }

void MainWindow::showOutcome(const Outcome& outcome)
{
    if (!outcome.ok())
        Prompt::warning(this, outcomeText(outcome));
}

void MainWindow::openAndReport(const QString& path, const char* missingText)
{
    const Outcome outcome = session_.open(path.toStdString());
    if (outcome.clearDialogName)
        dialogName_.clear();
    updateFileState();
    if (outcome.ok())
        rememberRecent(path);
    if (outcome.warning != Warning::FileMissing) {
        showOutcome(outcome);
        return;
    }
    QString text = messageText(missingText);
    if (!path.isEmpty())
        text += QLatin1Char('\n') + path;
    Prompt::warning(this, text);
}

void MainWindow::updateFileState()
{
    const bool loaded = session_.loaded();
    saveAction_->setEnabled(loaded);
    saveAsAction_->setEnabled(loaded);
    const auto checked = session_.checkedSlot();
    for (auto s : SlotIndex::all()) {
        QAction* item = slotItems_[s.value()];
        item->setEnabled(loaded && session_.slotEnabled(s));
        item->setChecked(checked && *checked == s);
    }
    // The frames never show without their controls.
    if (loaded)
        buildPages();
    pageTabs_->setVisible(loaded);
    revertButton_->setVisible(loaded);
    const bool rosterShown = loaded && activePage().value() != 2;
    rosterList_->setVisible(rosterShown);
    rosterFilter_->field().setVisible(rosterShown);
    byteViewAction_->setEnabled(loaded);
    historyAction_->setEnabled(loaded);
    reloadAction_->setEnabled(loaded);
    restoreAction_->setEnabled(loaded);
    compareAction_->setEnabled(loaded);
    updateChecksumNotice();
    updateTitle();
}

void MainWindow::sessionChanged(const SessionChange& change)
{
    if (change.shown)
        showPlace(*change.shown);
    if (change.decoded && session_.loaded())
        redrawPages();
    // Values typed and not yet committed change no name or class.
    if (!change.pending)
        rosterFilter_->apply();
    if (change.file)
        updateFileState();
    if (editMenu_)
        editMenu_->refresh();
    if (transfer_ && (change.file || change.decoded))
        transfer_->refresh();
    setWindowModified(session_.modified());
    if (byteView_)
        byteView_->refresh();
}

void MainWindow::showPlace(const EditPlace& place)
{
    if (activePage() != place.page) {
        const QSignalBlocker block(pageTabs_);
        pageTabs_->setCurrentIndex(place.page.value());
    }
    if (place.character) {
        const QSignalBlocker block(rosterList_);
        rosterList_->setCurrentRow(place.character->value());
        rosterList_->scrollToItem(rosterList_->currentItem());
    }
}

void MainWindow::updateTitle()
{
    QString title = tr("Valgard セーブデータ改造ツール");
    if (session_.loaded()) {
        const QString name = QFileInfo(qtText(session_.loadedPath())).fileName();
        title = tr("%1[*] (スロット%2) - ").arg(name, QString::number(session_.slotIndex().value() + 1)) + title;
    }
    setWindowTitle(title);
}

void MainWindow::updateChecksumNotice()
{
    std::vector<SlotIndex> wrong;
    if (session_.loaded())
        wrong = SlotsWithWrongChecksum(session_.pristineImage());
    for (auto s : SlotIndex::all()) {
        const bool marked = std::find(wrong.begin(), wrong.end(), s) != wrong.end();
        slotItems_[s.value()]->setText(tr(kSlotCaptions[s.value()]) + (marked ? tr(kChecksumMark) : QString()));
    }
    // The window is narrow: the short form in the bar, the sentence as its tip.
    const QString numbers = slotNumbersText(wrong);
    checksumNotice_->setText(wrong.empty() ? QString() : tr("スロット%1のチェックサム不一致").arg(numbers));
    checksumNotice_->setToolTip(wrong.empty() ? QString() : tr("スロット%1のチェックサムが一致しません").arg(numbers));
    checksumNotice_->setVisible(!wrong.empty());
}

bool MainWindow::confirmChecksumRepair()
{
    if (!session_.loaded())
        return true;
    const auto wrong = SlotsWithWrongChecksum(session_.pristineImage());
    return wrong.empty() || Prompt::question(this, tr("スロット%1のチェックサムが一致しません。正しい値で保存しますか？").arg(slotNumbersText(wrong)));
}

void MainWindow::showByteView()
{
    if (!byteView_) {
        ByteView::Source source;
        source.pristine = [this]() -> const SaveImage* {
            return session_.loaded() ? &session_.pristineImage() : nullptr;
        };
        source.preview = [this] { return session_.preview(); };
        source.slot = [this] { return session_.slotIndex(); };
        byteView_ = new ByteView(std::move(source), this);
        byteView_->restoreGeometry(settings_->windowGeometry(kByteViewKey));
    }
    byteView_->show();
    byteView_->raise();
    byteView_->activateWindow();
}

void MainWindow::showHistoryView()
{
    // It observes the session itself; ~MainWindow deletes it while the session is whole.
    if (!historyView_) {
        historyView_ = new HistoryView(session_, this);
        // Undo and redo from the keyboard while the history has the focus.
        for (const char* name : {"Undo1", "Redo1"})
            if (auto* action = editMenu_->menu()->findChild<QAction*>(QLatin1String(name)))
                historyView_->addAction(action);
    }
    historyView_->show();
    historyView_->raise();
    historyView_->activateWindow();
}

void MainWindow::openPath(const QString& path) { openAndReport(path, msg::kFileMissing); }

void MainWindow::openWithDialog()
{
    const QString path = Prompt::openFileName(this, dialogName_, QStringLiteral("SRM"), QStringLiteral("*.srm"));
    if (path.isEmpty()) {
        Prompt::warning(this, messageText(msg::kCannotOpen));
        return;
    }
    dialogName_ = path;
    if (maySetAsideChanges())
        openPath(path);
}

void MainWindow::save() { saveFile(); }

bool MainWindow::saveFile()
{
    // A save writes every slot's checksum anew: a wrong one in the file is
    // not mended without the user's word.
    if (!confirmChecksumRepair())
        return false;
    SaveOptions options;
    options.backup = backupAction_->isChecked();
    Outcome outcome = session_.save(options);
    // A folder, a pipe or a device under the save's name is named before
    // any question: nothing can be saved there.
    if (const QString found = outcome.ok() ? QString() : saveTargetProblem(session_.loadedPath()); !found.isEmpty()) {
        Prompt::warning(this, found);
        return false;
    }
    if (outcome.warning == Warning::ChangedOnDisk || outcome.warning == Warning::DeletedOnDisk) {
        if (!Prompt::question(this, outcomeText(outcome)))
            return false;
        options.overwriteChanged = true;
        outcome = session_.save(options);
    }
    if (!outcome.ok()) {
        showOutcome(outcome);
        return false;
    }
    showSaved(outcome);
    rememberRecent(qtText(session_.loadedPath()));
    return true;
}

void MainWindow::reload() { fileWatch_->reloadAsked(); }

QStringList MainWindow::recentFiles() const { return settings_->recentFiles(); }

void MainWindow::setRecentFiles(const QStringList& paths)
{
    QString error;
    // The list is a convenience: a settings file that cannot be written
    // costs it, nothing else.
    if (!settings_->setRecentFiles(paths, &error))
        PrintError(error);
    fillRecentMenu();
}

void MainWindow::rememberRecent(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = settings_->recentFiles();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    setRecentFiles(paths.mid(0, Settings::kRecentCount));
}

void MainWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList paths = settings_->recentFiles();
    for (int i = 0; i < paths.size(); ++i) {
        // "1 demo.srm", the folder in the tip; & would make a mnemonic.
        QString name = QFileInfo(paths[i]).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name));
        item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        item->setToolTip(paths[i]);
        item->setData(paths[i]);
        const QString path = paths[i];
        connect(item, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    recentMenu_->setToolTipsVisible(true);
    recentMenu_->setEnabled(!paths.isEmpty());
}

void MainWindow::openRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        QStringList paths = settings_->recentFiles();
        paths.removeAll(path);
        setRecentFiles(paths);
        Prompt::warning(this, tr("ファイルが見つからないため、最近使ったファイルから外しました") + QLatin1Char('\n') + path);
        return;
    }
    if (maySetAsideChanges())
        openPath(path);
}

void MainWindow::restoreBackup()
{
    if (!session_.loaded())
        return;
    RestoreBackupDialog box(session_, store_, this);
    if (Prompt::exec(box) != QDialog::Accepted || box.chosenPath().isEmpty())
        return;
    if (box.compareChosen()) {
        compareWith(box.chosenPath());
        return;
    }
    const Outcome outcome = session_.restore(box.chosenPath().toStdString());
    if (!outcome.ok()) {
        showOutcome(outcome);
        return;
    }
    statusBar()->showMessage(tr("バックアップを取り込みました: %1（保存するまで書き込みません）")
                                 .arg(QFileInfo(box.chosenPath()).fileName()),
                             kSavedMessageMs);
}

void MainWindow::compareWithFile()
{
    if (!session_.loaded())
        return;
    const QString proposed = compareView_ && !compareView_->otherPath().isEmpty() ? compareView_->otherPath()
                                                                                   : qtText(session_.loadedPath());
    const QString path = Prompt::openFileName(this, proposed, QStringLiteral("SRM"), QStringLiteral("*.srm"));
    if (!path.isEmpty())
        compareWith(path);
}

bool MainWindow::compareWith(const QString& path)
{
    // One compare window, made when first asked for; it lives as long as
    // this window and goes before the session it observes.
    const bool made = !compareView_;
    if (made)
        compareView_ = new CompareView(session_, store_, this);
    if (!compareView_->compareWith(path)) {
        if (made) {
            delete compareView_;
            compareView_ = nullptr;
        }
        return false;
    }
    compareView_->show();
    compareView_->raise();
    compareView_->activateWindow();
    return true;
}

void MainWindow::saveAs()
{
    if (!session_.loaded())
        return;
    const QString current = qtText(session_.loadedPath());
    const QString path = Prompt::saveFileName(this, current, QStringLiteral("SRM"), QStringLiteral("*.srm"));
    if (path.isEmpty())
        return;
    // The same file, under this name or another (a link): a save, with its
    // check against changes on disk.
    if (sameSaveFile(path, current)) {
        saveFile();
        return;
    }
    // A folder, a pipe, a device or a link to nothing under the name: said,
    // and nothing written (a link would otherwise be replaced by a file).
    if (const QString found = saveTargetProblem(path.toStdString()); !found.isEmpty()) {
        Prompt::warning(this, found);
        return;
    }
    // The new file gets right checksums; the user is told first, as by "保存".
    if (!confirmChecksumRepair())
        return;
    SaveOptions options;
    options.backup = backupAction_->isChecked();
    const Outcome outcome = session_.saveAs(path.toStdString(), options);
    if (!outcome.ok()) {
        showOutcome(outcome);
        return;
    }
    dialogName_ = path;
    showSaved(outcome);
    rememberRecent(path);
}

void MainWindow::showSaved(const Outcome& outcome)
{
    QString text = tr("保存しました: ") + QFileInfo(qtText(session_.loadedPath())).fileName();
    if (!outcome.backupPath.empty())
        text += tr("（バックアップ: ") + QFileInfo(qtText(outcome.backupPath)).fileName()
                + tr("）");
    statusBar()->showMessage(text, kSavedMessageMs);
}

bool MainWindow::maySetAsideChanges()
{
    if (!session_.modified())
        return true;
    switch (Prompt::saveChanges(this)) {
    case Prompt::SaveChoice::Save: return saveFile();
    case Prompt::SaveChoice::Discard: return true;
    case Prompt::SaveChoice::Cancel: return false;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (maySetAsideChanges())
        event->accept();
    else
        event->ignore();
}

void MainWindow::selectSlot(SlotIndex slot)
{
    // A slot that is not in use is no choice: the marks stay as they are.
    if (!session_.selectSlot(slot))
        updateFileState();
}

void MainWindow::revertPage() { session_.revertPage(activePage()); }

void MainWindow::quit() { close(); }

void MainWindow::showAbout()
{
    AboutDialog box(this);
    Prompt::exec(box);
}

void MainWindow::pageChanged(int)
{
    session_.setActivePage(activePage());
    updateFileState();
}

bool MainWindow::isSrmFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot) == QLatin1String(".srm");
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // The drop is finished with the sender whatever the outcome.
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || !isSrmFileName(path)) {
        Prompt::warning(this, messageText(msg::kCannotOpen));
        return;
    }
    if (maySetAsideChanges())
        openPath(path);
}

} // namespace valgard
