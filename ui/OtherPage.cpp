/*
 * Builds the miscellaneous page of the main window and moves its values between the controls and
 * the selected slot of the session's working image. The page holds funds, elapsed days, chaos
 * frame, the inventory grid, the opinion leader's name and sex, cleared stages and the tarot hand.
 * Decode steps fill the controls from the image. Commit steps write back the four values kept in
 * controls: funds, days, chaos frame and sex. The grid, tarot list, name and stage dialogs write
 * into the image as soon as they are confirmed, then update only their own control. Every read and
 * write uses the slot that form_.session() has selected when the step runs.
 */
#include "ui/OtherPage.h"

#include "model/Campaign.h"
#include "model/Messages.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/TExEdit.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"
#include "ui/TForm4.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/VocabTexts.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <string_view>

namespace valgard {

namespace {

// A count of 0 shows as blank, so an empty row and an item held zero times look the same.
QString countText(std::uint8_t count) { return count == 0 ? QString() : QString::number(count); }

// Page layout, in the page's coordinates. The bottom-right corner stays
// free: the main window's "全て戻す" button stands over it.
constexpr int LeftX = 8;
constexpr int LeftWidth = 168;
constexpr int RightX = 184;
constexpr int RightWidth = 163;
// Labels span LeftX to FieldX, 84 pixels wide, and each field ends at 92 + 84 = 176. That is LeftX
// + LeftWidth, so the fields line up with the grid's right edge, and RightX leaves an 8-pixel gap
// after it.
constexpr int FieldX = 92;
constexpr int FieldWidth = 84;
constexpr int FieldHeight = 20;
constexpr int ButtonHeight = 24;
// The grid is 200 pixels tall; the count field and its button sit just below GridBottom.
constexpr int GridTop = 100;
constexpr int GridBottom = 300;

} // namespace

// The page's QObject parent is the form, so it is destroyed with the form. page_ is only
// referenced and receives the widgets. Hints are registered after the controls exist because they
// are keyed by widget pointer.
OtherPage::OtherPage(TForm1& form, QWidget& page) : QObject(&form), form_(form), page_(page)
{
    buildControls();
    registerHints();
}

void OtherPage::buildControls()
{
    QWidget* p = &page_;

    makeControl<QLabel>(p, "Label29", QStringLiteral("総資産"), {LeftX, 10, FieldX - LeftX, 16});
    ExEditEx1 = makeNumberField(p, "ExEditEx1", FundsPreset, {FieldX, 8, FieldWidth, FieldHeight});
    makeControl<QLabel>(p, "Label30", QStringLiteral("経過日数"), {LeftX, 34, FieldX - LeftX, 16});
    ExEditEx2 = makeNumberField(p, "ExEditEx2", DaysPreset, {FieldX, 32, FieldWidth, FieldHeight});
    makeControl<QLabel>(p, "Label31", QStringLiteral("カオスフレーム"), {LeftX, 58, FieldX - LeftX, 16});
    ExEditEx3 = makeNumberField(p, "ExEditEx3", 255, {FieldX, 56, FieldWidth, FieldHeight});

    // The inventory: a header row over 62 entry rows, scrolling vertically.
    makeControl<QLabel>(p, "Label27", QStringLiteral("アイテム"), {LeftX, GridTop - 16, LeftWidth, 16});
    StringGrid1 = new QTableWidget(ItemRows, 2, p);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("種類"), QStringLiteral("個数")});
    StringGrid1->verticalHeader()->hide();
    // Cells are never typed into; an entry changes only through the picker opened by a double
    // click.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setWordWrap(false);
    // Tab leaves the grid instead of walking its cells.
    StringGrid1->setTabKeyNavigation(false);
    // Rows are the font height plus 2, but never under 14 pixels, and stay fixed.
    const int rowHeight = std::max(14, StringGrid1->fontMetrics().height() + 2);
    StringGrid1->verticalHeader()->setMinimumSectionSize(rowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setSectionsClickable(false);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    // Every cell is created here, so showItemRow can call setText on item(row, column) without a
    // null check.
    for (int row = 0; row < ItemRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 1)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(row, column, cell);
        }
    }
    // The count column holds "個数" and three digits; the item column takes the rest.
    const int frame = 2 * StringGrid1->frameWidth();
    // The vertical scroll bar is always on, so subtracting its width keeps the columns fitting
    // whatever the scroll position.
    const int scrollBar = StringGrid1->verticalScrollBar()->sizeHint().width();
    const int countWidth = std::max(28, StringGrid1->horizontalHeader()->sectionSizeHint(1));
    StringGrid1->setColumnWidth(1, countWidth);
    // The item column takes what is left. For example, frame 2, scroll bar 16 and count 28 leave
    // 168 - 2 - 16 - 28 = 122 pixels.
    StringGrid1->setColumnWidth(0, LeftWidth - frame - scrollBar - countWidth);
    StringGrid1->setGeometry(LeftX, GridTop, LeftWidth, GridBottom - GridTop);

    // Holds the count that ButtonEx3 applies to every held item.
    ExEditEx4 = makeNumberField(p, "ExEditEx4", 255, {LeftX, GridBottom + 6, 44, FieldHeight});
    makeControl<QLabel>(p, "Label32", QStringLiteral("個"), {LeftX + 48, GridBottom + 8, 16, 16});
    ButtonEx3 = makeButton(p, "ButtonEx3", QStringLiteral("全て"), {LeftX + 68, GridBottom + 4, 64, ButtonHeight});

    GroupBox2 = makeControl<QGroupBox>(p, "GroupBox2", QStringLiteral("オピニオンリーダー"), {RightX, 2, RightWidth, 78});
    ButtonEx2 = makeButton(GroupBox2, "ButtonEx2", QStringLiteral("名前"), {8, 20, 48, ButtonHeight});
    Label33 = makeControl<QLabel>(GroupBox2, "Label33", qtText(BlankText), {62, 24, RightWidth - 68, 16});
    makeControl<QLabel>(GroupBox2, "Label34", QStringLiteral("性別"), {8, 52, 32, 16});
    // Both radio buttons share GroupBox2 as their parent, so Qt makes them exclusive and exactly
    // one stays checked once decodeSex has run.
    RadioButton11 = makeControl<QRadioButton>(GroupBox2, "RadioButton11", qtText(msg::kMale), {44, 50, 56, 20});
    RadioButton12 = makeControl<QRadioButton>(GroupBox2, "RadioButton12", qtText(msg::kFemale), {102, 50, 56, 20});

    ButtonEx1 = makeButton(p, "ButtonEx1", QStringLiteral("クリアステージ"), {RightX, 86, RightWidth, ButtonHeight});
    Button2 = makeButton(p, "Button2", QStringLiteral("強くてニューゲーム"), {RightX, 114, RightWidth, ButtonHeight});

    // The tarot hand: 14 places in two columns of seven, place i in row i.
    makeControl<QLabel>(p, "Label28", QStringLiteral("タロットカード"), {RightX, 146, RightWidth, 16});
    // Items flow top to bottom and wrap into a second column, which puts place i at row i of the
    // first column, then of the second.
    ListBoxEx1 = new QListWidget(p);
    ListBoxEx1->setObjectName(QStringLiteral("ListBoxEx1"));
    ListBoxEx1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxEx1->setFlow(QListView::TopToBottom);
    ListBoxEx1->setWrapping(true);
    ListBoxEx1->setUniformItemSizes(true);
    ListBoxEx1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxEx1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int listFrame = 2 * ListBoxEx1->frameWidth();
    const int tarotRowHeight = ListBoxEx1->fontMetrics().height() + 2;
    // Each cell is half the inner width. With a 2-pixel frame that is (163 - 2) / 2 = 80 pixels.
    ListBoxEx1->setGridSize(QSize((RightWidth - listFrame) / 2, tarotRowHeight));
    // A column wraps only when the next row would reach the bottom edge, so
    // the view is one pixel taller than seven rows.
    ListBoxEx1->setGeometry(RightX, 162, RightWidth, TarotRows / 2 * tarotRowHeight + listFrame + 1);
    // The places show blank until decodeTarot runs.
    for (int place = 0; place < TarotRows; ++place)
        ListBoxEx1->addItem(qtText(BlankText));

    // Only double clicks and buttons are connected here. Edits typed into the fields reach the
    // image only through the commit steps.
    connect(ExEditEx1, &TExEdit::doubleClicked, this, &OtherPage::ExEditEx1DblClick);
    connect(ExEditEx2, &TExEdit::doubleClicked, this, &OtherPage::ExEditEx2DblClick);
    connect(ExEditEx3, &TExEdit::doubleClicked, this, &OtherPage::ExEditEx3DblClick);
    connect(ExEditEx4, &TExEdit::doubleClicked, this, &OtherPage::ExEditEx4DblClick);
    connect(ButtonEx1, &QPushButton::clicked, this, &OtherPage::ButtonEx1Click);
    connect(ButtonEx2, &QPushButton::clicked, this, &OtherPage::ButtonEx2Click);
    connect(ButtonEx3, &QPushButton::clicked, this, &OtherPage::ButtonEx3Click);
    connect(Button2, &QPushButton::clicked, this, &OtherPage::Button2Click);
    connect(ListBoxEx1, &QListWidget::itemDoubleClicked, this, &OtherPage::ListBoxEx1DblClick);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &OtherPage::StringGrid1DblClick);
}

