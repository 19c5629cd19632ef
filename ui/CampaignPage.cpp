#include "ui/CampaignPage.h"

#include "model/Campaign.h"
#include "model/Messages.h"
#include "ui/Controls.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"
#include "ui/PickerDialog.h"
#include "ui/StagesDialog.h"
#include "ui/NameKeyboardDialog.h"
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

QString countText(std::uint8_t count) { return count == 0 ? QString() : QString::number(count); }

// Page layout, in the page's coordinates. The bottom-right corner stays
// free: the main window's "全て戻す" button stands over it.
constexpr int LeftX = 8;
constexpr int LeftWidth = 168;
constexpr int RightX = 184;
constexpr int RightWidth = 163;
constexpr int FieldX = 92;
constexpr int FieldWidth = 84;
constexpr int FieldHeight = 20;
constexpr int ButtonHeight = 24;
constexpr int GridTop = 100;
constexpr int GridBottom = 300;

} // namespace

CampaignPage::CampaignPage(MainWindow& form, QWidget& page) : QObject(&form), form_(form), page_(page)
{
    buildControls();
    registerHints();
}

void CampaignPage::buildControls()
{
    QWidget* p = &page_;

    QLabel* fundsCaption = makeControl<QLabel>(p, "Label29", tr("総資産"), {LeftX, 10, FieldX - LeftX, 16});
    fundsField_ = makeNumberField(p, "ExEditEx1", FundsPreset, {FieldX, 8, FieldWidth, FieldHeight});
    nameByCaption(fundsCaption, fundsField_);
    QLabel* daysCaption = makeControl<QLabel>(p, "Label30", tr("経過日数"), {LeftX, 34, FieldX - LeftX, 16});
    daysField_ = makeNumberField(p, "ExEditEx2", DaysPreset, {FieldX, 32, FieldWidth, FieldHeight});
    nameByCaption(daysCaption, daysField_);
    QLabel* chaosCaption = makeControl<QLabel>(p, "Label31", tr("カオスフレーム"), {LeftX, 58, FieldX - LeftX, 16});
    chaosFrameField_ = makeNumberField(p, "ExEditEx3", 255, {FieldX, 56, FieldWidth, FieldHeight});
    nameByCaption(chaosCaption, chaosFrameField_);

    // The inventory: a header row over 62 entry rows, scrolling vertically.
    QLabel* itemCaption = makeControl<QLabel>(p, "Label27", tr("アイテム"), {LeftX, GridTop - 16, LeftWidth, 16});
    itemGrid_ = new QTableWidget(ItemRows, 2, p);
    itemGrid_->setObjectName(QStringLiteral("StringGrid1"));
    nameByCaption(itemCaption, itemGrid_);
    itemGrid_->setHorizontalHeaderLabels({tr("種類"), tr("個数")});
    itemGrid_->verticalHeader()->hide();
    itemGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    itemGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    itemGrid_->setWordWrap(false);
    itemGrid_->setTabKeyNavigation(false);
    const int rowHeight = std::max(14, itemGrid_->fontMetrics().height() + 2);
    itemGrid_->verticalHeader()->setMinimumSectionSize(rowHeight);
    itemGrid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    itemGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    itemGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    itemGrid_->horizontalHeader()->setSectionsClickable(false);
    itemGrid_->horizontalHeader()->setHighlightSections(false);
    for (int row = 0; row < ItemRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 1)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itemGrid_->setItem(row, column, cell);
        }
    }
    // The count column holds "個数" and three digits; the item column takes the rest.
    const int frame = 2 * itemGrid_->frameWidth();
    const int scrollBar = itemGrid_->verticalScrollBar()->sizeHint().width();
    const int countWidth = std::max(28, itemGrid_->horizontalHeader()->sectionSizeHint(1));
    itemGrid_->setColumnWidth(1, countWidth);
    itemGrid_->setColumnWidth(0, LeftWidth - frame - scrollBar - countWidth);
    itemGrid_->setGeometry(LeftX, GridTop, LeftWidth, GridBottom - GridTop);

    itemCountField_ = makeNumberField(p, "ExEditEx4", 255, {LeftX, GridBottom + 6, 44, FieldHeight});
    itemCountField_->setAccessibleName(tr("個数"));
    makeControl<QLabel>(p, "Label32", tr("個"), {LeftX + 48, GridBottom + 8, 16, 16});
    allCountsButton_ = makeButton(p, "ButtonEx3", tr("全て"), {LeftX + 68, GridBottom + 4, 64, ButtonHeight});

    leaderGroup_ = makeControl<QGroupBox>(p, "GroupBox2", tr("オピニオンリーダー"), {RightX, 2, RightWidth, 78});
    leaderNameButton_ = makeButton(leaderGroup_, "ButtonEx2", tr("名前"), {8, 20, 48, ButtonHeight});
    leaderNameLabel_ = makeControl<QLabel>(leaderGroup_, "Label33", qtText(BlankText), {62, 24, RightWidth - 68, 16});
    makeControl<QLabel>(leaderGroup_, "Label34", tr("性別"), {8, 52, 32, 16});
    maleButton_ = makeControl<QRadioButton>(leaderGroup_, "RadioButton11", messageText(msg::kMale), {44, 50, 56, 20});
    femaleButton_ = makeControl<QRadioButton>(leaderGroup_, "RadioButton12", messageText(msg::kFemale), {102, 50, 56, 20});

    stagesButton_ = makeButton(p, "ButtonEx1", tr("クリアステージ"), {RightX, 86, RightWidth, ButtonHeight});
    newGameButton_ = makeButton(p, "Button2", tr("強くてニューゲーム"), {RightX, 114, RightWidth, ButtonHeight});

    // The tarot hand: 14 places in two columns of seven, place i in row i.
    QLabel* tarotCaption = makeControl<QLabel>(p, "Label28", tr("タロットカード"), {RightX, 146, RightWidth, 16});
    tarotList_ = new QListWidget(p);
    tarotList_->setObjectName(QStringLiteral("ListBoxEx1"));
    nameByCaption(tarotCaption, tarotList_);
    tarotList_->setSelectionMode(QAbstractItemView::SingleSelection);
    tarotList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tarotList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int listFrame = 2 * tarotList_->frameWidth();
    const int tarotRowHeight = tarotList_->fontMetrics().height() + 2;
    // A column wraps only when the next row would reach the bottom edge, so
    // the view is one pixel taller than seven rows.
    tarotList_->setGeometry(RightX, 162, RightWidth, TarotRows / 2 * tarotRowHeight + listFrame + 1);
    for (int place = 0; place < TarotRows; ++place)
        tarotList_->addItem(qtText(BlankText));
    setListCells(tarotList_, QSize((RightWidth - listFrame) / 2, tarotRowHeight));

    connect(fundsField_, &NumberField::doubleClicked, this, &CampaignPage::cycleFunds);
    connect(daysField_, &NumberField::doubleClicked, this, &CampaignPage::cycleDays);
    connect(chaosFrameField_, &NumberField::doubleClicked, this, &CampaignPage::cycleChaosFrame);
    connect(itemCountField_, &NumberField::doubleClicked, this, &CampaignPage::presetItemCount);
    connect(stagesButton_, &QPushButton::clicked, this, &CampaignPage::chooseClearedStages);
    connect(leaderNameButton_, &QPushButton::clicked, this, &CampaignPage::chooseLeaderName);
    connect(allCountsButton_, &QPushButton::clicked, this, &CampaignPage::setAllItemCounts);
    connect(newGameButton_, &QPushButton::clicked, this, &CampaignPage::resetScenario);
    connect(tarotList_, &QListWidget::itemDoubleClicked, this, &CampaignPage::chooseTarotCard);
    connect(itemGrid_, &QTableWidget::cellDoubleClicked, this, &CampaignPage::chooseItem);
}

