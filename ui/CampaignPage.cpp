/*
 * Builds and drives the campaign page. The constructor creates every control at fixed page
 * coordinates, registers the controls with the room layout and the status hints, and connects each
 * one to a handler. Every value shown comes from the session's CampaignForm through form().
 * redraw, showNumbers and showItemRows copy those values into the controls, and redraw does
 * nothing until the session reports a loaded save. Number fields and the sex choice write to the
 * form straight away, while pickers, the all-counts button and the new-game reset go through
 * session.change and then refresh only the controls they touched.
 */
#include "ui/CampaignPage.h"

#include "editor/SaveSession.h"
#include "model/Campaign.h"
#include "ui/Controls.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/NumberField.h"
#include "ui/PickerDialog.h"
#include "ui/StagesDialog.h"
#include "ui/NameKeyboardDialog.h"
#include "vocab/Catalogues.h"
#include "vocab/GameText.h"
#include "vocab/VocabTexts.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <string_view>

namespace valgard {

namespace {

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
// The grid spans y = 100 to 300, and the count row below it is placed relative to GridBottom
// (field at 306, button at 304).
constexpr int GridTop = 100;
constexpr int GridBottom = 300;

} // namespace

CampaignPage::CampaignPage(const PageContext& context, QWidget& page)
    : QObject(&page), context_(context), page_(page)
{
    buildControls();
    // The grid grows in both directions, the widgets under it move down, and the right column
    // moves right. The two labels are found by the object names buildControls gave them, so
    // buildControls must run first.
    layout_.add(itemGrid_, RoomLayout::Wider | RoomLayout::Taller);
    for (QWidget* below : {static_cast<QWidget*>(itemCountField_), page_.findChild<QWidget*>(QStringLiteral("Label32")),
                           static_cast<QWidget*>(allCountsButton_)})
        layout_.add(below, RoomLayout::Down);
    for (QWidget* right : {static_cast<QWidget*>(leaderGroup_), static_cast<QWidget*>(stagesButton_),
                           static_cast<QWidget*>(newGameButton_), page_.findChild<QWidget*>(QStringLiteral("Label28")),
                           static_cast<QWidget*>(tarotList_)})
        layout_.add(right, RoomLayout::Right);
    layout_.addRest(page_);
    registerHints();
    // Typed values and the sex choice are held by the form until a commit;
    // the session is told at once, so the window shows them as unsaved.
    auto held = [this](auto set) {
        return [this, set](auto... value) {
            set(value...);
            context_.session.pendingChanged();
        };
    };
    connect(fundsField_, &NumberField::changed, this, held([this] { form().setFunds(fundsField_->value()); }));
    connect(daysField_, &NumberField::changed, this, held([this] { form().setDays(daysField_->value()); }));
    connect(chaosFrameField_, &NumberField::changed, this,
            held([this] { form().setChaosFrame(chaosFrameField_->value()); }));
    // The count field is not wrapped in held, so typing a count changes the form without telling
    // the session of a pending change.
    connect(itemCountField_, &NumberField::changed, this, [this] { form().setItemCount(itemCountField_->value()); });
    // Only the female button is watched. Both radios share leaderGroup_ as their parent and are
    // mutually exclusive, so checking male flips female off and this sets false.
    connect(femaleButton_, &QRadioButton::toggled, this, held([this](bool on) { form().setFemale(on); }));
}

void CampaignPage::buildControls()
{
    QWidget* p = &page_;

    // Each caption runs from LeftX to FieldX, 84 pixels, and sits 2 pixels below its field's top
    // so the texts line up.
    QLabel* fundsCaption = makeControl<QLabel>(p, "Label29", tr("総資産"), {LeftX, 10, FieldX - LeftX, 16});
    fundsField_ = makeNumberField(p, "ExEditEx1", CampaignForm::kFundsPreset, {FieldX, 8, FieldWidth, FieldHeight});
    nameByCaption(fundsCaption, fundsField_);
    QLabel* daysCaption = makeControl<QLabel>(p, "Label30", tr("経過日数"), {LeftX, 34, FieldX - LeftX, 16});
    daysField_ = makeNumberField(p, "ExEditEx2", CampaignForm::kDaysMax, {FieldX, 32, FieldWidth, FieldHeight});
    nameByCaption(daysCaption, daysField_);
    QLabel* chaosCaption = makeControl<QLabel>(p, "Label31", tr("カオスフレーム"), {LeftX, 58, FieldX - LeftX, 16});
    chaosFrameField_ = makeNumberField(p, "ExEditEx3", CampaignForm::kChaosFrameMax, {FieldX, 56, FieldWidth, FieldHeight});
    nameByCaption(chaosCaption, chaosFrameField_);

    // The inventory: a header row over 62 entry rows, scrolling vertically.
    QLabel* itemCaption = makeControl<QLabel>(p, "Label27", tr("アイテム"), {LeftX, GridTop - 16, LeftWidth, 16});
    // Rows and columns come after the headers are set up: a visible header
    // measures every section's label as it is added, and Qt measures a label
    // in bold unless the section has a size of its own, which loads a second
    // face of the font. The labels are never drawn bold (no section is
    // highlighted): their sizes are given from the font they are drawn in.
    itemGrid_ = new QTableWidget(p);
    itemGrid_->setObjectName(QStringLiteral("StringGrid1"));
    nameByCaption(itemCaption, itemGrid_);
    QHeaderView* header = itemGrid_->horizontalHeader();
    // The header is hidden while its labels get their size hints and is shown again once the hints
    // are set.
    header->hide();
    itemGrid_->verticalHeader()->hide();
    itemGrid_->setColumnCount(2);
    itemGrid_->setHorizontalHeaderLabels({tr("種類"), tr("個数")});
    QStyleOptionHeader headerOption;
    headerOption.initFrom(header);
    for (int column = 0; column < 2; ++column) {
        QTableWidgetItem* label = itemGrid_->horizontalHeaderItem(column);
        headerOption.text = label->text();
        // CT_HeaderSection gives the section size for this label in the header's own font. Setting
        // it as the item's size hint keeps the header from measuring the label in bold.
        label->setSizeHint(header->style()->sizeFromContents(QStyle::CT_HeaderSection, &headerOption, QSize(), header));
    }
    header->show();
    itemGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    itemGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    itemGrid_->setWordWrap(false);
    itemGrid_->setTabKeyNavigation(false);
    // Rows are the font height plus 2, at least 14: a 13-pixel font gives 15, a 10-pixel font
    // gives 14. Fixed resize mode keeps every row at that height.
    const int rowHeight = std::max(14, itemGrid_->fontMetrics().height() + 2);
    itemGrid_->verticalHeader()->setMinimumSectionSize(rowHeight);
    itemGrid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    itemGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    itemGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    itemGrid_->horizontalHeader()->setSectionsClickable(false);
    itemGrid_->horizontalHeader()->setHighlightSections(false);
    itemGrid_->setRowCount(ItemRows);
    for (int row = 0; row < ItemRows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            // Cells are selectable but not editable (no ItemIsEditable, no edit triggers), so an
            // entry changes only through chooseItem.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 1)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            itemGrid_->setItem(row, column, cell);
        }
    }
    // The count column holds "個数" and three digits; the item column takes the rest.
    // A cell's text keeps the focus frame's margin and a pixel on each
    // side, and the grid line takes a pixel of the column.
    const int cellMargin = 2 * (itemGrid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, itemGrid_) + 1);
    // For example, "888" advancing 21 pixels gives 21 + 4 + 1 = 26, so countWidth is max(28, 26,
    // header hint), at least 28.
    const int digitsWidth = itemGrid_->fontMetrics().horizontalAdvance(QStringLiteral("888")) + cellMargin + 1;
    const int countWidth = std::max({28, digitsWidth, itemGrid_->horizontalHeader()->sectionSizeHint(1)});
    itemGrid_->setColumnWidth(1, countWidth);
    // The geometry comes before fitGridColumns, because that method derives column 0 from the
    // grid's width.
    itemGrid_->setGeometry(LeftX, GridTop, LeftWidth, GridBottom - GridTop);
    fitGridColumns();

    itemCountField_ = makeNumberField(p, "ExEditEx4", CampaignForm::kCountMax, {LeftX, GridBottom + 6, 44, FieldHeight});
    itemCountField_->setAccessibleName(tr("個数"));
    auto* countUnit = makeControl<QLabel>(p, "Label32", tr("個"), {LeftX + 48, GridBottom + 8, 16, 16});
    // The unit word as wide as it reads (English "pieces"); the button follows it.
    countUnit->resize(std::max(16, countUnit->sizeHint().width()), 16);
    allCountsButton_ = makeButton(p, "ButtonEx3", tr("全て"),
                                  {countUnit->geometry().right() + 5, GridBottom + 4, 64, ButtonHeight});

    leaderGroup_ = makeControl<QGroupBox>(p, "GroupBox2", tr("オピニオンリーダー"), {RightX, 2, RightWidth, 78});
    leaderNameButton_ = makeButton(leaderGroup_, "ButtonEx2", tr("名前"), {8, 20, 48, ButtonHeight});
    leaderNameLabel_ = makeControl<QLabel>(leaderGroup_, "Label33", qtText(BlankText), {62, 24, RightWidth - 68, 16});
    auto* sexCaption = makeControl<QLabel>(leaderGroup_, "Label34", tr("性別"), {8, 52, 32, 16});
    maleButton_ = makeControl<QRadioButton>(leaderGroup_, "RadioButton11", messageText(msg::kMale), {44, 50, 56, 20});
    femaleButton_ = makeControl<QRadioButton>(leaderGroup_, "RadioButton12", messageText(msg::kFemale), {102, 50, 56, 20});
    {
        // Each radio as wide as its text needs, 56 at least; when the row
        // would overrun the group, a short caption gives up its spare room.
        const int maleWidth = std::max(56, maleButton_->sizeHint().width());
        const int femaleWidth = std::max(56, femaleButton_->sizeHint().width());
        // 159 pixels are usable. With both radios at 56, the row needs 44 + 56 + 2 + 56 = 158,
        // leaving spare = 1, and the caption keeps 32.
        const int spare = (RightWidth - 4) - (44 + maleWidth + 2 + femaleWidth);
        // A negative spare shrinks the caption but never below its size hint. If female needs 70,
        // spare is -13 and the caption takes max(hint, 19).
        const int captionWidth = std::max(sexCaption->sizeHint().width(), 32 + std::min(0, spare));
        sexCaption->setGeometry(8, 52, captionWidth, 16);
        // With a 32-pixel caption, male starts at 8 + 32 + 4 = 44, the x assumed in spare above.
        maleButton_->setGeometry(8 + captionWidth + 4, 50, maleWidth, 20);
        femaleButton_->setGeometry(maleButton_->x() + maleWidth + 2, 50, femaleWidth, 20);
    }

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
    // Each place gets a cell half the list's inner width, 80 pixels with a 1-pixel frame, so
    // places fill two columns.
    setListCells(tarotList_, QSize((RightWidth - listFrame) / 2, tarotRowHeight));

    // Double-clicking a number field steps it through the form's presets. The count field instead
    // jumps to kCountPreset.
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
    // These filters route keyboard presses on both views to eventFilter.
    tarotList_->installEventFilter(this);
    itemGrid_->installEventFilter(this);
}

