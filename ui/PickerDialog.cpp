#include "ui/PickerDialog.h"

#include "ui/Controls.h"
#include "ui/NumberField.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"
#include "vocab/SearchFold.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace valgard {

namespace {

// Lists 1..4 are the name pools, 5 the fixed characters, 6 classes, 7 items, 8 tarot cards.
constexpr int FixedList = 4;
constexpr int ClassList = 5;
constexpr int ItemList = 6;
constexpr int TarotList = 7;
constexpr NamePool Pools[] = {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed};
// The filter field's row: above the lists, below the pool chooser in name mode.
constexpr int FilterRow = 28;
constexpr QRect PoolListGeometry(8, 36 + FilterRow, 233, 172);
constexpr QRect ListGeometry(8, 8 + FilterRow, 233, 200);

template <typename TextAt>
QStringList listTexts(std::size_t count, TextAt textAt)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(count));
    for (std::size_t j = 0; j < count; ++j)
        texts << qtText(textAt(j));
    return texts;
}

QStringList listTexts(int list)
{
    if (list < FixedList) {
        const NamePool pool = Pools[list];
        return listTexts(PoolSize(pool), [pool](std::size_t j) { return PoolText(pool, j); });
    }
    switch (list) {
    case FixedList: return listTexts(FixedCharaCount, FixedCharaText);
    case ClassList: return listTexts(ClassListSize, ClassListText);
    case ItemList: return listTexts(ItemListSize, ItemListText);
    default: return listTexts(TarotListSize, TarotListText);
    }
}

// A list of two columns: entries run down the first column and on into the
// second, and the list scrolls sideways by whole columns.
QListWidget* makeList(QWidget* parent, int list, const QRect& geometry)
{
    auto* box = new QListWidget(parent);
    box->setObjectName(QStringLiteral("ListBox%1").arg(list + 1));
    box->setGeometry(geometry);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    box->setResizeMode(QListView::Adjust);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list that fits in its two columns needs no scroll bar.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setTextElideMode(Qt::ElideRight);
    box->addItems(listTexts(list));
    const int columnWidth = (geometry.width() - 2 * box->frameWidth()) / 2;
    valgard::setListCells(box, QSize(columnWidth, box->fontMetrics().height() + 1));
    box->hide();
    return box;
}

NumberField* makeField(QWidget* parent, const char* name, bool hex, const QRect& geometry)
{
    auto* field = makeNumberField(parent, name, 255, geometry);
    field->setAsHex(hex);
    return field;
}

} // namespace

PickerDialog::PickerDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      chosenName_(NoNameCode),
      random_(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(249, 277 + FilterRow);

    poolChoice_ = new QComboBox(this);
    poolChoice_->setObjectName(QStringLiteral("ComboBox1"));
    poolChoice_->setGeometry(8, 8, 233, 22);
    poolChoice_->addItems({tr("男性名"), tr("女性名"), tr("魔物名"),
                          tr("固定キャラクタ名")});
    poolChoice_->hide();

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("PickerFilter"));
    filter_->setPlaceholderText(tr("絞り込み"));
    filter_->setAccessibleName(tr("絞り込み"));
    addClearButton(filter_, QStringLiteral("PickerFilterClear"));
    filter_->setGeometry(8, 8, 233, 22);
    filter_->installEventFilter(this);

    // What a screen reader calls each list: a pool by its name, the others by their catalogue.
    const QString listNames[] = {poolChoice_->itemText(0), poolChoice_->itemText(1), poolChoice_->itemText(2),
                                 poolChoice_->itemText(3), tr("固定キャラクタ"), tr("クラス"), tr("アイテム"),
                                 tr("タロットカード")};
    for (int list = 0; list < 8; ++list) {
        // The name pools sit below the pool chooser; the other lists use the full height.
        const QRect geometry = list < FixedList ? PoolListGeometry : ListGeometry;
        lists_[list] = makeList(this, list, geometry);
        QListWidget* box = lists_[list];
        box->setAccessibleName(listNames[list]);
        // A selection change covers keyboard moves; a click on the entry that
        // is already selected changes no selection but must count as well.
        connect(box, &QListWidget::itemSelectionChanged, this, [this, list] { onListClicked(list); });
        connect(box, &QListWidget::itemClicked, this, [this, list] { onListClicked(list); });
        connect(box, &QListWidget::itemDoubleClicked, this, [this, list] { onListDoubleClicked(list); });
    }

    randomButton_ = valgard::makeButton(this, "Button3", tr("ランダム"), QRect(8, 216 + FilterRow, 73, 25));
    randomButton_->hide();
    idCaption_ = valgard::makeControl<QLabel>(this, "Label1", tr("種類"), QRect(8, 220 + FilterRow, 30, 17));
    idField_ = makeField(this, "ExEdit1", true, QRect(40, 218 + FilterRow, 41, 21));
    auto* button1 = valgard::makeButton(this, "Button1", tr("キャンセル"), QRect(88, 216 + FilterRow, 73, 25));
    auto* button2 = valgard::makeButton(this, "Button2", QStringLiteral("OK"), QRect(168, 216 + FilterRow, 73, 25));
    // Enter anywhere in the picker confirms; Escape cancels (QDialog's own).
    button2->setDefault(true);
    countCaption_ = valgard::makeControl<QLabel>(this, "Label2", tr("個数"), QRect(8, 250 + FilterRow, 30, 17));
    countField_ = makeField(this, "ExEdit2", false, QRect(40, 248 + FilterRow, 41, 21));
    countCaption_->hide();
    countField_->hide();
    valgard::nameByCaption(idCaption_, idField_);
    valgard::nameByCaption(countCaption_, countField_);
    // Tab: the pool, the filter, the list, then the fields below it, then the buttons.
    setTabOrder(poolChoice_, filter_);
    QWidget* previous = filter_;
    for (QListWidget* box : lists_) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, idField_);
    setTabOrder(idField_, countField_);
    setTabOrder(countField_, button1);
    setTabOrder(button1, button2);

    connect(poolChoice_, &QComboBox::currentIndexChanged, this, &PickerDialog::onPoolChanged);
    connect(filter_, &QLineEdit::textChanged, this, &PickerDialog::applyFilter);
    connect(idField_, &NumberField::changed, this, &PickerDialog::onIdChanged);
    connect(countField_, &NumberField::doubleClicked, this, &PickerDialog::presetCount);
    connect(randomButton_, &QPushButton::clicked, this, &PickerDialog::drawRandomName);
    connect(button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(button2, &QPushButton::clicked, this, &QDialog::accept);
}