void CampaignPage::registerHints()
{
    StatusHints& hints = form_.hints();
    hints.setHint(stagesButton_, tr("クリアしているステージを変更"));
    hints.setHint(leaderNameButton_, tr("オピニオンリーダーの名前を変更"));
    hints.setHint(allCountsButton_, tr("所持しているアイテムの個数を下の値に変更"));
    hints.setHint(tarotList_, tr("ダブルクリックでタロットカード変更"));
    hints.setHint(itemGrid_, tr("ダブルクリックでアイテム変更"));
    hints.setHint(newGameButton_, tr("全都市未解放・ラドミルの城以外の全ステージを未クリア"));
    hints.setClearsHint(leaderGroup_);
}

// Decode steps: the working image of the selected slot into the controls.

void CampaignPage::decodeTarot()
{
    const auto hand = ReadTarotHand(form_.session().workingImage(), form_.session().slotIndex());
    for (int place = 0; place < TarotRows; ++place)
        tarotList_->item(place)->setText(qtText(FuncTalot(hand[static_cast<std::size_t>(place)])));
}

void CampaignPage::decodeItems()
{
    const auto inventory = ReadInventory(form_.session().workingImage(), form_.session().slotIndex());
    for (int row = 0; row < ItemRows; ++row) {
        const InventoryEntry& entry = inventory[static_cast<std::size_t>(row)];
        showItemRow(row, qtText(FuncItem(entry.item)), countText(entry.count));
    }
}