bool CampaignPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad's lets the key through. The keypad's Enter carries
    // KeypadModifier and so still counts.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2: break;
    default: return false;
    }
    // The entry with the keyboard focus is the one chosen, selected or not.
    if (watched == tarotList_) {
        // chooseTarotCard reads the selection, so the current entry is selected first. With no
        // current entry the key is still consumed.
        if (QListWidgetItem* current = tarotList_->currentItem()) {
            current->setSelected(true);
            chooseTarotCard();
        }
        return true;
    }
    if (watched == itemGrid_) {
        // chooseItem reads currentRow, so nothing has to be selected first.
        chooseItem();
        return true;
    }
    return false;
}

void CampaignPage::fitGridColumns()
{
    const int frame = 2 * itemGrid_->frameWidth();
    const int scrollBar = itemGrid_->verticalScrollBar()->sizeHint().width();
    // The vertical scroll bar is always on, so its width is always taken off. For example, 168 - 2
    // - 17 - 28 = 121 for the item column.
    itemGrid_->setColumnWidth(0, itemGrid_->width() - frame - scrollBar - itemGrid_->columnWidth(1));
}

void CampaignPage::layOut(QSize room)
{
    // The layout resizes the grid first, and only then can column 0 be refitted to the new width.
    layout_.apply({}, room);
    fitGridColumns();
}

