#include "ui/ByteView.h"

#include "model/Checksum.h"
#include "model/SlotDifference.h"
#include "model/SlotFieldMap.h"
#include "ui/Contrast.h"
#include "ui/Controls.h"
#include "ui/FieldText.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"
#include "ui/ShapedText.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtMath>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <span>

namespace valgard {

namespace {

constexpr int kColumns = 16;
constexpr int kBytes = kSlotExtent; // r = 0..2730, the checksum's high byte included
constexpr int kRows = (kBytes + kColumns - 1) / kColumns;

QString Hex(std::size_t v, int digits)
{
    return QStringLiteral("%1").arg(static_cast<qulonglong>(v), digits, 16, QLatin1Char('0')).toUpper();
}

// The highlight of a byte a save would change: the theme's text on its base
// tinted toward amber, as strongly as the text stays readable (a light
// amber under dark text, a dark one under light text).
std::pair<QColor, QColor> HighlightColors(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor amber(255, 176, 0);
    constexpr double kStrongest = 0.6;
    constexpr double kWeakest = 0.2;
    for (double amount = kStrongest; amount >= kWeakest; amount -= 0.05) {
        const QColor background = mixed(base, amber, amount);
        if (contrastRatio(text, background) >= kReadableContrast)
            return {background, text};
    }
    // A theme whose own text hardly reads on its base: the text gives way.
    const QColor background = mixed(base, amber, kWeakest);
    return {background, readableOn(text, background)};
}

// Asks for one line of text through the dialog seam; nothing when cancelled.
std::optional<QString> AskText(QWidget* parent, const char* name, const QString& title, const QString& label,
                               const QString& text)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(ByteView::tr("キャンセル"));
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// The role under which the byte table and the change list give each
// cell's text laid out once (a ShapedText), so that a repaint draws glyphs
// already shaped instead of shaping the text again on every paint.
constexpr int kPreparedTextRole = Qt::UserRole + 1;

// The room the style leaves on each side of an item's text.
int TextMargin(const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

// Draws an item as the style does (background, selection, hover, focus)
// and its text from kPreparedTextRole.
class PreparedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant prepared = index.data(kPreparedTextRole);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = TextMargin(widget);
        const ShapedText text = prepared.value<ShapedText>();
        // A text wider than its cell is drawn by the style, which elides it.
        if (!prepared.isValid() || text.size().width() > option.rect.width() - 2 * margin) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear(); // the style draws everything but the text
        // A selected, focused or hovered cell is drawn by the style; for any
        // other the style would only fill the cell's own background, if it
        // has one (a highlighted byte).
        constexpr auto kMarked = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
        if (opt.state & kMarked)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        else if (opt.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(opt.rect, opt.backgroundBrush);

        const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
        const qreal x = opt.displayAlignment & Qt::AlignHCenter ? area.x() + (area.width() - text.size().width()) / 2
                                                                : area.x();
        const qreal y = area.y() + (area.height() - opt.fontMetrics.height()) / 2.0;
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                         : opt.state & QStyle::State_Active     ? QPalette::Normal
                                                                                : QPalette::Inactive;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                    : QPalette::Text));
        text.draw(*painter, QPointF(x, y));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant prepared = index.data(kPreparedTextRole);
        if (!prepared.isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        const int margin = TextMargin(option.widget);
        const QSizeF size = prepared.value<ShapedText>().size();
        return {qCeil(size.width()) + 2 * margin, std::max(qCeil(size.height()), option.fontMetrics.height()) + 2};
    }
};

// A cell of the change list: its text, shaped for the delegate, and for a
// value the same text as its tooltip (the whole of a value cut off at the
// edge). A new text is one change of the item, so the list repaints the cell
// once.
class ChangeItem : public QTableWidgetItem {
public:
    ChangeItem(const GlyphFont& font, bool tooltip) : font_(font), tooltip_(tooltip)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    QVariant data(int role) const override
    {
        if (role == kPreparedTextRole)
            return QVariant::fromValue(shaped_);
        if (role == Qt::ToolTipRole && tooltip_)
            return text();
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant& value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            shaped_ = ShapedText(value.toString(), font_);
        QTableWidgetItem::setData(role, value);
    }

private:
    const GlyphFont& font_; // the list's, which outlives its items
    bool tooltip_;
    ShapedText shaped_;
};

} // namespace