void OtherPage::registerHints()
{
    StatusHints& hints = form_.hints();
    hints.setHint(ButtonEx1, QStringLiteral("クリアしているステージを変更"));
    hints.setHint(ButtonEx2, QStringLiteral("オピニオンリーダーの名前を変更"));
    hints.setHint(ButtonEx3, QStringLiteral("所持しているアイテムの個数を下の値に変更"));
    hints.setHint(ListBoxEx1, QStringLiteral("ダブルクリックでタロットカード変更"));
    hints.setHint(StringGrid1, QStringLiteral("ダブルクリックでアイテム変更"));
    hints.setHint(Button2, QStringLiteral("全都市未解放・ラドミルの城以外の全ステージを未クリア"));
    hints.setClearsHint(GroupBox2);
}

// Decode steps: the working image of the selected slot into the controls.

void OtherPage::decodeTarot()
{
    // The hand is indexed by place, 0 to TarotRows - 1, matching the list rows added in
    // buildControls.
    const auto hand = ReadTarotHand(form_.session().WorkingImage(), form_.session().slotIndex());
    for (int place = 0; place < TarotRows; ++place)
        ListBoxEx1->item(place)->setText(qtText(FuncTalot(hand[static_cast<std::size_t>(place)])));
}

void OtherPage::decodeItems()
{
    const auto inventory = ReadInventory(form_.session().WorkingImage(), form_.session().slotIndex());
    for (int row = 0; row < ItemRows; ++row) {
        const InventoryEntry& entry = inventory[static_cast<std::size_t>(row)];
        // FuncItem gives the item's name and countText blanks a zero count.
        showItemRow(row, qtText(FuncItem(entry.item)), countText(entry.count));
    }
}