void CampaignPage::registerHints()
{
    StatusHints& hints = context_.hints;
    hints.setHint(stagesButton_, tr("クリアしているステージを変更"));
    hints.setHint(leaderNameButton_, tr("オピニオンリーダーの名前を変更"));
    hints.setHint(allCountsButton_, tr("所持しているアイテムの個数を下の値に変更"));
    hints.setHint(tarotList_, tr("ダブルクリックでタロットカード変更"));
    hints.setHint(itemGrid_, tr("ダブルクリックでアイテム変更"));
    hints.setHint(newGameButton_, tr("全都市未解放・ラドミルの城以外の全ステージを未クリア"));
    hints.setClearsHint(leaderGroup_);
}

CampaignForm& CampaignPage::form() { return context_.session.campaignForm(); }

void CampaignPage::redraw()
{
    // Without a loaded save the controls keep the blank texts they were built with.
    if (!context_.session.loaded())
        return;
    const auto& tarot = form().tarotTexts();
    for (int place = 0; place < TarotRows; ++place)
        tarotList_->item(place)->setText(qtText(tarot[static_cast<std::size_t>(place)]));
    showItemRows();
    leaderNameLabel_->setText(qtText(form().leaderName()));
    (form().female() ? femaleButton_ : maleButton_)->setChecked(true);
    showNumbers();
}

