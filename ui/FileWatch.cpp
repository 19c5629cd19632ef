#include "ui/FileWatch.h"

#include "ui/FieldText.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace valgard {

namespace {

// The tip lists at most this many changed fields.
constexpr int kTipLines = 30;

QString changesTip(const SaveComparison& changes)
{
    QStringList lines;
    for (const SlotDifference& slot : changes.slotChanges) {
        for (const auto* list : {&slot.fields, &slot.unnamed})
            for (const FieldChange& change : *list)
                lines.append(QCoreApplication::translate("valgard::FileWatch", "スロット%1 %2: %3")
                                 .arg(slot.slot.value() + 1)
                                 .arg(fieldLabel(change.field), QString::fromStdString(change.valuesText())));
    }
    for (const ByteRun& run : changes.outside)
        lines.append(QCoreApplication::translate("valgard::FileWatch", "スロット外 %1..%2")
                         .arg(run.first)
                         .arg(run.last));
    if (lines.size() > kTipLines) {
        const auto more = lines.size() - kTipLines;
        lines = lines.mid(0, kTipLines);
        lines.append(QCoreApplication::translate("valgard::FileWatch", "ほか %1 件").arg(more));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FileWatch::FileWatch(SaveSession& session, QMainWindow& window)
    : QObject(&window), session_(session), window_(window)
{
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::eventSeen);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::eventSeen);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FileWatch::look);

    bar_ = new QToolBar(&window);
    bar_->setObjectName(QStringLiteral("FileChangedBar"));
    bar_->setMovable(false);
    bar_->setFloatable(false);
    // Not a toolbar the user can hide from the context menu.
    bar_->toggleViewAction()->setVisible(false);
    auto* content = new QWidget(bar_);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(4, 2, 4, 2);
    barText_ = new QLabel(content);
    barText_->setObjectName(QStringLiteral("FileChangedText"));
    barText_->setWordWrap(true);
    reloadButton_ = new QPushButton(tr("再読み込み"), content);
    reloadButton_->setObjectName(QStringLiteral("FileChangedReload"));
    ignoreButton_ = new QPushButton(tr("無視"), content);
    ignoreButton_->setObjectName(QStringLiteral("FileChangedIgnore"));
    layout->addWidget(barText_, 1);
    layout->addWidget(reloadButton_);
    layout->addWidget(ignoreButton_);
    bar_->addWidget(content);
    window.addToolBar(Qt::TopToolBarArea, bar_);
    bar_->hide();
    connect(reloadButton_, &QPushButton::clicked, this, &FileWatch::reloadFromBar);
    connect(ignoreButton_, &QPushButton::clicked, this, &FileWatch::ignore);
    connect(window.statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            window_.statusBar()->setToolTip(QString());
    });

    observer_ = session_.addObserver([this](const SessionChange& change) { sessionChanged(change); });
}

FileWatch::~FileWatch() { session_.removeObserver(observer_); }

void FileWatch::sessionChanged(const SessionChange& change)
{
    if (!change.file)
        return;
    follow();
    // A save or another file: what the bar said may no longer hold.
    if (bar_->isVisible())
        settle_.start();
}

void FileWatch::follow()
{
    const std::string path = session_.loaded() ? session_.loadedPath() : std::string();
    const QString file = QString::fromStdString(path);
    if (path != watched_) {
        if (!watcher_->files().isEmpty())
            watcher_->removePaths(watcher_->files());
        if (!watcher_->directories().isEmpty())
            watcher_->removePaths(watcher_->directories());
        watched_ = path;
        ignored_.reset();
        notSaveSeen_ = false;
        hideBar();
        if (path.empty())
            return;
        watcher_->addPath(QFileInfo(file).absolutePath());
    }
    // A file replaced by rename or written anew is another inode: watch it again.
    if (!path.empty() && !watcher_->files().contains(file) && QFileInfo::exists(file))
        watcher_->addPath(file);
}

void FileWatch::eventSeen()
{
    // A steady stream of events does not put the look off for ever.
    if (!settle_.isActive())
        firstEvent_.start();
    if (firstEvent_.isValid() && firstEvent_.elapsed() >= kLongestWaitMs)
        return;
    settle_.start();
}

