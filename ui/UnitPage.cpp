#include "ui/UnitPage.h"

#include "model/UnitCheck.h"
#include "editor/SaveSession.h"
#include "ui/Controls.h"
#include "ui/MessageText.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "vocab/VocabTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <utility>

namespace valgard {

namespace {

QString blankText() { return qtText(BlankText); }

} // namespace

UnitPage::UnitPage(const PageContext& context, QWidget& page)
    : QObject(&page), context_(context), page_(page)
{
    build();
    // The buttons at the right edge stay there; "全て戻す" stands below the stock buttons.
    layout_.add(checkButton_, RoomLayout::Right);
    layout_.add(removeButton_, RoomLayout::Right);
    layout_.add(formationGroup_, RoomLayout::Wider);
    layout_.add(stockList_, RoomLayout::Wider | RoomLayout::Taller);
    for (QPushButton* b : {stockAllButton_, addStockButton_, removeStockButton_})
        layout_.add(b, RoomLayout::Right | RoomLayout::Down);
    layout_.addRest(page_);
    registerHints();
    page_.installEventFilter(this);
    // The cell checked and exchange mode are the form's; the buttons show them.
    connect(cellGroup_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        const auto cell = FormationCell::tryMake(id);
        if (on)
            form().setCheckedCell(cell);
        else if (form().checkedCell() == cell)
            form().setCheckedCell(std::nullopt);
    });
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
    for (auto c : FormationCell::all()) {
        const int column = c.value() / 5;
        const int row = c.value() % 5;
        // A click anywhere in the cell's rectangle picks it.
        QRadioButton* cell = makeControl<AreaButton<QRadioButton>>(
            formationGroup_, QStringLiteral("RadioButton%1").arg(c.value() + 1), blankText(), {});
        cell->setAccessibleDescription((column == 0 ? tr("前列 %1") : tr("後列 %1")).arg(row + 1));
        cell->installEventFilter(this);
        cellGroup_->addButton(cell, c.value());
        cells_[c.value()] = cell;
    }
    placeCells();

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
    connect(&context_.roster, &QAbstractItemView::doubleClicked, this, [this] { placeSelectedCharacter(); });
    // Enter on the roster list places the character as a double-click does.
    context_.roster.installEventFilter(this);
}

void UnitPage::placeCells()
{
    const int columnWidth = (formationGroup_->width() - 12) / 2;
    for (auto c : FormationCell::all()) {
        // Cells 0..4 (the front row) form the left column, top to bottom.
        const int column = c.value() / 5;
        const int row = c.value() % 5;
        cells_[c.value()]->setGeometry(6 + column * columnWidth, 36 + row * 21, columnWidth, 20);
    }
}

void UnitPage::layOut(QPoint shift, QSize room)
{
    layout_.apply(shift, room);
    placeCells();
}

void UnitPage::registerHints()
{
    StatusHints& hints = context_.hints;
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

UnitForm& UnitPage::form() { return context_.session.unitForm(); }

const UnitForm& UnitPage::form() const { return std::as_const(context_.session).unitForm(); }

bool UnitPage::loaded() const { return context_.session.loaded(); }

bool UnitPage::isCurrentPage() const
{
    // A tab's page sits in the tab widget's stack.
    const auto* stack = qobject_cast<const QStackedWidget*>(page_.parentWidget());
    return stack && stack->currentWidget() == &page_;
}

std::optional<FormationCell> UnitPage::checkedCell() const { return form().checkedCell(); }

bool UnitPage::exchangeMode() const { return form().exchangeMode(); }

void UnitPage::redraw()
{
    showUnit();
    showStock();
}

void UnitPage::showUnit()
{
    if (unitChoice_->currentIndex() != form().unit().value()) {
        const QSignalBlocker block(unitChoice_);
        unitChoice_->setCurrentIndex(form().unit().value());
    }
    for (auto c : FormationCell::all()) {
        const UnitForm::Cell& shown = form().cells()[c.value()];
        QRadioButton* cell = cells_[c.value()];
        cell->setText(loaded() ? qtText(shown.text) : blankText());
        QFont font = cell->font();
        font.setBold(loaded() && shown.leader);
        cell->setFont(font);
    }
}

void UnitPage::showStock()
{
    stockList_->clear();
    if (!loaded())
        return;
    for (const UnitForm::StockRow& row : form().stock())
        stockList_->addItem(qtText(row.text));
}

std::optional<RosterIndex> UnitPage::selectedRosterRow() const
{
    const QListWidget& roster = context_.roster;
    const QListWidgetItem* item = roster.currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    return RosterIndex::tryMake(roster.row(item));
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
    if (!isCurrentPage()) {
        showUnit();
        return;
    }
    std::optional<UnitEditResult> result;
    const auto k = selectedRosterRow();
    context_.session.change(ChangeSubject::of(ChangeSubject::Kind::Units), [&] { result = form().placeOnCheckedCell(k); });
    if (!result)
        Prompt::warning(&context_.window, messageText(msg::kNotSelected));
    else if (*result == UnitEditResult::UnitFull)
        Prompt::warning(&context_.window, messageText(msg::kUnitFull));
    showUnit();
}

void UnitPage::removeCheckedMember()
{
    std::optional<UnitEditResult> result;
    context_.session.change(ChangeSubject::of(ChangeSubject::Kind::Units), [&] { result = form().removeFromCheckedCell(); });
    if (!result)
        Prompt::warning(&context_.window, messageText(msg::kNotSelected));
    else if (*result == UnitEditResult::CellEmpty)
        Prompt::warning(&context_.window, messageText(msg::kCellEmpty));
    showUnit();
}

void UnitPage::toggleLeader()
{
    std::optional<UnitEditResult> result;
    context_.session.change(ChangeSubject::ofFlag(ChangeSubject::Flag::Leader),
                            [&] { result = form().toggleLeader(); });
    if (result == UnitEditResult::Done)
        showUnit();
}

void UnitPage::startExchange()
{
    form().setExchangeMode(exchangeButton_->isChecked());
    uncheckCells();
}

void UnitPage::cellPressed(FormationCell cell)
{
    // The first press only checks its cell (the button's own click does
    // that after this); the second exchanges with the cell checked then.
    std::optional<UnitEditResult> result;
    context_.session.change(ChangeSubject::of(ChangeSubject::Kind::Units), [&] { result = form().pressCell(cell); });
    if (!result)
        return;
    showUnit();
    exchangeButton_->setChecked(false);
}

void UnitPage::cellDoubleClicked(FormationCell cell)
{
    if (const auto k = form().memberAt(cell))
        emit characterRequested(k->value());
}

bool UnitPage::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == &page_) {
        // The roster list's texts change on the character page (presence,
        // name): coming back, the cells and the stock rows show them, and a
        // cell counts as empty by what it shows now.
        if (type == QEvent::Show && loaded()) {
            form().show();
            form().decodeStock();
            redraw();
        }
        return false;
    }
    if (type == QEvent::KeyPress)
        return keyPressed(watched, *static_cast<QKeyEvent*>(event));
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

