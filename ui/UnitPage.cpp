#include "ui/UnitPage.h"

#include "model/Messages.h"
#include "model/UnitCheck.h"
#include "ui/CharacterPage.h"
#include "ui/Controls.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/MainWindow.h"
#include "vocab/VocabTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace valgard {

namespace {

// The roster index a stock row stands for.
constexpr int kRosterRole = Qt::UserRole;

QString blankText() { return qtText(BlankText); }

} // namespace

UnitPage::UnitPage(MainWindow& form, QWidget& page) : QObject(&form), form_(form), page_(page)
{
    build();
    registerHints();
}

void UnitPage::build()
{
    // Page coordinates; the roster list covers the page's left side up to
    // x = 133 and "全て戻す" its bottom right corner below y = 296.
    constexpr int left = 138;
    constexpr int right = 350;
    QWidget* p = &page_;

    unitCaption_ = makeControl<QLabel>(p, "Label23", tr("ユニット番号"), {left, 9, 76, 16});
    unitChoice_ = new QComboBox(p);
    unitChoice_->setObjectName(QStringLiteral("ComboBoxUnit"));
    unitChoice_->setEditable(false);
    for (int u = 1; u <= UnitIndex::count; ++u)
        unitChoice_->addItem(QStringLiteral("%1").arg(u, 2, 10, QLatin1Char('0')));
    unitChoice_->setCurrentIndex(0);
    unitChoice_->setGeometry(left + 78, 6, 56, 22);
    nameByCaption(unitCaption_, unitChoice_);
    checkButton_ = makeButton(p, "ButtonUnit2", tr("チェック"), {right - 70, 5, 70, 24});

    leaderButton_ = makeButton(p, "ButtonUnit1", tr("リーダー"), {left, 34, 68, 24});
    exchangeButton_ = makeButton(p, "SpeedButtonUnit2", tr("入れ替え"), {left + 72, 34, 68, 24});
    exchangeButton_->setCheckable(true);
    removeButton_ = makeButton(p, "Button1", tr("削除"), {right - 68, 34, 68, 24});

    formationGroup_ =
        makeControl<QGroupBox>(p, "GroupBoxUnit", tr("フォーメーション"), {left, 62, right - left, 146});
    frontRowCaption_ = makeControl<QLabel>(formationGroup_, "Label24", tr("前列"), {8, 18, 60, 16});
    cellGroup_ = new QButtonGroup(this);
    cellGroup_->setExclusive(true);
    const int columnWidth = (right - left - 12) / 2;
    for (auto c : FormationCell::all()) {
        // Cells 0..4 (the front row) form the left column, top to bottom.
        const int column = c.value() / 5;
        const int row = c.value() % 5;
        auto* cell = makeControl<QRadioButton>(formationGroup_, QStringLiteral("RadioButton%1").arg(c.value() + 1),
                                               blankText(), {6 + column * columnWidth, 36 + row * 21, columnWidth, 20});
        cell->setAccessibleDescription((column == 0 ? tr("前列 %1") : tr("後列 %1")).arg(row + 1));
        cell->installEventFilter(this);
        cellGroup_->addButton(cell, c.value());
        cells_[c.value()] = cell;
    }

    stockCaption_ = makeControl<QLabel>(p, "Label26", tr("ストック"), {left, 216, 60, 16});
    stockList_ = new QListWidget(p);
    stockList_->setObjectName(QStringLiteral("ListBoxUnit"));
    stockList_->setGeometry(left, 234, 132, 104);
    stockList_->setUniformItemSizes(true);
    nameByCaption(stockCaption_, stockList_);
    // The stock buttons stand in one column with "全て戻す" below them
    // (x = 275..339 and y from 295 in page coordinates), 4 pixels apart.
    constexpr int revertLeft = 275;
    constexpr int revertWidth = 65;
    stockAllButton_ = makeButton(p, "ButtonUnit3", tr("ストックへ"), {revertLeft, 211, revertWidth, 24});
    addStockButton_ = makeButton(p, "ButtonUnit4", tr("追加"), {revertLeft, 239, revertWidth, 24});
    removeStockButton_ = makeButton(p, "ButtonUnit5", tr("削除"), {revertLeft, 267, revertWidth, 24});

    connect(unitChoice_, &QComboBox::currentIndexChanged, this, [this] { onUnitChanged(); });
    connect(leaderButton_, &QPushButton::clicked, this, [this] { toggleLeader(); });
    // clicked, not toggled: only the user's press clears the cells, not the
    // release at the end of an exchange.
    connect(exchangeButton_, &QPushButton::clicked, this, [this] { startExchange(); });
    // Down, the button must read as a mode that is on, not as a button a
    // shade darker: bold, in the selection colours.
    connect(exchangeButton_, &QPushButton::toggled, this, [this](bool on) {
        QFont font = exchangeButton_->font();
        font.setBold(on);
        exchangeButton_->setFont(font);
        QPalette palette = page_.palette();
        if (on) {
            palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
            palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
        }
        exchangeButton_->setPalette(palette);
    });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeCheckedMember(); });
    connect(checkButton_, &QPushButton::clicked, this, [this] { checkUnits(); });
    connect(stockAllButton_, &QPushButton::clicked, this, [this] { stockAllUnplaced(); });
    connect(addStockButton_, &QPushButton::clicked, this, [this] { addToStock(); });
    connect(removeStockButton_, &QPushButton::clicked, this, [this] { removeFromStock(); });
    connect(&form_.rosterList(), &QAbstractItemView::doubleClicked, this, [this] { placeSelectedCharacter(); });
}

