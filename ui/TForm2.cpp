/*
 * Builds the picker dialog: eight hidden two-column lists filled from the name pools and the
 * catalogues, a pool chooser, an id field, a count field and a random-draw button, of which
 * setMode shows only what the mode uses. In name mode the chooser switches among the first four
 * lists, and a click or a random draw stores a pool code in chosenName_. In the other modes a
 * click on an entry writes its id into the id field, and an id typed there selects the matching
 * entry of the shown list. The syncing_ flag stops these two directions from feeding each other.
 * ExEdit1Change selects only in a list that is shown, so a preset's selection follows only once
 * setMode has run.
 */
#include "ui/TForm2.h"

#include "ui/Controls.h"
#include "ui/TExEdit.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <chrono>
#include <string_view>

using valgard::NamePool;
using valgard::PickerMode;

namespace {

// Lists 1..4 are the name pools, 5 the fixed characters, 6 classes, 7 items, 8 tarot cards.
constexpr int FixedList = 4;
constexpr int ClassList = 5;
constexpr int ItemList = 6;
constexpr int TarotList = 7;
// Indexed by list number 0..3; the chooser's four entries are in the same order, so its current
// index picks both the shown list and the pool used for the code.
constexpr NamePool Pools[] = {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed};

// Builds the texts of one list by calling textAt for each index below count; reserving first
// avoids growing the list once per entry.
template <typename TextAt>
QStringList listTexts(std::size_t count, TextAt textAt)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(count));
    for (std::size_t j = 0; j < count; ++j)
        texts << valgard::qtText(textAt(j));
    return texts;
}

// Lists below FixedList take their texts from the pool of that number; the default case serves
// TarotList and any number above ItemList.
QStringList listTexts(int list)
{
    if (list < FixedList) {
        const NamePool pool = Pools[list];
        return listTexts(valgard::PoolSize(pool), [pool](std::size_t j) { return valgard::PoolText(pool, j); });
    }
    switch (list) {
    case FixedList: return listTexts(valgard::FixedCharaCount, valgard::FixedCharaText);
    case ClassList: return listTexts(valgard::ClassListSize, valgard::ClassListText);
    case ItemList: return listTexts(valgard::ItemListSize, valgard::ItemListText);
    default: return listTexts(valgard::TarotListSize, valgard::TarotListText);
    }
}

