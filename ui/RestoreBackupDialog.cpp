/*
 * Lists the backups found for the session's loaded file. Each one is read through the store and
 * compared with what a save would write now, and the user picks one. Column 0 of every row keeps
 * the backup's path under Qt::UserRole. Rows that did not read as a save are disabled, and an
 * empty list gets one flagless placeholder with no path. Selection enables both buttons only on a
 * selectable row with a path; choose records the path and the mode, then accepts, so callers read
 * chosenPath and compareChosen after exec returns.
 */
#include "ui/RestoreBackupDialog.h"

#include "store/BackupFiles.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace valgard {

RestoreBackupDialog::RestoreBackupDialog(SaveSession& session, FileStore& store, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreBackupDialog"));
    setWindowTitle(tr("バックアップから復元"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("取り込んだバックアップは、保存するまでファイルに書き込まれません。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("BackupList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({tr("名前"), tr("日時"), tr("違う項目")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);

    // Compared with what a save would write now: typed values included.
    const SaveImage current = session.preview();
    for (const BackupFile& backup : ListBackups(session.loadedPath())) {
        const SaveRead read = ReadSave(store, backup.path);
        const QString when =
            QDateTime::fromSecsSinceEpoch(static_cast<qint64>(backup.modified)).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        QString differs;
        if (read.ok())
            differs = tr("%n 項目", nullptr, static_cast<int>(CompareSaveFiles(current, read.image).changedFields()));
        else
            differs = tr("セーブデータではありません");
        auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(backup.name), when, differs});
        item->setData(0, Qt::UserRole, QString::fromStdString(backup.path));
        item->setToolTip(0, QString::fromStdString(backup.path));
        // The row still shows its name, time and path, but cannot be selected or taken.
        if (!read.ok())
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
    // Only when no backup was found; this row has no path, so it can never enable the buttons.
    if (list_->topLevelItemCount() == 0) {
        auto* none = new QTreeWidgetItem(list_, {tr("バックアップがありません")});
        none->setFlags(Qt::NoItemFlags);
    }

    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(tr("取り込む"), QDialogButtonBox::AcceptRole);
    take_->setObjectName(QStringLiteral("TakeBackup"));
    // Both buttons start disabled until selectionChanged finds a usable row.
    take_->setEnabled(false);
    compareButton_ = buttons->addButton(tr("比較"), QDialogButtonBox::ActionRole);
    compareButton_->setObjectName(QStringLiteral("CompareBackup"));
    compareButton_->setToolTip(tr("選んだバックアップとの違いを比較ウィンドウに表示します"));
    compareButton_->setEnabled(false);
    QPushButton* close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBackups"));
    layout->addWidget(buttons);
    connect(take_, &QPushButton::clicked, this, [this] { choose(false); });
    connect(compareButton_, &QPushButton::clicked, this, [this] { choose(true); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &RestoreBackupDialog::selectionChanged);
    // A double click takes a backup only when 取り込む is enabled, i.e. on a selected row with a path.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (take_->isEnabled())
            choose(false);
    });
    resize(460, 300);
}

void RestoreBackupDialog::selectionChanged()
{
    const QTreeWidgetItem* item = list_->currentItem();
    // The current item can remain after being deselected, so it must also be selected and carry a
    // non-empty path; the placeholder has none.
    const bool chosen = item && item->isSelected() && !item->data(0, Qt::UserRole).toString().isEmpty();
    take_->setEnabled(chosen);
    compareButton_->setEnabled(chosen);
}

void RestoreBackupDialog::choose(bool compare)
{
    const QTreeWidgetItem* item = list_->currentItem();
    // A missing or disabled current row leaves the dialog open and the earlier choice untouched.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    chosen_ = item->data(0, Qt::UserRole).toString();
    compare_ = compare;
    // The path and mode are set before accept, so they are in place when exec returns.
    accept();
}

} // namespace valgard