void UnitPage::registerHints()
{
    StatusHints& hints = form_.hints();
    hints.setHint(exchangeButton_, tr("フォーメーションの位置を入れ替える"));
    hints.setHint(removeButton_, tr("選択しているキャラクタをユニットからはずす"));
    hints.setHint(leaderButton_, tr("選択しているキャラクタをリーダーにする<->戻す"));
    hints.setHint(addStockButton_, tr("選択しているキャラクタをキャラクタストックに登録"));
    hints.setHint(removeStockButton_, tr("選択しているキャラクタをキャラクタストックからはずす"));
    hints.setHint(checkButton_, tr("キャラクタが登録されているか、複数登録されていないかを確認"));
    hints.setHint(stockAllButton_, tr("登録されていないキャラクタを全てストックへ登録"));
    hints.setClearsHint(formationGroup_);
    hints.setClearsHint(stockList_);
}

UnitIndex UnitPage::unitIndex() const
{
    // The list is not editable and always has a current item.
    return UnitIndex::tryMake(unitChoice_->currentIndex()).value_or(UnitIndex(0));
}

std::optional<FormationCell> UnitPage::checkedCell() const
{
    for (auto c : FormationCell::all())
        if (cells_[c.value()]->isChecked())
            return c;
    return std::nullopt;
}

bool UnitPage::exchangeMode() const { return exchangeButton_->isChecked(); }

void UnitPage::showUnit()
{
    for (QRadioButton* cell : cells_) {
        cell->setText(blankText());
        QFont font = cell->font();
        font.setBold(false);
        cell->setFont(font);
    }
    if (!form_.session().loaded())
        return;
    const SaveSession& session = form_.session();
    const QListWidget& roster = form_.rosterList();
    for (const UnitMember& m : ReadUnit(session.workingImage(), session.slotIndex(), unitIndex())) {
        // A position whose low nibble names no cell (10..15) stands nowhere.
        if (!m.cell)
            continue;
        QRadioButton* cell = cells_[m.cell->value()];
        cell->setText(roster.item(m.chara.value())->text());
        if (m.leader) {
            QFont font = cell->font();
            font.setBold(true);
            cell->setFont(font);
        }
    }
}