void CampaignPage::decodeLeaderName()
{
    const LeaderNameBytes name = ReadOpinionLeaderName(form_.session().workingImage(), form_.session().slotIndex());
    leaderNameLabel_->setText(QString::fromStdString(DecodeGameText(name, 0, NameFieldChars)));
}

void CampaignPage::decodeSex()
{
    const bool female = ReadOpinionLeaderSex(form_.session().workingImage(), form_.session().slotIndex()) != 0;
    (female ? femaleButton_ : maleButton_)->setChecked(true);
}

void CampaignPage::decodeFunds()
{
    // The 32-bit count is taken as signed; the field clamps it to 0..99,999,999.
    fundsField_->setValue(static_cast<std::int32_t>(ReadFunds(form_.session().workingImage(), form_.session().slotIndex())));
}

void CampaignPage::decodeChaosFrame()
{
    chaosFrameField_->setValue(ReadChaosFrame(form_.session().workingImage(), form_.session().slotIndex()));
}

void CampaignPage::decodeDays()
{
    daysField_->setValue(ReadElapsedDays(form_.session().workingImage(), form_.session().slotIndex()));
}

// Commit steps: the fields held in controls back into the image.

void CampaignPage::commitSex()
{
    WriteOpinionLeaderSex(form_.session().workingImage(), form_.session().slotIndex(), !maleButton_->isChecked());
}

void CampaignPage::commitFunds()
{
    WriteFunds(form_.session().workingImage(), form_.session().slotIndex(), static_cast<std::uint32_t>(fundsField_->value()));
}

void CampaignPage::commitChaosFrame()
{
    WriteChaosFrame(form_.session().workingImage(), form_.session().slotIndex(), chaosFrameField_->value());
}

void CampaignPage::commitDays()
{
    WriteElapsedDays(form_.session().workingImage(), form_.session().slotIndex(), daysField_->value());
}

std::int32_t CampaignPage::ValueCycle(std::int32_t shown, std::int32_t preset, std::int32_t stored)
{
    if (shown == 0 && stored > 0)
        return stored;
    return shown != preset ? preset : 0;
}

void CampaignPage::cycleFunds()
{
    const auto stored = static_cast<std::int32_t>(ReadFunds(form_.session().workingImage(), form_.session().slotIndex()));
    fundsField_->setValue(ValueCycle(fundsField_->value(), FundsPreset, stored));
}

void CampaignPage::cycleDays()
{
    const std::int32_t stored = ReadElapsedDays(form_.session().workingImage(), form_.session().slotIndex());
    daysField_->setValue(ValueCycle(daysField_->value(), DaysPreset, stored));
}