void OtherPage::decodeLeaderName()
{
    const LeaderNameBytes name = ReadOpinionLeaderName(form_.session().WorkingImage(), form_.session().slotIndex());
    // Decodes NameFieldChars characters of the stored bytes from offset 0 into display text.
    Label33->setText(QString::fromStdString(DecodeGameText(name, 0, NameFieldChars)));
}

void OtherPage::decodeSex()
{
    // Any nonzero stored byte counts as female.
    const bool female = ReadOpinionLeaderSex(form_.session().WorkingImage(), form_.session().slotIndex()) != 0;
    (female ? RadioButton12 : RadioButton11)->setChecked(true);
}

void OtherPage::decodeFunds()
{
    // The 32-bit count is taken as signed; the field clamps it to 0..99,999,999.
    ExEditEx1->setValue(static_cast<std::int32_t>(ReadFunds(form_.session().WorkingImage(), form_.session().slotIndex())));
}

void OtherPage::decodeChaosFrame()
{
    // setValue clamps a stored value outside the field's range, so decoding and then committing
    // stores the clamped value.
    ExEditEx3->setValue(ReadChaosFrame(form_.session().WorkingImage(), form_.session().slotIndex()));
}

void OtherPage::decodeDays()
{
    ExEditEx2->setValue(ReadElapsedDays(form_.session().WorkingImage(), form_.session().slotIndex()));
}