void FileWatch::look()
{
    firstEvent_.invalidate();
    follow();
    if (!session_.loaded())
        return;
    const SaveSession::DiskState disk = session_.readDisk();
    if (disk.status != SaveSession::DiskState::Status::NotSave)
        notSaveSeen_ = false;
    switch (disk.status) {
    case SaveSession::DiskState::Status::Same:
        ignored_.reset();
        hideBar();
        return;
    case SaveSession::DiskState::Status::NotSave:
        // Caught half-written, the writer's next event brings it whole; a
        // file that is still no save a while later (the other program
        // wrote an empty save, or cut it short) is said in the bar.
        if (!notSaveSeen_) {
            notSaveSeen_ = true;
            QTimer::singleShot(kLongestWaitMs, this, &FileWatch::look);
        } else if (!ignoring(disk)) {
            showBar(Bar::NotSave);
        }
        return;
    case SaveSession::DiskState::Status::Missing:
        if (!ignoring(disk))
            showBar(Bar::Deleted);
        return;
    case SaveSession::DiskState::Status::Changed: break;
    }
    if (ignoring(disk))
        return;
    ignored_.reset();
    if (!session_.modified())
        reload();
    else
        showBar(Bar::Changed);
}

bool FileWatch::reload(Cause cause)
{
    SaveComparison changes;
    const Outcome outcome = session_.reload(&changes);
    if (!outcome.ok()) {
        Prompt::warning(&window_, outcomeText(outcome));
        return false;
    }
    hideBar();
    ignored_.reset();
    // The count is of the fields the reload changed in the window: edits
    // given up, what another program wrote, or both.
    const int changed = static_cast<int>(changes.changedFields());
    window_.statusBar()->showMessage(cause == Cause::Asked
                                         ? tr("再読み込みしました（変更 %n 項目）", nullptr, changed)
                                         : tr("ファイルが更新されたため再読み込みしました（変更 %n 項目）", nullptr, changed),
                                     kStatusMs);
    window_.statusBar()->setToolTip(changesTip(changes));
    return true;
}

void FileWatch::reloadAsked()
{
    if (!session_.loaded())
        return;
    if (session_.modified() && !Prompt::question(&window_, tr("保存されていない変更を破棄して再読み込みしますか？")))
        return;
    reload(Cause::Asked);
}

void FileWatch::reloadFromBar()
{
    // The bar's reload asks nothing: an undo brings the edits back. Not
    // when the file changed its length, which no undo steps back over.
    if (session_.modified()) {
        const SaveSession::DiskState disk = session_.readDisk();
        if (disk.status == SaveSession::DiskState::Status::Changed
            && disk.image.size() != std::as_const(session_).workingImage().size()
            && !Prompt::question(&window_, tr("ファイルの長さが変わったため、再読み込みすると保存されていない変更は"
                                              "元に戻せなくなります。再読み込みしますか？")))
            return;
    }
    reload();
}

void FileWatch::showBar(Bar kind)
{
    switch (kind) {
    case Bar::Changed: barText_->setText(tr("ファイルが他のプログラムによって変更されました")); break;
    case Bar::Deleted:
        barText_->setText(tr("ファイルが他のプログラムによって削除されました。保存するまで何も書き込みません"));
        break;
    case Bar::NotSave:
        barText_->setText(tr("ファイルが他のプログラムによって書き換えられ、セーブデータとして読めなくなりました。"
                             "保存するまで何も書き込みません"));
        break;
    }
    // Only a save can be read again.
    reloadButton_->setVisible(kind == Bar::Changed);
    bar_->show();
}

void FileWatch::hideBar() { bar_->hide(); }

void FileWatch::ignore()
{
    // Ignored are these contents: a later write of another program shows the bar again.
    ignored_ = session_.readDisk();
    hideBar();
}

bool FileWatch::ignoring(const SaveSession::DiskState& disk) const
{
    return ignored_ && ignored_->status == disk.status && ignored_->image == disk.image;
}

} // namespace valgard