void PickerDialog::setMode(PickerMode mode)
{
    mode_ = mode;
    for (QListWidget* box : lists_)
        box->hide();
    const bool name = mode == PickerMode::Name;
    const bool idField = mode != PickerMode::Name && mode != PickerMode::FixedChara;
    const bool countField = mode == PickerMode::ItemWithCount;
    poolChoice_->setVisible(name);
    randomButton_->setVisible(name);
    idCaption_->setVisible(idField);
    idField_->setVisible(idField);
    countCaption_->setVisible(countField);
    countField_->setVisible(countField);
    filter_->move(8, name ? 36 : 8);
    modeList()->show();
}

// The selection is set here, not left to the id field's change notice:
// a value the field already shows (0 at creation) sends none.
void PickerDialog::presetClass(int classId)
{
    idField_->setValue(classId);
    selectRow(lists_[ClassList], classId - 1);
}

void PickerDialog::presetItem(int itemId, int count)
{
    idField_->setValue(itemId);
    selectRow(lists_[ItemList], itemId);
    countField_->setValue(count);
}

void PickerDialog::presetEquipment(int itemId)
{
    idField_->setValue(itemId);
    selectRow(lists_[ItemList], itemId);
}

void PickerDialog::presetTarot(int card)
{
    const int row = card >= 0 && card < lists_[TarotList]->count() - 1 ? card : lists_[TarotList]->count() - 1;
    idField_->setValue(row);
    selectRow(lists_[TarotList], row);
}

void PickerDialog::presetFixedCharacter(int kind)
{
    selectRow(lists_[FixedList], kind - FirstFixedCharaId);
}

void PickerDialog::presetName(std::uint16_t code)
{
    for (int list = 0; list < FixedList; ++list) {
        const NamePool pool = Pools[list];
        for (std::size_t j = 0; j < PoolSize(pool); ++j) {
            if (PoolCode(pool, static_cast<std::uint32_t>(j)) != code)
                continue;
            poolChoice_->setCurrentIndex(list);
            selectRow(lists_[list], static_cast<int>(j));
            chosenName_ = code;
            return;
        }
    }
}

void PickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A preset selection was made before the list had its layout.
    const int row = selectedIndex();
    if (row >= 0)
        modeList()->scrollToItem(modeList()->item(row));
}

QListWidget* PickerDialog::modeList() const
{
    switch (mode_) {
    case PickerMode::Name: return lists_[poolChoice_->currentIndex()];
    case PickerMode::FixedChara: return lists_[FixedList];
    case PickerMode::Class: return lists_[ClassList];
    case PickerMode::Equipment:
    case PickerMode::ItemWithCount: return lists_[ItemList];
    case PickerMode::Tarot: return lists_[TarotList];
    }
    return lists_[0];
}

int PickerDialog::selectedIndex() const
{
    const QListWidget* box = modeList();
    const QList<QListWidgetItem*> selected = box->selectedItems();
    return selected.isEmpty() ? -1 : box->row(selected.first());
}

