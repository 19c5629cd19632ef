/*
 * Shows how the open save, as a save would write it now, differs from another save file read
 * through the store, and takes chosen differences back into it. compareWith reads the file, keeps
 * its image in other_ and calls refresh. refresh rebuilds the list from CompareSaves, and addRows
 * gives each item its index in rows_, where the item's slot and field are kept. takeSelected hands
 * those fields to the session, whose observer calls refresh again. While the window is hidden,
 * stale_ defers every rebuild until showEvent.
 */
#include "ui/CompareView.h"

#include "editor/SaveFiles.h"
#include "model/Checksum.h"
#include "ui/FieldText.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace valgard {

namespace {

// Column order must match the header labels set in the constructor.
enum Column { SlotColumn, LabelColumn, KeyColumn, MineColumn, OtherColumn };

// A row is known again after a comparison by its slot and first byte.
int rowKey(const PlacedField& p) { return p.slot.value() * 4096 + p.field.first; }

QString keyText(const SlotField& field)
{
    if (field.named())
        return QString::fromStdString(field.key());
    // The command line's name of a run no field covers.
    return field.width == 1 ? QStringLiteral("unnamed r %1").arg(field.first)
                            : QStringLiteral("unnamed r %1..%2").arg(field.first).arg(field.last());
}

} // namespace