void CampaignPage::showNumbers()
{
    fundsField_->setValue(form().funds());
    chaosFrameField_->setValue(form().chaosFrame());
    daysField_->setValue(form().days());
}

void CampaignPage::showItemRows()
{
    const auto& rows = form().itemRows();
    for (int row = 0; row < ItemRows; ++row) {
        const CampaignForm::ItemRow& shown = rows[static_cast<std::size_t>(row)];
        itemGrid_->item(row, 0)->setText(qtText(shown.item));
        itemGrid_->item(row, 1)->setText(qtText(shown.count));
    }
}

void CampaignPage::cycleFunds()
{
    // The form chooses the next value, the field shows it, and only then is the session told.
    form().cycleFunds();
    fundsField_->setValue(form().funds());
    context_.session.pendingChanged();
}

void CampaignPage::cycleDays()
{
    form().cycleDays();
    daysField_->setValue(form().days());
    context_.session.pendingChanged();
}

void CampaignPage::cycleChaosFrame()
{
    form().cycleChaosFrame();
    chaosFrameField_->setValue(form().chaosFrame());
    context_.session.pendingChanged();
}

void CampaignPage::presetItemCount()
{
    if (itemCountField_->value() != CampaignForm::kCountPreset)
        itemCountField_->setValue(CampaignForm::kCountPreset);
}

void CampaignPage::setAllItemCounts()
{
    // All 62 counts change in one step under InventoryCount. The grid is then redrawn from the
    // form.
    context_.session.change(ChangeSubject::ofField(FieldKind::InventoryCount), [&] { form().setAllItemCounts(); });
    showItemRows();
}