void CampaignPage::cycleChaosFrame()
{
    const std::int32_t stored = ReadChaosFrame(form_.session().workingImage(), form_.session().slotIndex());
    chaosFrameField_->setValue(ValueCycle(chaosFrameField_->value(), ChaosFramePreset, stored));
}

void CampaignPage::presetItemCount()
{
    if (itemCountField_->value() != 99)
        itemCountField_->setValue(99);
}

void CampaignPage::setAllItemCounts()
{
    SaveImage& image = form_.session().workingImage();
    const SlotIndex slot = form_.session().slotIndex();
    const auto count = static_cast<std::uint8_t>(itemCountField_->value());
    SetAllItemCounts(image, slot, count);
    // Rows without an item keep what they show, except after emptying it all.
    for (auto e : InventoryIndex::all()) {
        const InventoryEntry entry = ReadInventoryEntry(image, slot, e);
        if (count == 0 || entry.item != 0)
            showItemRow(e.value(), qtText(FuncItem(entry.item)), countText(entry.count));
    }
}

void CampaignPage::chooseTarotCard()
{
    const QList<QListWidgetItem*> selected = tarotList_->selectedItems();
    if (selected.isEmpty())
        return;
    const TarotPlace place(tarotList_->row(selected.first()));

    PickerDialog picker(&form_);
    picker.setMode(PickerMode::Tarot);
    picker.setWindowTitle(tr("タロットカード"));
    picker.setDoubleClickCloses(form_.dblClickOption());
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;

    // The list's last position is "（空白）", the place without a card, and so
    // is a confirmed dialog with nothing selected.
    const int position = picker.selectedIndex();
    const std::optional<TarotCard> card = TarotCard::tryMake(position);
    SetTarotCard(form_.session().workingImage(), form_.session().slotIndex(), place, card);
    tarotList_->item(place.value())->setText(position >= 0 ? picker.selectedText() : qtText(BlankText));
}

void CampaignPage::chooseItem()
{
    const auto entry = InventoryIndex::tryMake(itemGrid_->currentRow());
    if (!entry)
        return;
    SaveImage& image = form_.session().workingImage();
    const SlotIndex slot = form_.session().slotIndex();
    const InventoryEntry stored = ReadInventoryEntry(image, slot, *entry);

    PickerDialog picker(&form_);
    picker.setMode(PickerMode::ItemWithCount);
    picker.presetItem(stored.item, stored.count);
    picker.setDoubleClickCloses(form_.dblClickOption());
    picker.setWindowTitle(tr("アイテム"));
    if (Prompt::exec(picker) != QDialog::Accepted || picker.selectedIndex() < 0)
        return;

    SetInventoryEntry(image, slot, *entry, static_cast<std::uint8_t>(picker.idValue()),
                      static_cast<std::uint8_t>(picker.countValue()));
    showItemRow(entry->value(), picker.selectedText(), picker.countText());
}

void CampaignPage::chooseLeaderName()
{
    NameKeyboardDialog keyboard(&form_);
    if (Prompt::exec(keyboard) != QDialog::Accepted)
        return;
    SetOpinionLeaderName(form_.session().workingImage(), form_.session().slotIndex(), keyboard.keyboard().bytes());
    leaderNameLabel_->setText(keyboard.displayText());
}

void CampaignPage::chooseClearedStages()
{
    SaveImage& image = form_.session().workingImage();
    const SlotIndex slot = form_.session().slotIndex();
    StagesDialog stages(ReadClearedStages(image, slot), &form_);
    if (Prompt::exec(stages) != QDialog::Accepted)
        return;
    WriteClearedStages(image, slot, stages.checkedStages());
}

void CampaignPage::resetScenario()
{
    // Only the image changes: the days shown stay and the next commit
    // writes them over the zeroed ones.
    NewGamePlus(form_.session().workingImage(), form_.session().slotIndex());
    Prompt::information(&form_, tr("シナリオ進行状況を初期状態にしました"));
}

void CampaignPage::showItemRow(int row, const QString& item, const QString& count)
{
    itemGrid_->item(row, 0)->setText(item);
    itemGrid_->item(row, 1)->setText(count);
}

} // namespace valgard