void UnitPage::decodeStock()
{
    stockList_->clear();
    if (!form_.session().loaded())
        return;
    const SaveSession& session = form_.session();
    for (RosterIndex k : ReadStock(session.workingImage(), session.slotIndex()))
        appendStockRow(k);
}

void UnitPage::appendStockRow(RosterIndex k)
{
    auto* row = new QListWidgetItem(form_.rosterList().item(k.value())->text());
    row->setData(kRosterRole, k.value());
    stockList_->addItem(row);
}

std::optional<RosterIndex> UnitPage::selectedRosterRow() const
{
    const QListWidget& roster = form_.rosterList();
    const QListWidgetItem* item = roster.currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    return RosterIndex::tryMake(roster.row(item));
}

DisplayNames UnitPage::displayNames() const
{
    DisplayNames names;
    const QListWidget& roster = form_.rosterList();
    for (auto k : RosterIndex::all())
        names[k.value()] = roster.item(k.value())->text().toStdString();
    return names;
}

void UnitPage::uncheckCells()
{
    // An exclusive group keeps one button checked; lift that for the clear.
    cellGroup_->setExclusive(false);
    for (QRadioButton* cell : cells_)
        cell->setChecked(false);
    cellGroup_->setExclusive(true);
}

void UnitPage::placeSelectedCharacter()
{
    if (form_.activePage().value() != 1) {
        showUnit();
        return;
    }
    const auto k = selectedRosterRow();
    const auto c = checkedCell();
    if (!k || !c) {
        Prompt::warning(&form_, messageText(msg::kNotSelected));
    } else {
        // The caption, not a new look at the tables, decides the case: a
        // member shown as "（空白）" joins the cell as a further member.
        const bool cellEmpty = cells_[c->value()]->text() == blankText();
        SaveSession& session = form_.session();
        const UnitEditResult result =
            PlaceMember(session.workingImage(), session.slotIndex(), unitIndex(), *c, *k, cellEmpty);
        if (result == UnitEditResult::UnitFull)
            Prompt::warning(&form_, messageText(msg::kUnitFull));
    }
    showUnit();
}

void UnitPage::removeCheckedMember()
{
    const auto c = checkedCell();
    if (!c) {
        Prompt::warning(&form_, messageText(msg::kNotSelected));
    } else if (cells_[c->value()]->text() == blankText()) {
        Prompt::warning(&form_, messageText(msg::kCellEmpty));
    } else {
        SaveSession& session = form_.session();
        if (RemoveMember(session.workingImage(), session.slotIndex(), unitIndex(), *c) == UnitEditResult::CellEmpty)
            Prompt::warning(&form_, messageText(msg::kCellEmpty));
    }
    showUnit();
}

void UnitPage::toggleLeader()
{
    if (exchangeMode())
        return;
    const auto c = checkedCell();
    if (!c)
        return;
    SaveSession& session = form_.session();
    if (ToggleLeader(session.workingImage(), session.slotIndex(), unitIndex(), *c) == UnitEditResult::Done)
        showUnit();
}

void UnitPage::startExchange() { uncheckCells(); }

void UnitPage::cellPressed(FormationCell cell)
{
    if (!exchangeMode())
        return;
    // The first press only checks its cell (the button's own click does
    // that after this); the second exchanges with the cell checked then.
    const auto first = checkedCell();
    if (!first)
        return;
    SaveSession& session = form_.session();
    ExchangeCells(session.workingImage(), session.slotIndex(), unitIndex(), *first, cell);
    showUnit();
    exchangeButton_->setChecked(false);
}