// Commit steps: the fields held in controls back into the image.

void OtherPage::commitSex()
{
    // Writes true exactly when the female button is checked, the reverse of decodeSex's nonzero
    // test.
    WriteOpinionLeaderSex(form_.session().WorkingImage(), form_.session().slotIndex(), !RadioButton11->isChecked());
}

void OtherPage::commitFunds()
{
    // The signed field value is stored as its 32-bit pattern.
    WriteFunds(form_.session().WorkingImage(), form_.session().slotIndex(), static_cast<std::uint32_t>(ExEditEx1->value()));
}

void OtherPage::commitChaosFrame()
{
    WriteChaosFrame(form_.session().WorkingImage(), form_.session().slotIndex(), ExEditEx3->value());
}

void OtherPage::commitDays()
{
    WriteElapsedDays(form_.session().WorkingImage(), form_.session().slotIndex(), ExEditEx2->value());
}

// Cycles a field on double click: image value, preset, 0, then the image value again. With stored
// 500 and preset P, 500 becomes P, P becomes 0 and 0 becomes 500. When stored is 0 or less, the
// cycle is just preset and 0. Any other shown value jumps to the preset.
std::int32_t OtherPage::ValueCycle(std::int32_t shown, std::int32_t preset, std::int32_t stored)
{
    if (shown == 0 && stored > 0)
        return stored;
    return shown != preset ? preset : 0;
}

void OtherPage::ExEditEx1DblClick()
{
    // The stored value comes from the image, not the field, so the cycle returns to the image's
    // value even after the field has been typed over.
    const auto stored = static_cast<std::int32_t>(ReadFunds(form_.session().WorkingImage(), form_.session().slotIndex()));
    ExEditEx1->setValue(ValueCycle(ExEditEx1->value(), FundsPreset, stored));
}

void OtherPage::ExEditEx2DblClick()
{
    const std::int32_t stored = ReadElapsedDays(form_.session().WorkingImage(), form_.session().slotIndex());
    ExEditEx2->setValue(ValueCycle(ExEditEx2->value(), DaysPreset, stored));
}

void OtherPage::ExEditEx3DblClick()
{
    const std::int32_t stored = ReadChaosFrame(form_.session().WorkingImage(), form_.session().slotIndex());
    ExEditEx3->setValue(ValueCycle(ExEditEx3->value(), ChaosFramePreset, stored));
}

void OtherPage::ExEditEx4DblClick()
{
    // A double click fills in 99; at 99 it does nothing.
    if (ExEditEx4->value() != 99)
        ExEditEx4->setValue(99);
}

void OtherPage::ButtonEx3Click()
{
    SaveImage& image = form_.session().WorkingImage();
    const SlotIndex slot = form_.session().slotIndex();
    // The field's value is narrowed to a byte before being written to every entry.
    const auto count = static_cast<std::uint8_t>(ExEditEx4->value());
    SetAllItemCounts(image, slot, count);
    // Rows without an item keep what they show, except after emptying it all.
    for (auto e : InventoryIndex::all()) {
        // Rows are refreshed from the image after the write, so they show what SetAllItemCounts
        // actually stored.
        const InventoryEntry entry = ReadInventoryEntry(image, slot, e);
        if (count == 0 || entry.item != 0)
            showItemRow(e.value(), qtText(FuncItem(entry.item)), countText(entry.count));
    }
}