// Qt::Window makes this a separate top-level window even though it has a parent, so it can stay
// open beside the main window.
CompareView::CompareView(SaveSession& session, FileStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), store_(store)
{
    setObjectName(QStringLiteral("CompareView"));
    setWindowTitle(tr("他のファイルと比較"));

    files_ = new QLabel(this);
    files_->setObjectName(QStringLiteral("CompareFiles"));
    files_->setTextFormat(Qt::PlainText);
    // Long paths must not widen the window: the names show, the paths are the tip.
    files_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("CompareNotice"));
    notice_->setStyleSheet(QStringLiteral("color: #B00000;"));
    notice_->setWordWrap(true);
    notice_->hide();
    allSlots_ = new QCheckBox(tr("全てのスロットを比較"), this);
    allSlots_->setObjectName(QStringLiteral("CompareAllSlots"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("CompareList"));
    list_->setAccessibleName(tr("違い"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setHeaderLabels({tr("スロット"), tr("項目"), tr("キー"), tr("編集中の値"), tr("比較するファイルの値")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(true);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("CompareSummary"));
    take_ = new QPushButton(tr("この値を使う"), this);
    take_->setObjectName(QStringLiteral("TakeValue1"));
    take_->setToolTip(tr("選んだ項目を比較するファイルの値にします（元に戻せます）"));
    take_->setEnabled(false);
    auto* close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("CloseCompare"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(take_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addWidget(notice_);
    layout->addWidget(allSlots_, 0, Qt::AlignLeft);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(720, 440);

    connect(allSlots_, &QCheckBox::toggled, this, &CompareView::refresh);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CompareView::selectionChanged);
    connect(take_, &QPushButton::clicked, this, &CompareView::takeSelected);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Any change to the bytes, the decoded data, the file or pending edits compares again; refresh
    // itself only marks the list stale while the window is hidden.
    observer_ = session_.addObserver([this](const SessionChange& change) {
        if (change.bytes || change.decoded || change.file || change.pending)
            refresh();
    });
}

// The observer lambda captures this, so it must be removed before the window goes away.
CompareView::~CompareView() { session_.removeObserver(observer_); }

bool CompareView::compareWith(const QString& path)
{
    SaveRead read = ReadSave(store_, path.toStdString());
    // A file of the right size with no slot in use is still a save file:
    // its slots can be compared.
    if (!read.ok() && read.warning != Warning::NoSaveData) {
        Outcome outcome;
        outcome.warning = read.warning;
        outcome.detail = read.detail;
        // The prompt is parented to this window only when it is on screen, otherwise to the
        // window's parent.
        Prompt::warning(isVisible() ? this : parentWidget(),
                        tr("このファイルとは比較できません") + QLatin1Char('\n') + path + QLatin1Char('\n')
                            + outcomeText(outcome));
        return false;
    }
    // Only the NoSaveData case reaches here with a failed read; it is remembered so refresh can
    // say so in the notice.
    otherHasNoSave_ = !read.ok();
    other_ = std::move(read.image);
    otherPath_ = path;
    setWindowTitle(tr("他のファイルと比較 - %1").arg(QFileInfo(path).fileName()));
    // refresh restores the selection by slot and first byte, so the old selection is cleared
    // first; otherwise it would carry over onto the new file's rows that share those keys.
    list_->clearSelection();
    // If the window is hidden, refresh returns at once and stale_ stays set, so showEvent compares
    // when it appears.
    stale_ = true;
    refresh();
    return true;
}

void CompareView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        refresh();
}

void CompareView::refresh()
{
    // Rebuilding while hidden is wasted work; the stale flag lets showEvent catch up.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Items are rebuilt from scratch, so the selection is saved by rowKey, not by item; slot index
    // 1 and first byte 20 give 1 * 4096 + 20 = 4116.
    QSet<int> selected;
    for (const QTreeWidgetItem* item : list_->selectedItems())
        selected.insert(rowKey(rows_[item->data(0, Qt::UserRole).toUInt()]));
    {
        // Blocked so clearing does not emit itemSelectionChanged while rows_ is being emptied;
        // selectionChanged runs once at the end instead.
        const QSignalBlocker block(list_);
        list_->clear();
    }
    rows_.clear();

    // Without both a file to compare and an open save there is nothing to list, so the take button
    // is disabled.
    if (!other_ || !session_.loaded()) {
        files_->setText(session_.loaded() ? QString() : tr("ファイルを開いていません"));
        notice_->hide();
        summary_->clear();
        take_->setEnabled(false);
        return;
    }

    // preview is the open save as saving would write it, so the values shown are what a save would
    // produce.
    const SaveImage mine = session_.preview();
    const QString minePath = QString::fromStdString(session_.loadedPath());
    files_->setText(tr("編集中: %1（保存した場合の内容）\n比較するファイル: %2")
                        .arg(QFileInfo(minePath).fileName(), QFileInfo(otherPath_).fileName()));
    files_->setToolTip(minePath + QLatin1Char('\n') + otherPath_);
    std::vector<SlotIndex> compared;
    // Only the session's current slot is compared unless the checkbox asks for all.
    for (auto s : SlotIndex::all())
        if (allSlots_->isChecked() || s == session_.slotIndex())
            compared.push_back(s);
    const SaveDiff diff = CompareSaves(mine, *other_, compared, false, true);

    QStringList notes;
    if (otherHasNoSave_)
        notes << tr("比較するファイルにはセーブデータがありません。");
    // The note says only slots are compared when the file sizes differ.
    if (other_->size() != mine.size())
        notes << tr("ファイルの大きさが違います（%1 バイトと %2 バイト）。スロットだけを比較します。")
                     .arg(mine.size())
                     .arg(other_->size());
    // Only slots in use in the other file are checked, by comparing its stored checksum with one
    // computed from its bytes.
    std::vector<SlotIndex> wrong;
    for (const SlotIndex s : compared)
        if (SlotInUse({*other_, s}) && StoredSlotChecksum({*other_, s}) != ComputeSlotChecksum({*other_, s}))
            wrong.push_back(s);
    if (!wrong.empty())
        notes << tr("比較するファイルのスロット%1のチェックサムが一致しません。").arg(slotNumbersText(wrong));
    notice_->setText(notes.join(QLatin1Char('\n')));
    notice_->setVisible(!notes.isEmpty());

    for (const SlotDifference& slot : diff.compared)
        addRows(slot);
    {
        const QSignalBlocker block(list_);
        // Each rebuilt row is selected again if its key was selected before the refresh.
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            item->setSelected(selected.contains(rowKey(rows_[item->data(0, Qt::UserRole).toUInt()])));
        }
    }
    // %n picks the plural form from the number of rows.
    summary_->setText(rows_.empty() ? tr("違いはありません") : tr("違い %n 項目", nullptr, static_cast<int>(rows_.size())));
    selectionChanged();
}

void CompareView::addRows(const SlotDifference& slot)
{
    // Named fields first, then the unnamed runs, so named differences come first within each slot.
    for (const auto* changes : {&slot.fields, &slot.unnamed})
        for (const FieldChange& change : *changes) {
            if (change.field.kind == FieldKind::Checksum)
                continue;
            auto* item = new QTreeWidgetItem(list_);
            item->setText(SlotColumn, QString::number(slot.slot.value() + 1));
            item->setText(LabelColumn, fieldLabel(change.field));
            item->setText(KeyColumn, keyText(change.field));
            item->setText(MineColumn, QString::fromStdString(ChangeSideText(change, false)));
            item->setText(OtherColumn, QString::fromStdString(ChangeSideText(change, true)));
            // The command line's view of the change: stages added and
            // removed, or which bytes of a long field differ.
            const QString tip = QString::fromStdString(change.valuesText());
            item->setToolTip(MineColumn, tip);
            item->setToolTip(OtherColumn, tip);
            // The row's position in rows_, pushed on the next line; refresh and takeSelected look
            // the field up by it.
            item->setData(0, Qt::UserRole, static_cast<uint>(rows_.size()));
            rows_.push_back({slot.slot, change.field});
        }
}

void CompareView::selectionChanged() { take_->setEnabled(!list_->selectedItems().isEmpty()); }

void CompareView::takeSelected()
{
    if (!other_ || !session_.loaded())
        return;
    std::vector<PlacedField> fields;
    for (const QTreeWidgetItem* item : list_->selectedItems())
        fields.push_back(rows_[item->data(0, Qt::UserRole).toUInt()]);
    // The copy is first tried through keepsASlotInUse; if taking the values would leave no slot in
    // use, a warning is shown and nothing is taken.
    if (!session_.keepsASlotInUse([&](SaveImage& image) { CopyFields(image, *other_, fields); })) {
        Prompt::warning(this, messageText(msg::kNoSlotLeft));
        return;
    }
    // The session tells this window, which compares again: the taken rows go.
    session_.takeValues(*other_, fields);
}

} // namespace valgard