void UnitPage::cellDoubleClicked(FormationCell cell)
{
    SaveSession& session = form_.session();
    const SaveImage& image = session.workingImage();
    const auto slot = MemberAtCell(image, session.slotIndex(), unitIndex(), cell);
    if (!slot)
        return;
    const auto bytes = ReadUnitBytes(image, session.slotIndex(), unitIndex());
    const auto k = RosterIndex::tryMake(bytes.member[slot->value()]);
    if (!k)
        return;
    // A typed value on the character page belongs to the character shown
    // until now: commit it before another one is shown, as a press on the
    // roster list does, instead of dropping it.
    form_.characterPage().commitStats();
    form_.setRosterIndex(*k);
    QListWidget& roster = form_.rosterList();
    roster.setCurrentRow(k->value());
    roster.scrollToItem(roster.item(k->value()));
    form_.characterPage().showCharacter();
}

bool UnitPage::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    for (auto c : FormationCell::all()) {
        if (watched != cells_[c.value()])
            continue;
        // In exchange mode a second press on the same cell is a press, even
        // when it comes quickly enough to be a double-click.
        if (type == QEvent::MouseButtonPress || exchangeMode())
            cellPressed(c);
        else
            cellDoubleClicked(c);
        break;
    }
    return false;
}

void UnitPage::onUnitChanged() { showUnit(); }

void UnitPage::addToStock()
{
    const auto k = selectedRosterRow();
    if (!k)
        return;
    SaveSession& session = form_.session();
    if (AddToStock(session.workingImage(), session.slotIndex(), *k) == UnitEditResult::StockFull) {
        Prompt::warning(&form_, messageText(msg::kStockFull));
        return;
    }
    appendStockRow(*k);
}

void UnitPage::removeFromStock()
{
    QListWidgetItem* row = stockList_->currentItem();
    if (!row || !row->isSelected())
        return;
    // Each row remembers the character it was drawn for: two characters
    // may share a name, and a name may change after the row was drawn.
    const auto k = RosterIndex::tryMake(row->data(kRosterRole).toInt());
    if (!k)
        return;
    SaveSession& session = form_.session();
    if (RemoveFromStock(session.workingImage(), session.slotIndex(), *k) != UnitEditResult::Done)
        return;
    delete stockList_->takeItem(stockList_->row(row));
    // The list moves its selection on to the next row; a second press would
    // then remove a character the user never chose.
    stockList_->setCurrentItem(nullptr);
    stockList_->clearSelection();
}

void UnitPage::stockAllUnplaced()
{
    SaveSession& session = form_.session();
    for (RosterIndex k : StockAllUnplaced(session.workingImage(), session.slotIndex(), displayNames()))
        appendStockRow(k);
}

QString UnitPage::problemText(const UnitProblem& p)
{
    const QString name = qtText(p.name);
    switch (p.kind) {
    case UnitProblem::Kind::NoLeader: return tr("ユニット番号%1にはリーダーがいません").arg(p.unitNumber);
    case UnitProblem::Kind::SeveralLeaders:
        return tr("ユニット番号%1にはリーダーが%2人います").arg(p.unitNumber).arg(p.count);
    case UnitProblem::Kind::Unregistered: return tr("%1がユニットにもストックにも登録されていません！").arg(name);
    case UnitProblem::Kind::SeveralInStock: return tr("%1がストックに%2人分います").arg(name).arg(p.count);
    case UnitProblem::Kind::InUnitAndStock: return tr("%1がユニットとストックにいます").arg(name);
    case UnitProblem::Kind::SeveralInUnits: return tr("%1がユニットに%2人分います").arg(name).arg(p.count);
    }
    return QString();
}

void UnitPage::checkUnits()
{
    const SaveSession& session = form_.session();
    const UnitProblems found = FindUnitProblems(session.workingImage(), session.slotIndex(), displayNames());
    // One box for each pass that found something; every line ends in "\n\r".
    for (const auto* problems : {&found.leaders, &found.registration}) {
        QString text;
        for (const UnitProblem& p : *problems)
            text += problemText(p) + QStringLiteral("\n\r");
        if (!text.isEmpty())
            Prompt::warning(&form_, text);
    }
}

} // namespace valgard