bool UnitPage::keyPressed(QObject* watched, const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (watched == &context_.roster) {
        if (!enter || key.modifiers() & ~Qt::KeypadModifier || !isCurrentPage())
            return false;
        placeSelectedCharacter();
        return true;
    }
    // On a cell, Space is a press (the button checks itself on the release,
    // as after a click) and Enter a double-click.
    for (auto c : FormationCell::all()) {
        if (watched != cells_[c.value()])
            continue;
        if (key.key() == Qt::Key_Space && !key.isAutoRepeat()) {
            cellPressed(c);
        } else if (enter) {
            cellDoubleClicked(c);
            return true;
        }
        break;
    }
    return false;
}

void UnitPage::onUnitChanged()
{
    if (const auto u = UnitIndex::tryMake(unitChoice_->currentIndex()))
        form().setUnit(*u);
    showUnit();
}

void UnitPage::addToStock()
{
    const auto k = selectedRosterRow();
    if (!k)
        return;
    UnitEditResult result{};
    context_.session.change(ChangeSubject::ofField(FieldKind::Stock), [&] { result = form().addToStock(*k); });
    if (result == UnitEditResult::StockFull) {
        Prompt::warning(&context_.window, messageText(msg::kStockFull));
        return;
    }
    showStock();
}

void UnitPage::removeFromStock()
{
    QListWidgetItem* row = stockList_->currentItem();
    if (!row || !row->isSelected())
        return;
    bool removed = false;
    const auto place = static_cast<std::size_t>(stockList_->row(row));
    context_.session.change(ChangeSubject::ofField(FieldKind::Stock), [&] { removed = form().removeStockRow(place); });
    if (!removed)
        return;
    delete stockList_->takeItem(stockList_->row(row));
    // The list moves its selection on to the next row; a second press would
    // then remove a character the user never chose.
    stockList_->setCurrentItem(nullptr);
    stockList_->clearSelection();
}

void UnitPage::stockAllUnplaced()
{
    context_.session.change(ChangeSubject::ofField(FieldKind::Stock), [&] { form().stockAllUnplaced(); });
    showStock();
}

QString UnitPage::problemText(const UnitProblem& p)
{
    const QString name = qtText(p.name);
    switch (p.kind) {
    case UnitProblem::Kind::NoLeader: return tr("ユニット番号%1にはリーダーがいません").arg(p.unitNumber);
    case UnitProblem::Kind::SeveralLeaders:
        return tr("ユニット番号%1にはリーダーが%2人います").arg(p.unitNumber).arg(p.count);
    case UnitProblem::Kind::Unregistered: return tr("%1がユニットにもストックにも登録されていません！").arg(name);
    case UnitProblem::Kind::SeveralInStock: return tr("%1がストックに%2人分います").arg(name, QString::number(p.count));
    case UnitProblem::Kind::InUnitAndStock: return tr("%1がユニットとストックにいます").arg(name);
    case UnitProblem::Kind::SeveralInUnits: return tr("%1がユニットに%2人分います").arg(name, QString::number(p.count));
    }
    return QString();
}

void UnitPage::checkUnits()
{
    const UnitProblems found = form().findProblems();
    // The check always answers: with nothing to report, in the status bar.
    if (found.leaders.empty() && found.registration.empty()) {
        emit statusMessage(tr("問題は見つかりませんでした"));
        return;
    }
    // One box for each pass that found something; every line ends in "\n\r".
    for (const auto* problems : {&found.leaders, &found.registration}) {
        QString text;
        for (const UnitProblem& p : *problems)
            text += problemText(p) + QStringLiteral("\n\r");
        if (!text.isEmpty())
            Prompt::warning(&context_.window, text);
    }
}

} // namespace valgard