QString PickerDialog::selectedText() const
{
    const int row = selectedIndex();
    return row < 0 ? QString() : modeList()->item(row)->text();
}

int PickerDialog::idValue() const { return idField_->value(); }
int PickerDialog::countValue() const { return countField_->value(); }
QString PickerDialog::countText() const { return countField_->text(); }

bool PickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != filter_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && !filter_->text().isEmpty()) {
        filter_->clear();
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
        modeList()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PickerDialog::applyFilter()
{
    const std::string query = filter_->text().toStdString();
    for (QListWidget* box : lists_)
        for (int row = 0; row < box->count(); ++row)
            box->item(row)->setHidden(!MatchesSearch(box->item(row)->text().toStdString(), query));
    // The choice is always one the user can see: a selection the filter
    // hides is dropped, and with a filter typed the first entry listed is
    // taken, so that Enter picks it.
    QListWidget* box = modeList();
    const int list = static_cast<int>(std::find(lists_.begin(), lists_.end(), box) - lists_.begin());
    const QList<QListWidgetItem*> selected = box->selectedItems();
    if (!selected.isEmpty() && !selected.first()->isHidden())
        return;
    if (!selected.isEmpty())
        selectRow(box, -1);
    for (int row = 0; !query.empty() && row < box->count(); ++row) {
        if (box->item(row)->isHidden())
            continue;
        selectRow(box, row);
        onListClicked(list);
        return;
    }
    // Nothing listed: the id field names no entry. A name clicked stays
    // chosen; a filter only hid it.
    if (!selected.isEmpty())
        showNoEntryId(list);
}

void PickerDialog::showNoEntryId(int list)
{
    // A value without an entry (0 before the classes, 255 past every other
    // list), so that the field never names an entry that is not selected.
    if (list >= FixedList) // the name lists have no id field
        showId(list == ClassList ? 0 : 255);
}

void PickerDialog::showId(int id)
{
    // Shown, not typed: the field's change selects nothing.
    syncing_ = true;
    idField_->setValue(id);
    syncing_ = false;
}

void PickerDialog::onPoolChanged(int index)
{
    // The chosen name is kept: it changes only when a name is clicked or drawn.
    for (int list = 0; list < FixedList; ++list)
        lists_[list]->setVisible(list == index);
}

void PickerDialog::onListClicked(int list)
{
    if (syncing_)
        return;
    QListWidget* box = lists_[list];
    const QList<QListWidgetItem*> selected = box->selectedItems();
    if (selected.isEmpty()) {
        // The name shown taken away (Ctrl+click): no name, as an empty
        // selection always meant.
        if (list < FixedList && list == poolChoice_->currentIndex())
            chosenName_ = NoNameCode;
        showNoEntryId(list);
        return;
    }
    const int row = box->row(selected.first());
    if (list < FixedList) {
        chosenName_ = PoolCode(Pools[list], static_cast<std::uint32_t>(row));
        return;
    }
    showId(list == FixedList ? row + FirstFixedCharaId : list == ClassList ? row + 1 : row);
}

void PickerDialog::onListDoubleClicked(int list)
{
    onListClicked(list);
    if (dblClickCloses_)
        accept();
}

void PickerDialog::onIdChanged()
{
    if (syncing_)
        return;
    const int value = idField_->value();
    for (const int list : {ClassList, ItemList, TarotList}) {
        if (lists_[list]->isHidden())
            continue;
        selectRow(lists_[list], list == ClassList ? value - 1 : value);
        return;
    }
}

void PickerDialog::selectRow(QListWidget* box, int row)
{
    syncing_ = true;
    if (row >= 0 && row < box->count()) {
        box->setCurrentRow(row);
        box->scrollToItem(box->item(row));
    } else {
        box->setCurrentRow(-1);
        box->clearSelection();
    }
    syncing_ = false;
}

void PickerDialog::presetCount()
{
    const int count = countField_->value();
    if (count == 99) {
        countField_->setValue(rememberedCount_);
    } else {
        rememberedCount_ = count;
        countField_->setValue(99);
    }
}

void PickerDialog::drawRandomName()
{
    for (int list = 0; list < 3; ++list) {
        QListWidget* box = lists_[list];
        if (box->isHidden())
            continue;
        // Drawn from the entries listed: with a filter typed, a name the
        // user cannot see is never chosen.
        std::vector<int> listed;
        for (int row = 0; row < box->count(); ++row)
            if (!box->item(row)->isHidden())
                listed.push_back(row);
        if (listed.empty())
            return;
        std::uniform_int_distribution<std::size_t> pick(0, listed.size() - 1);
        const int row = listed[pick(random_)];
        selectRow(box, row);
        chosenName_ = PoolCode(Pools[list], static_cast<std::uint32_t>(row));
        return;
    }
}

} // namespace valgard