void CampaignPage::chooseTarotCard()
{
    const QList<QListWidgetItem*> selected = tarotList_->selectedItems();
    if (selected.isEmpty())
        return;
    // Single selection leaves at most one item, so the first one is the place chosen.
    const TarotPlace place(tarotList_->row(selected.first()));

    PickerDialog picker(&context_.window);
    picker.setMode(PickerMode::Tarot);
    // The picker opens at the card stored in the session's slot, not at the form's text.
    picker.presetTarot(ReadTarotCard(context_.session.slot(), place));
    picker.setWindowTitle(tr("タロットカード"));
    picker.setDoubleClickCloses(context_.doubleClickCloses());
    if (Prompt::exec(picker) != QDialog::Accepted)
        return;

    // The list's last position is "（空白）", the place without a card, and so
    // is a confirmed dialog with nothing selected.
    const auto card = TarotCard::tryMake(picker.selectedIndex());
    context_.session.change(ChangeSubject::ofField(FieldKind::Tarot), [&] { form().setTarotCard(place, card); });
    // Only the changed place is redrawn, with the form's text for it.
    tarotList_->item(place.value())->setText(qtText(form().tarotTexts()[place.value()]));
}

void CampaignPage::chooseItem()
{
    // currentRow is -1 when the grid has no current cell, and tryMake then yields nothing.
    const auto entry = InventoryIndex::tryMake(itemGrid_->currentRow());
    if (!entry)
        return;
    const SaveSession& session = context_.session;
    const InventoryEntry stored = ReadInventoryEntry(session.slot(), *entry);

    PickerDialog picker(&context_.window);
    picker.setMode(PickerMode::ItemWithCount);
    picker.presetItem(stored.item, stored.count);
    picker.setDoubleClickCloses(context_.doubleClickCloses());
    picker.setWindowTitle(tr("アイテム"));
    // A cancelled dialog or one with nothing selected leaves the entry as it was.
    if (Prompt::exec(picker) != QDialog::Accepted || picker.selectedIndex() < 0)
        return;

    context_.session.change(ChangeSubject::ofField(FieldKind::InventoryItem), [&] {
        // The id and count are narrowed to a byte each, and the picker's display texts are stored
        // alongside them.
        form().setItem(*entry, static_cast<std::uint8_t>(picker.idValue()),
                       static_cast<std::uint8_t>(picker.countValue()), picker.selectedText().toStdString(),
                       picker.countText().toStdString());
    });
    showItemRows();
}

void CampaignPage::chooseLeaderName()
{
    NameKeyboardDialog keyboard(&context_.window);
    if (Prompt::exec(keyboard) != QDialog::Accepted)
        return;
    context_.session.change(ChangeSubject::ofField(FieldKind::LeaderName), [&] {
        // The form takes both the keyboard's raw bytes and the text shown for them.
        form().setLeaderName(keyboard.keyboard().bytes(), keyboard.displayText().toStdString());
    });
    leaderNameLabel_->setText(qtText(form().leaderName()));
}

void CampaignPage::chooseClearedStages()
{
    const SaveSession& session = context_.session;
    StagesDialog stages(ReadClearedStages(session.slot()), &context_.window);
    if (Prompt::exec(stages) != QDialog::Accepted)
        return;
    // The page shows no stage list, so nothing needs redrawing afterwards.
    context_.session.change(ChangeSubject::ofField(FieldKind::ClearedStages),
                            [&] { form().setClearedStages(stages.checkedStages()); });
}

void CampaignPage::resetScenario()
{
    // The reset zeroes the days in the slot while the field keeps showing
    // them; the session writes them back as part of the reset's step at the
    // next commit or change (one undo restores every byte).
    SaveSession& session = context_.session;
    // The whole reset is one change of kind NewGame. The prompt comes after it, so the message
    // appears only once the form has been reset.
    session.change(ChangeSubject::of(ChangeSubject::Kind::NewGame), [this] { form().newGame(); });
    Prompt::information(&context_.window, tr("シナリオ進行状況を初期状態にしました"));
}

} // namespace valgard