void OtherPage::ListBoxEx1DblClick()
{
    const QList<QListWidgetItem*> selected = ListBoxEx1->selectedItems();
    // A double click with no place selected does nothing.
    if (selected.isEmpty())
        return;
    const TarotPlace place(ListBoxEx1->row(selected.first()));

    TForm2 picker(&form_);
    picker.setMode(PickerMode::Tarot);
    picker.setWindowTitle(QStringLiteral("タロットカード"));
    // The form's option decides whether a double click in the picker also confirms it.
    picker.setDoubleClickCloses(form_.dblClickOption());
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;

    // The list's last position is "（空白）", the place without a card, and so
    // is a confirmed dialog with nothing selected.
    const int position = picker.selectedIndex();
    // The card is none when tryMake rejects the position, and SetTarotCard receives that optional
    // as is.
    const std::optional<TarotCard> card = TarotCard::tryMake(position);
    SetTarotCard(form_.session().WorkingImage(), form_.session().slotIndex(), place, card);
    // A selected position shows the picker's caption; with nothing selected the place shows the
    // blank text.
    ListBoxEx1->item(place.value())->setText(position >= 0 ? picker.selectedText() : qtText(BlankText));
}

void OtherPage::StringGrid1DblClick()
{
    // currentRow is -1 with no current row, and tryMake then rejects it, as it does any row
    // outside the inventory.
    const auto entry = InventoryIndex::tryMake(StringGrid1->currentRow());
    if (!entry)
        return;
    SaveImage& image = form_.session().WorkingImage();
    const SlotIndex slot = form_.session().slotIndex();
    const InventoryEntry stored = ReadInventoryEntry(image, slot, *entry);

    TForm2 picker(&form_);
    picker.setMode(PickerMode::ItemWithCount);
    // The picker opens on the entry's current item and count.
    picker.presetItem(stored.item, stored.count);
    picker.setDoubleClickCloses(form_.dblClickOption());
    picker.setWindowTitle(QStringLiteral("アイテム"));
    // Unlike the tarot list, confirming with nothing selected leaves the entry unchanged.
    if (Prompt::exec(picker) != QDialog::Accepted || picker.selectedIndex() < 0)
        return;

    // The picker's id and count are each narrowed to a byte.
    SetInventoryEntry(image, slot, *entry, static_cast<std::uint8_t>(picker.idValue()),
                      static_cast<std::uint8_t>(picker.countValue()));
    // The row shows the picker's own texts rather than reading the entry back from the image.
    showItemRow(entry->value(), picker.selectedText(), picker.countText());
}

void OtherPage::ButtonEx2Click()
{
    TForm4 keyboard(&form_);
    if (Prompt::exec(keyboard) != QDialog::Accepted)
        return;
    // Only an accepted dialog writes the keyboard's bytes; any other close leaves the stored name
    // as it was.
    SetOpinionLeaderName(form_.session().WorkingImage(), form_.session().slotIndex(), keyboard.keyboard().bytes());
    Label33->setText(keyboard.displayText());
}

void OtherPage::ButtonEx1Click()
{
    SaveImage& image = form_.session().WorkingImage();
    const SlotIndex slot = form_.session().slotIndex();
    // The dialog starts from the slot's current cleared stages and writes its checked set back
    // only on OK.
    TForm3 stages(ReadClearedStages(image, slot), &form_);
    if (Prompt::exec(stages) != QDialog::Accepted)
        return;
    WriteClearedStages(image, slot, stages.checkedStages());
}

void OtherPage::Button2Click()
{
    // Only the image changes: the days shown stay and the next commit
    // writes them over the zeroed ones.
    NewGamePlus(form_.session().WorkingImage(), form_.session().slotIndex());
    // The change is already made when this message appears; the message only reports it.
    Prompt::information(&form_, QStringLiteral("シナリオ進行状況を初期状態にしました"));
}

// row must be 0 to ItemRows - 1; every cell in that range was created in buildControls.
void OtherPage::showItemRow(int row, const QString& item, const QString& count)
{
    StringGrid1->item(row, 0)->setText(item);
    StringGrid1->item(row, 1)->setText(count);
}

} // namespace valgard