// A list of two columns: entries run down the first column and on into the
// second, and the list scrolls sideways by whole columns.
QListWidget* makeList(QWidget* parent, int list, const QRect& geometry)
{
    // The object name is numbered from 1, so list 0 is "ListBox1" and list 7 is "ListBox8".
    auto* box = new QListWidget(parent);
    box->setObjectName(QStringLiteral("ListBox%1").arg(list + 1));
    box->setGeometry(geometry);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    box->setFlow(QListView::TopToBottom);
    box->setWrapping(true);
    box->setResizeMode(QListView::Adjust);
    box->setUniformItemSizes(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTextElideMode(Qt::ElideRight);
    // Two columns share the width inside the frame: with a width of 233 and a frame of 1, each
    // column is (233 - 2) / 2 = 115 pixels.
    const int columnWidth = (geometry.width() - 2 * box->frameWidth()) / 2;
    box->setGridSize(QSize(columnWidth, box->fontMetrics().height() + 1));
    box->addItems(listTexts(list));
    // Every list starts hidden; setMode or the chooser shows the one in use.
    box->hide();
    return box;
}

// The id and count fields: not tab stops.
TExEdit* makeField(QWidget* parent, const char* name, bool hex, const QRect& geometry)
{
    // The id field shows hexadecimal and the count field decimal, as the callers pass.
    auto* field = valgard::makeNumberField(parent, name, 255, geometry);
    field->setAsHex(hex);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

} // namespace

// chosenName_ starts at NoNameCode and changes only on a click or a draw in a pool list; the
// generator is seeded from the clock, so each dialog draws differently.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      chosenName_(valgard::NoNameCode),
      random_(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(249, 277);

    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    comboBox1_->setGeometry(8, 8, 233, 22);
    comboBox1_->addItems({QStringLiteral("男性名"), QStringLiteral("女性名"), QStringLiteral("魔物名"),
                          QStringLiteral("固定キャラクタ名")});
    comboBox1_->hide();

    // Both a selection change and a click call ListBoxClick, so one click can run it twice; it
    // writes the same value both times, so this is harmless.
    for (int list = 0; list < 8; ++list) {
        // The name pools sit below the pool chooser; the other lists use the full height.
        const QRect geometry = list < FixedList ? QRect(8, 36, 233, 172) : QRect(8, 8, 233, 200);
        lists_[list] = makeList(this, list, geometry);
        QListWidget* box = lists_[list];
        // A selection change covers keyboard moves; a click on the entry that
        // is already selected changes no selection but must count as well.
        connect(box, &QListWidget::itemSelectionChanged, this, [this, list] { ListBoxClick(list); });
        connect(box, &QListWidget::itemClicked, this, [this, list] { ListBoxClick(list); });
        connect(box, &QListWidget::itemDoubleClicked, this, [this, list] { ListBoxDblClick(list); });
    }

    button3_ = valgard::makeButton(this, "Button3", QStringLiteral("ランダム"), QRect(8, 216, 73, 25));
    button3_->hide();
    label1_ = valgard::makeControl<QLabel>(this, "Label1", QStringLiteral("種類"), QRect(8, 220, 30, 17));
    exEdit1_ = makeField(this, "ExEdit1", true, QRect(40, 218, 41, 21));
    auto* button1 = valgard::makeButton(this, "Button1", QStringLiteral("キャンセル"), QRect(88, 216, 73, 25));
    auto* button2 = valgard::makeButton(this, "Button2", QStringLiteral("OK"), QRect(168, 216, 73, 25));
    // Enter anywhere in the picker confirms; Escape cancels (QDialog's own).
    button2->setDefault(true);
    label2_ = valgard::makeControl<QLabel>(this, "Label2", QStringLiteral("個数"), QRect(8, 250, 30, 17));
    exEdit2_ = makeField(this, "ExEdit2", false, QRect(40, 248, 41, 21));
    label2_->hide();
    exEdit2_->hide();

    connect(comboBox1_, &QComboBox::currentIndexChanged, this, &TForm2::ComboBox1Change);
    connect(exEdit1_, &TExEdit::changed, this, &TForm2::ExEdit1Change);
    connect(exEdit2_, &TExEdit::doubleClicked, this, &TForm2::ExEdit2DblClick);
    connect(button3_, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(button2, &QPushButton::clicked, this, &QDialog::accept);
}

// All lists are hidden first, so the list of the previous mode never stays on screen beside the
// new one.
void TForm2::setMode(PickerMode mode)
{
    mode_ = mode;
    for (QListWidget* box : lists_)
        box->hide();
    const bool name = mode == PickerMode::Name;
    // The id field is shown for class, equipment, tarot and item modes; the count field only when
    // an item is picked with its count.
    const bool idField = mode != PickerMode::Name && mode != PickerMode::FixedChara;
    const bool countField = mode == PickerMode::ItemWithCount;
    comboBox1_->setVisible(name);
    button3_->setVisible(name);
    label1_->setVisible(idField);
    exEdit1_->setVisible(idField);
    label2_->setVisible(countField);
    exEdit2_->setVisible(countField);
    modeList()->show();
}

void TForm2::presetClass(int classId)
{
    exEdit1_->setValue(classId);
}

void TForm2::presetItem(int itemId, int count)
{
    exEdit1_->setValue(itemId);
    exEdit2_->setValue(count);
}

void TForm2::showEvent(QShowEvent* event)
{
    // The base handler runs first, so the list has its size before it scrolls to the preset row.
    QDialog::showEvent(event);
    // A preset selection was made before the list had its layout.
    const int row = selectedIndex();
    if (row >= 0)
        modeList()->scrollToItem(modeList()->item(row));
}

// In name mode the list follows the chooser; the final return only serves a mode value outside the
// enumeration.
QListWidget* TForm2::modeList() const
{
    switch (mode_) {
    case PickerMode::Name: return lists_[comboBox1_->currentIndex()];
    case PickerMode::FixedChara: return lists_[FixedList];
    case PickerMode::Class: return lists_[ClassList];
    case PickerMode::Equipment:
    case PickerMode::ItemWithCount: return lists_[ItemList];
    case PickerMode::Tarot: return lists_[TarotList];
    }
    return lists_[0];
}

// Reads the selection, not the current row, so a list with no selection gives -1.
int TForm2::selectedIndex() const
{
    const QListWidget* box = modeList();
    const QList<QListWidgetItem*> selected = box->selectedItems();
    return selected.isEmpty() ? -1 : box->row(selected.first());
}

QString TForm2::selectedText() const
{
    const int row = selectedIndex();
    return row < 0 ? QString() : modeList()->item(row)->text();
}

int TForm2::idValue() const { return exEdit1_->value(); }
int TForm2::countValue() const { return exEdit2_->value(); }
QString TForm2::countText() const { return exEdit2_->text(); }

// Shows the pool list with the chooser's index and hides the other three; the fixed-character list
// and the rest are untouched.
void TForm2::ComboBox1Change(int index)
{
    // The chosen name is kept: it changes only when a name is clicked or drawn.
    for (int list = 0; list < FixedList; ++list)
        lists_[list]->setVisible(list == index);
}

void TForm2::ListBoxClick(int list)
{
    // Selections made by selectRow arrive here while syncing_ is set and are ignored, so they are
    // not written back to the id field.
    if (syncing_)
        return;
    QListWidget* box = lists_[list];
    const QList<QListWidgetItem*> selected = box->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = box->row(selected.first());
    if (list < FixedList) {
        chosenName_ = valgard::PoolCode(Pools[list], static_cast<std::uint32_t>(row));
        return;
    }
    // Rows map to ids by list: a fixed character adds FirstFixedCharaId, a class adds 1 (row 2
    // gives id 3), and items and tarot cards use the row itself.
    const int id = list == FixedList ? row + valgard::FirstFixedCharaId : list == ClassList ? row + 1 : row;
    // With syncing_ set, the changed signal from the id field does not reselect the row just
    // clicked.
    syncing_ = true;
    exEdit1_->setValue(id);
    syncing_ = false;
}

void TForm2::ListBoxDblClick(int list)
{
    // The click is handled first, so the id or name is stored before the dialog closes with OK.
    ListBoxClick(list);
    if (dblClickCloses_)
        accept();
}

void TForm2::ExEdit1Change()
{
    if (syncing_)
        return;
    const int value = exEdit1_->value();
    // The first of the class, item and tarot lists that is not hidden takes the value; for a
    // class, id 3 selects row 2.
    for (const int list : {ClassList, ItemList, TarotList}) {
        if (lists_[list]->isHidden())
            continue;
        selectRow(lists_[list], list == ClassList ? value - 1 : value);
        return;
    }
}

// An id with no entry, such as class id 0 giving row -1, clears the selection instead of leaving
// the previous entry selected.
void TForm2::selectRow(QListWidget* box, int row)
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

void TForm2::ExEdit2DblClick()
{
    const int count = exEdit2_->value();
    // Double-clicks toggle between 99 and the count held before: 5 becomes 99 and then 5 again;
    // starting from 99 gives rememberedCount_, which is 0 until a first switch to 99.
    if (count == 99) {
        exEdit2_->setValue(rememberedCount_);
    } else {
        rememberedCount_ = count;
        exEdit2_->setValue(99);
    }
}

void TForm2::Button3Click()
{
    // Only the first three pool lists take part; when the fourth is the one shown, the loop finds
    // nothing and the button does nothing.
    for (int list = 0; list < 3; ++list) {
        QListWidget* box = lists_[list];
        if (box->isHidden())
            continue;
        std::uniform_int_distribution<int> pick(0, box->count() - 1);
        const int row = pick(random_);
        selectRow(box, row);
        // The code is stored here because selectRow's syncing_ makes ListBoxClick ignore the
        // selection it made.
        chosenName_ = valgard::PoolCode(Pools[list], static_cast<std::uint32_t>(row));
        return;
    }
}
