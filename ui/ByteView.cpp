#include "ui/ByteView.h"

#include "model/Checksum.h"
#include "model/SlotDifference.h"
#include "model/SlotFieldMap.h"
#include "ui/Controls.h"
#include "ui/FieldText.h"
#include "ui/MessageText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace valgard {

namespace {

constexpr int kColumns = 16;
constexpr int kBytes = kSlotExtent; // r = 0..2730, the checksum's high byte included
constexpr int kRows = (kBytes + kColumns - 1) / kColumns;

QString Hex(std::size_t v, int digits)
{
    return QStringLiteral("%1").arg(static_cast<qulonglong>(v), digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The bytes of one slot as a table of 16 columns; a cell is highlighted when
// a save would change its byte.
class ByteTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void update(SlotIndex slot, std::vector<std::uint8_t> bytes, std::vector<bool> changed)
    {
        const bool whole = slot != slot_ || bytes_.size() != bytes.size();
        repainted_ = 0;
        if (whole) {
            slot_ = slot;
            bytes_ = std::move(bytes);
            changed_ = std::move(changed);
            repainted_ = kBytes;
            // The offsets in the row headers belong to the slot.
            emit headerDataChanged(Qt::Vertical, 0, kRows - 1);
            emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
            return;
        }
        // After an edit only a few cells differ: repaint those alone.
        for (int r = 0; r < kBytes; ++r) {
            if (bytes[r] == bytes_[r] && changed[r] == changed_[r])
                continue;
            bytes_[r] = bytes[r];
            changed_[r] = changed[r];
            ++repainted_;
            const QModelIndex cell = index(r / kColumns, r % kColumns);
            emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::BackgroundRole});
        }
    }

    int repainted() const { return repainted_; }

    void clear()
    {
        repainted_ = kBytes;
        bytes_.clear();
        changed_.clear();
        emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
    }

    bool has(int r) const { return r >= 0 && r < static_cast<int>(bytes_.size()); }
    std::uint8_t byte(int r) const { return bytes_[r]; }
    bool changed(int r) const { return has(r) && changed_[r]; }
    SlotIndex slot() const { return slot_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row() * kColumns + index.column();
        if (!has(r))
            return {};
        switch (role) {
        case Qt::DisplayRole: return Hex(bytes_[r], 2);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (changed_[r])
                return QColor(255, 214, 102);
            return {};
        case Qt::ToolTipRole: return byteLabel(FieldAt(slot_, r), r);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return Hex(static_cast<std::size_t>(section), 1);
        // File offset, then slot-relative offset.
        const int r = section * kColumns;
        return Hex(SaveImage::fileOffset(slot_, r), 4) + QStringLiteral("  ") + Hex(static_cast<std::size_t>(r), 3);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const int r = index.row() * kColumns + index.column();
        return r < kBytes ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    SlotIndex slot_{0};
    std::vector<std::uint8_t> bytes_;
    std::vector<bool> changed_;
    int repainted_ = 0;
};

ByteView::ByteView(Source source, QWidget* parent) : QWidget(parent, Qt::Window), source_(std::move(source))
{
    setObjectName(QStringLiteral("BinaryView"));
    setWindowTitle(tr("バイナリ表示"));

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("BinaryViewTitle"));
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("BinaryViewNotice"));
    notice_->setStyleSheet(QStringLiteral("color: #B00000;"));
    notice_->hide();