std::optional<OffsetInput> parseOffset(const QString& text)
{
    // Full-width digits and letters as a Japanese input method types them.
    QString t = text.normalized(QString::NormalizationForm_KC).simplified().toLower();
    OffsetInput input;
    if (t.startsWith(QLatin1Char('r'))) {
        input.slotRelative = true;
        t = t.mid(1).trimmed();
    }
    static const QRegularExpression hexPrefixed(QStringLiteral("^0x([0-9a-f]{1,8})$"));
    static const QRegularExpression hexSuffixed(QStringLiteral("^([0-9a-f]{1,8})h$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,9}$"));
    bool ok = false;
    if (const auto m = hexPrefixed.match(t); m.hasMatch())
        input.value = m.captured(1).toULongLong(&ok, 16);
    else if (const auto h = hexSuffixed.match(t); h.hasMatch())
        input.value = h.captured(1).toULongLong(&ok, 16);
    else if (decimal.match(t).hasMatch())
        input.value = t.toULongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return input;
}

std::optional<std::vector<std::uint8_t>> parseHexBytes(const QString& text)
{
    const QString t = text.normalized(QString::NormalizationForm_KC);
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<std::uint8_t> bytes;
    for (QString token : t.split(separators, Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            token = token.mid(2);
        // One digit is a byte of its own ("A" as 0A); longer runs are pairs.
        if (token.size() > 1 && token.size() % 2 != 0)
            return std::nullopt;
        for (qsizetype i = 0; i < token.size(); i += 2) {
            bool ok = false;
            const uint value = token.mid(i, 2).toUInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

// The bytes of one slot as a table of 16 columns; a cell is highlighted when
// a save would change its byte.
class ByteTableModel : public QAbstractTableModel {
public:
    ByteTableModel(const QFont& font, QObject* parent) : QAbstractTableModel(parent)
    {
        const GlyphFont glyphs(font);
        for (int b = 0; b < 256; ++b) {
            hexStrings_[b] = Hex(static_cast<std::size_t>(b), 2);
            hexTexts_[b] = ShapedText(hexStrings_[b], glyphs);
        }
    }

    // The slot's bytes as a save would write them, and as the file holds
    // them; a cell is highlighted where the two differ.
    void update(SlotIndex slot, std::span<const std::uint8_t> now, std::span<const std::uint8_t> was)
    {
        const bool whole = slot != slot_ || bytes_.size() != now.size();
        repaintedAll_ = whole;
        repaintedBytes_.clear();
        if (whole) {
            slot_ = slot;
            bytes_.assign(now.begin(), now.end());
            file_.assign(was.begin(), was.end());
            // The offsets in the row headers belong to the slot.
            emit headerDataChanged(Qt::Vertical, 0, kRows - 1);
            emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
            return;
        }
        // After an edit only a few cells differ: repaint those alone,
        // going from one byte that differs in either image to the next.
        std::size_t nextByte = NextDifference(now, bytes_, 0);
        std::size_t nextFile = NextDifference(was, file_, 0);
        for (std::size_t r; (r = std::min(nextByte, nextFile)) < now.size();) {
            const bool repaint = now[r] != bytes_[r] || (now[r] != was[r]) != (bytes_[r] != file_[r]);
            bytes_[r] = now[r];
            file_[r] = was[r];
            if (nextByte == r)
                nextByte = NextDifference(now, bytes_, r + 1);
            if (nextFile == r)
                nextFile = NextDifference(was, file_, r + 1);
            if (!repaint)
                continue;
            repaintedBytes_.push_back(static_cast<int>(r));
            const QModelIndex cell = index(static_cast<int>(r) / kColumns, static_cast<int>(r) % kColumns);
            static const QList<int> kRoles{Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole};
            emit dataChanged(cell, cell, kRoles);
        }
    }

    int repainted() const { return repaintedAll_ ? kBytes : static_cast<int>(repaintedBytes_.size()); }
    // Whether the last update repainted any of the bytes first..last.
    bool repaintedWithin(int first, int last) const
    {
        return repaintedAll_
            || std::ranges::any_of(repaintedBytes_, [=](int r) { return r >= first && r <= last; });
    }

    void clear()
    {
        repaintedAll_ = true;
        repaintedBytes_.clear();
        bytes_.clear();
        file_.clear();
        emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
    }

    // The colours of a highlighted cell; every cell is drawn again.
    void setHighlight(const QColor& background, const QColor& text)
    {
        highlightBackground_ = background;
        highlightText_ = text;
        if (!bytes_.empty())
            emit dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool has(int r) const { return r >= 0 && r < static_cast<int>(bytes_.size()); }
    std::uint8_t byte(int r) const { return bytes_[r]; }
    bool changed(int r) const { return has(r) && bytes_[r] != file_[r]; }
    SlotIndex slot() const { return slot_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row() * kColumns + index.column();
        if (!has(r))
            return {};
        switch (role) {
        case Qt::DisplayRole: return hexStrings_[bytes_[r]];
        case kPreparedTextRole: return QVariant::fromValue(hexTexts_[bytes_[r]]);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (changed(r))
                return highlightBackground_;
            return {};
        case Qt::ForegroundRole:
            if (changed(r))
                return highlightText_;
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
    std::vector<std::uint8_t> bytes_; // as a save would write them
    std::vector<std::uint8_t> file_;  // as the file holds them
    bool repaintedAll_ = false;       // the last update repainted every cell
    std::vector<int> repaintedBytes_; // those of an update that was not whole
    QColor highlightBackground_;
    QColor highlightText_;
    std::array<QString, 256> hexStrings_;   // "00" .. "FF"
    std::array<ShapedText, 256> hexTexts_;  // the same, each shaped once
};

ByteView::ByteView(Source source, QWidget* parent) : QWidget(parent, Qt::Window), source_(std::move(source))
{
    setObjectName(QStringLiteral("BinaryView"));
    setWindowTitle(tr("バイナリ表示"));

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("BinaryViewTitle"));
    notice_ = new NoticeLabel(this);
    notice_->setObjectName(QStringLiteral("BinaryViewNotice"));
    notice_->hide();

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    model_ = new ByteTableModel(fixed, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("BinaryViewTable"));
    table_->setAccessibleName(windowTitle());
    table_->setModel(model_);
    table_->setItemDelegate(new PreparedTextDelegate(table_));
    table_->setFont(fixed);
    table_->verticalHeader()->setFont(table_->font());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    addTableAction(tr("移動…"), QKeySequence(Qt::CTRL | Qt::Key_G), &ByteView::goToOffset)
        ->setObjectName(QStringLiteral("BinaryViewGoTo"));
    addTableAction(tr("検索…"), QKeySequence::Find, &ByteView::find)->setObjectName(QStringLiteral("BinaryViewFind"));
    addTableAction(tr("次を検索"), QKeySequence(Qt::Key_F3), &ByteView::findNext)
        ->setObjectName(QStringLiteral("BinaryViewFindNext"));
    addTableAction(tr("コピー"), QKeySequence::Copy, &ByteView::copySelection)
        ->setObjectName(QStringLiteral("BinaryViewCopy"));
    followPalette();
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { describe(current); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("BinaryViewStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* changesTitle = new QLabel(tr("保存で変わる項目"), this);
    changesTitle->setObjectName(QStringLiteral("BinaryViewChangesLabel"));
    // A field and its values a row; the values are a column of their own,
    // so that typing a new value lays out only that cell's text again.
    changes_ = new QTableWidget(0, 2, this);
    changesFont_ = std::make_unique<GlyphFont>(changes_->font());
    changes_->setObjectName(QStringLiteral("BinaryViewChanges"));
    changes_->setItemDelegate(new PreparedTextDelegate(changes_));
    changes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    changes_->setSelectionMode(QAbstractItemView::SingleSelection);
    changes_->setShowGrid(false);
    changes_->setWordWrap(false);
    changes_->horizontalHeader()->hide();
    // The values take the width the fields leave; a value wider than that
    // is elided, whole in its tooltip.
    changes_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    changes_->verticalHeader()->hide();
    changes_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    changes_->verticalHeader()->setDefaultSectionSize(changes_->fontMetrics().height() + 4);
    nameByCaption(changesTitle, changes_);
    connect(changes_, &QTableWidget::currentCellChanged, this, [this](int row) { selectChange(row); });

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
    resize(tableWidth + 360, 520);
}

ByteView::~ByteView() = default;

QAction* ByteView::addTableAction(const QString& text, const QKeySequence& keys, void (ByteView::*slot)())
{
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    // From anywhere in the window, and on the table's context menu.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    table_->addAction(action);
    return action;
}

void ByteView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void ByteView::followPalette()
{
    // The window's palette: it reaches the table only after this event.
    const auto [background, text] = HighlightColors(palette());
    model_->setHighlight(background, text);
}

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
        titleShows_.reset();
        notice_->hide();
        changes_->setRowCount(0);
        changeOffsets_.clear();
        status_->clear();
        return;
    }
    const SlotIndex s = source_.slot();
    const SaveImage preview = source_.preview();
    const std::size_t base = SaveImage::fileOffset(s, 0);
    const auto now = preview.span().subspan(base, kBytes);
    const auto was = pristine->span().subspan(base, kBytes);
    model_->update(s, now, was);

    const SlotDifference d = CompareSlot(*pristine, preview, s);
    std::vector<std::pair<QString, QString>> rows; // the field, its values
    std::vector<int> offsets;
    for (const auto* list : {&d.fields, &d.unnamed}) {
        for (const FieldChange& c : *list) {
            QString label = fieldLabel(c.field);
            if (!c.field.named())
                label += QStringLiteral(" r %1").arg(c.field.first)
                         + (c.field.width > 1 ? QStringLiteral("..%1").arg(c.field.last()) : QString());
            rows.emplace_back(std::move(label), qtText(c.valuesText(" → ")));
            offsets.push_back(c.field.first);
        }
    }
    showChanges(rows);
    changeOffsets_ = std::move(offsets);

    // Labels are set only when their text changes: a new text lays the
    // window out again.
    auto show = [](QLabel* label, const QString& text) {
        if (label->text() != text)
            label->setText(text);
    };
    if (const std::pair shown(s, rows.size()); titleShows_ != shown) {
        titleShows_ = shown;
        title_->setText(tr("セーブデータ%1  ファイル 0x%2..0x%3  保存で変わる項目: %4")
                            .arg(s.value() + 1)
                            .arg(Hex(base, 4), Hex(base + kBytes - 1, 4))
                            .arg(rows.size()));
    }
    if (!std::ranges::equal(checkedFile_, pristine->span())) {
        checkedFile_.assign(pristine->span().begin(), pristine->span().end());
        wrongChecksums_ = SlotsWithWrongChecksum(*pristine);
    }
    const auto& wrong = wrongChecksums_;
    show(notice_, wrong.empty() ? QString() : tr("スロット%1のチェックサムが一致しません").arg(slotNumbersText(wrong)));
    notice_->setVisible(!wrong.empty());

    // The status line names the byte's field and its value: worded again
    // only when a byte of that field changed.
    if (describedR_ >= 0) {
        const SlotField& f = FieldAt(s, describedR_);
        if (model_->repaintedWithin(f.first, f.last()))
            describe(model_->index(describedR_ / kColumns, describedR_ % kColumns));
    }
}

void ByteView::showChanges(const std::vector<std::pair<QString, QString>>& rows)
{
    // Cells are set in place, and only those whose text changed: a table
    // filled anew is laid out and painted whole, while a changed cell
    // repaints alone.
    const QSignalBlocker block(changes_);
    const int count = static_cast<int>(rows.size());
    bool fieldsChanged = changes_->rowCount() != count;
    changes_->setRowCount(count);
    auto set = [this](int row, int column, const QString& text) {
        QTableWidgetItem* item = changes_->item(row, column);
        if (item && item->text() == text)
            return false;
        if (!item) {
            item = new ChangeItem(*changesFont_, column == 1);
            changes_->setItem(row, column, item);
        }
        item->setText(text);
        return true;
    };
    for (int i = 0; i < count; ++i) {
        fieldsChanged |= set(i, 0, rows[i].first);
        set(i, 1, rows[i].second);
    }
    if (fieldsChanged)
        changes_->resizeColumnToContents(0);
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

void ByteView::selectBytes(int r, int count)
{
    QItemSelection selection;
    const int last = r + count - 1;
    for (int row = r / kColumns; row <= last / kColumns; ++row) {
        const int from = std::max(r, row * kColumns) % kColumns;
        const int to = std::min(last, row * kColumns + kColumns - 1) % kColumns;
        selection.select(model_->index(row, from), model_->index(row, to));
    }
    const QModelIndex first = model_->index(r / kColumns, r % kColumns);
    table_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    table_->scrollTo(first, QAbstractItemView::PositionAtCenter);
    describe(first);
    table_->setFocus();
}

void ByteView::goToOffset()
{
    if (!model_->has(0))
        return;
    const auto answer = AskText(this, "GoToOffsetDialog", tr("移動"),
                                tr("ファイルの位置 (0x1A0、1A0h、416) か、\nr に続けてスロット内の位置 (r 0x1A0):"),
                                QString());
    if (!answer || answer->trimmed().isEmpty())
        return;
    const auto input = parseOffset(*answer);
    if (!input) {
        Prompt::warning(this, tr("「%1」は位置として読めません。0x1A0、1A0h、416、r 0x1A0 のように書いてください。")
                                  .arg(answer->trimmed()));
        return;
    }
    const SlotIndex s = model_->slot();
    const std::size_t base = SaveImage::fileOffset(s, 0);
    std::size_t r = input->value;
    if (input->slotRelative) {
        if (r >= static_cast<std::size_t>(kBytes)) {
            Prompt::warning(this, tr("スロット内の位置は r 0..%1 (0x%2) です。").arg(kBytes - 1).arg(Hex(kBytes - 1, 3)));
            return;
        }
    } else {
        if (input->value >= kImageSize) {
            Prompt::warning(this, tr("ファイルの位置は 0..%1 (0x%2) です。").arg(kImageSize - 1).arg(Hex(kImageSize - 1, 4)));
            return;
        }
        if (input->value < base || input->value >= base + kBytes) {
            Prompt::warning(this, tr("ファイルの位置 0x%1 は表示中のセーブデータ%2 (0x%3..0x%4) の外にあります。")
                                      .arg(Hex(input->value, 4))
                                      .arg(s.value() + 1)
                                      .arg(Hex(base, 4), Hex(base + kBytes - 1, 4)));
            return;
        }
        r = input->value - base;
    }
    selectBytes(static_cast<int>(r), 1);
}

void ByteView::find()
{
    if (!model_->has(0))
        return;
    const auto answer = AskText(this, "FindBytesDialog", tr("検索"), tr("探すバイト列 (16進数、例: 3F 00 1A):"),
                                patternText_);
    if (!answer || answer->trimmed().isEmpty())
        return;
    const auto bytes = parseHexBytes(*answer);
    if (!bytes) {
        Prompt::warning(this,
                        tr("「%1」はバイト列として読めません。3F 00 1A のように16進数で書いてください。").arg(answer->trimmed()));
        return;
    }
    pattern_ = *bytes;
    patternText_ = answer->trimmed();
    // A new search looks at the current byte too; the next one starts after it.
    const QModelIndex current = table_->currentIndex();
    findFrom(current.isValid() ? current.row() * kColumns + current.column() : 0);
}

void ByteView::findNext()
{
    if (pattern_.empty()) {
        find();
        return;
    }
    if (!model_->has(0))
        return;
    const QModelIndex current = table_->currentIndex();
    findFrom(current.isValid() ? current.row() * kColumns + current.column() + 1 : 0);
}

void ByteView::findFrom(int start)
{
    const auto& bytes = model_->bytes();
    start = std::clamp(start, 0, static_cast<int>(bytes.size()));
    auto at = std::search(bytes.begin() + start, bytes.end(), pattern_.begin(), pattern_.end());
    bool wrapped = false;
    if (at == bytes.end()) {
        at = std::search(bytes.begin(), bytes.end(), pattern_.begin(), pattern_.end());
        wrapped = true;
    }
    if (at == bytes.end()) {
        Prompt::warning(this, tr("「%1」はセーブデータ%2に見つかりません。").arg(patternText_, QString::number(model_->slot().value() + 1)));
        return;
    }
    selectBytes(static_cast<int>(at - bytes.begin()), static_cast<int>(pattern_.size()));
    if (wrapped)
        status_->setText(status_->text() + tr("  (最後まで検索したので先頭から続けました)"));
}

QString ByteView::selectionText() const
{
    // The selected cells in file order, a line for each row of the table.
    std::vector<int> offsets;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        const int r = index.row() * kColumns + index.column();
        if (model_->has(r))
            offsets.push_back(r);
    }
    std::sort(offsets.begin(), offsets.end());
    QStringList lines;
    int lineRow = -1;
    for (int r : offsets) {
        if (r / kColumns != lineRow) {
            lines << QString();
            lineRow = r / kColumns;
        } else {
            lines.back() += QLatin1Char(' ');
        }
        lines.back() += Hex(model_->byte(r), 2);
    }
    return lines.join(QLatin1Char('\n'));
}

void ByteView::copySelection()
{
    const QString text = selectionText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString ByteView::statusText() const { return status_->text(); }

QString ByteView::cellText(int r) const
{
    return model_->data(model_->index(r / kColumns, r % kColumns), Qt::DisplayRole).toString();
}

bool ByteView::highlighted(int r) const { return model_->changed(r); }

} // namespace valgard