    model_ = new ByteTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("BinaryViewTable"));
    table_->setAccessibleName(windowTitle());
    table_->setModel(model_);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->verticalHeader()->setFont(table_->font());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setShowGrid(false);
    table_->setMouseTracking(true);
    table_->setWordWrap(false);
    const int cell = table_->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 10;
    table_->horizontalHeader()->setMinimumSectionSize(cell);
    table_->horizontalHeader()->setDefaultSectionSize(cell);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(table_, &QTableView::entered, this, &ByteView::describe);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { describe(current); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("BinaryViewStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* changesTitle = new QLabel(tr("保存で変わる項目"), this);
    changesTitle->setObjectName(QStringLiteral("BinaryViewChangesLabel"));
    changes_ = new QListWidget(this);
    changes_->setObjectName(QStringLiteral("BinaryViewChanges"));
    changes_->setUniformItemSizes(true);
    nameByCaption(changesTitle, changes_);
    connect(changes_, &QListWidget::currentRowChanged, this, &ByteView::selectChange);

    auto* left = new QVBoxLayout;
    left->addWidget(title_);
    left->addWidget(notice_);
    left->addWidget(table_, 1);
    left->addWidget(status_);
    auto* right = new QVBoxLayout;
    right->addWidget(changesTitle);
    right->addWidget(changes_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    const int tableWidth = table_->verticalHeader()->sizeHint().width() + kColumns * cell
                         + table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth() + 40;
    resize(tableWidth + 300, 520);
}

ByteView::~ByteView() = default;

void ByteView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Changes made while hidden were not read: read the slot now.
    refresh();
}

int ByteView::lastRepaintedCells() const { return model_->repainted(); }

void ByteView::refresh()
{
    if (!isVisible())
        return;
    const SaveImage* pristine = source_.pristine();
    if (!pristine || pristine->size() < kImageSize) {
        model_->clear();
        title_->setText(tr("ファイルを開いていません"));
        notice_->hide();
        changes_->clear();
        changeOffsets_.clear();
        status_->clear();
        return;
    }
    const SlotIndex s = source_.slot();
    const SaveImage preview = source_.preview();
    const std::size_t base = SaveImage::fileOffset(s, 0);
    const auto now = preview.span().subspan(base, kBytes);
    const auto was = pristine->span().subspan(base, kBytes);
    std::vector<bool> changed(kBytes);
    for (int r = 0; r < kBytes; ++r)
        changed[r] = now[r] != was[r];
    model_->update(s, {now.begin(), now.end()}, std::move(changed));

    const SlotDifference d = CompareSlot(*pristine, preview, s);
    QStringList lines;
    std::vector<int> offsets;
    for (const auto* list : {&d.fields, &d.unnamed}) {
        for (const FieldChange& c : *list) {
            QString label = fieldLabel(c.field);
            if (!c.field.named())
                label += QStringLiteral(" r %1").arg(c.field.first)
                         + (c.field.width > 1 ? QStringLiteral("..%1").arg(c.field.last()) : QString());
            lines << label + QStringLiteral(": ") + qtText(c.valuesText(" → "));
            offsets.push_back(c.field.first);
        }
    }
    QStringList shown;
    for (int i = 0; i < changes_->count(); ++i)
        shown << changes_->item(i)->text();
    if (shown != lines) {
        const QSignalBlocker block(changes_);
        changes_->clear();
        changes_->addItems(lines);
        changeOffsets_ = std::move(offsets);
    }

    // Labels are set only when their text changes: a new text lays the
    // window out again.
    auto show = [](QLabel* label, const QString& text) {
        if (label->text() != text)
            label->setText(text);
    };
    show(title_, tr("セーブデータ%1  ファイル 0x%2..0x%3  保存で変わる項目: %4")
                     .arg(s.value() + 1)
                     .arg(Hex(base, 4), Hex(base + kBytes - 1, 4))
                     .arg(lines.size()));
    const auto wrong = SlotsWithWrongChecksum(*pristine);
    show(notice_, wrong.empty() ? QString() : tr("スロット%1のチェックサムが一致しません").arg(slotNumbersText(wrong)));
    notice_->setVisible(!wrong.empty());

    if (describedR_ >= 0)
        describe(model_->index(describedR_ / kColumns, describedR_ % kColumns));
}

void ByteView::describe(const QModelIndex& index)
{
    const int r = index.isValid() ? index.row() * kColumns + index.column() : -1;
    describedR_ = model_->has(r) ? r : -1;
    if (describedR_ < 0) {
        status_->clear();
        return;
    }
    const SlotIndex s = model_->slot();
    const SlotField& f = FieldAt(s, r);
    QString text = tr("ファイル 0x%1  r %2 (0x%3)  ")
                       .arg(Hex(SaveImage::fileOffset(s, r), 4))
                       .arg(r)
                       .arg(Hex(static_cast<std::size_t>(r), 3))
                   + byteLabel(f, r);
    // A field's value when its bytes are shown, not for unnamed runs.
    if (f.named() && f.first + f.width <= kBytes) {
        std::vector<std::uint8_t> bytes;
        for (int i = f.first; i <= f.last(); ++i)
            bytes.push_back(model_->byte(i));
        text += QStringLiteral(" = ") + qtText(f.width > 16 ? FieldValueText({}, {model_->byte(r)}) : FieldValueText(f, bytes));
    }
    if (model_->changed(r))
        text += tr("  (変更あり)");
    status_->setText(text);
}

void ByteView::selectChange(int row)
{
    if (row < 0 || row >= static_cast<int>(changeOffsets_.size()))
        return;
    const int r = changeOffsets_[row];
    const QModelIndex index = model_->index(r / kColumns, r % kColumns);
    table_->setCurrentIndex(index);
    table_->scrollTo(index);
}

QString ByteView::statusText() const { return status_->text(); }

QString ByteView::cellText(int r) const
{
    return model_->data(model_->index(r / kColumns, r % kColumns), Qt::DisplayRole).toString();
}

bool ByteView::highlighted(int r) const { return model_->changed(r); }

} // namespace valgard
