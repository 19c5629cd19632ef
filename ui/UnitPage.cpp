#include "ui/UnitPage.h"

#include "model/Messages.h"
#include "model/UnitCheck.h"
#include "ui/CharaPage.h"
#include "ui/Controls.h"
#include "ui/Prompt.h"
#include "ui/StatusHints.h"
#include "ui/TForm1.h"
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

UnitPage::UnitPage(TForm1& form, QWidget& page) : QObject(&form), form_(form), page_(page)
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

    Label23 = makeControl<QLabel>(p, "Label23", QStringLiteral("ユニット番号"), {left, 9, 76, 16});
    ComboBoxUnit = new QComboBox(p);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    ComboBoxUnit->setEditable(false);
    for (int u = 1; u <= UnitIndex::count; ++u)
        ComboBoxUnit->addItem(QStringLiteral("%1").arg(u, 2, 10, QLatin1Char('0')));
    ComboBoxUnit->setCurrentIndex(0);
    ComboBoxUnit->setGeometry(left + 78, 6, 56, 22);
    ButtonUnit2 = makeButton(p, "ButtonUnit2", QStringLiteral("チェック"), {right - 70, 5, 70, 24});

    ButtonUnit1 = makeButton(p, "ButtonUnit1", QStringLiteral("リーダー"), {left, 34, 68, 24});
    SpeedButtonUnit2 = makeButton(p, "SpeedButtonUnit2", QStringLiteral("入れ替え"), {left + 72, 34, 68, 24});
    SpeedButtonUnit2->setCheckable(true);
    Button1 = makeButton(p, "Button1", QStringLiteral("削除"), {right - 68, 34, 68, 24});

    GroupBoxUnit =
        makeControl<QGroupBox>(p, "GroupBoxUnit", QStringLiteral("フォーメーション"), {left, 62, right - left, 146});
    Label24 = makeControl<QLabel>(GroupBoxUnit, "Label24", QStringLiteral("前列"), {8, 18, 60, 16});
    cellGroup_ = new QButtonGroup(this);
    cellGroup_->setExclusive(true);
    const int columnWidth = (right - left - 12) / 2;
    for (auto c : FormationCell::all()) {
        // Cells 0..4 (the front row) form the left column, top to bottom.
        const int column = c.value() / 5;
        const int row = c.value() % 5;
        auto* cell = makeControl<QRadioButton>(GroupBoxUnit, QStringLiteral("RadioButton%1").arg(c.value() + 1),
                                               blankText(), {6 + column * columnWidth, 36 + row * 21, columnWidth, 20});
        cell->installEventFilter(this);
        cellGroup_->addButton(cell, c.value());
        cells_[c.value()] = cell;
    }

    Label26 = makeControl<QLabel>(p, "Label26", QStringLiteral("ストック"), {left, 216, 60, 16});
    ListBoxUnit = new QListWidget(p);
    ListBoxUnit->setObjectName(QStringLiteral("ListBoxUnit"));
    ListBoxUnit->setGeometry(left, 234, 132, 104);
    ListBoxUnit->setUniformItemSizes(true);
    ButtonUnit3 = makeButton(p, "ButtonUnit3", QStringLiteral("ストックへ"), {right - 70, 212, 70, 24});
    ButtonUnit4 = makeButton(p, "ButtonUnit4", QStringLiteral("追加"), {right - 70, 240, 70, 24});
    ButtonUnit5 = makeButton(p, "ButtonUnit5", QStringLiteral("削除"), {right - 70, 268, 70, 24});

    connect(ComboBoxUnit, &QComboBox::currentIndexChanged, this, [this] { ComboBoxUnitChange(); });
    connect(ButtonUnit1, &QPushButton::clicked, this, [this] { ButtonUnit1Click(); });
    // clicked, not toggled: only the user's press clears the cells, not the
    // release at the end of an exchange.
    connect(SpeedButtonUnit2, &QPushButton::clicked, this, [this] { SpeedButtonUnit2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButtonUnit2, &QPushButton::clicked, this, [this] { ButtonUnit2Click(); });
    connect(ButtonUnit3, &QPushButton::clicked, this, [this] { ButtonUnit3Click(); });
    connect(ButtonUnit4, &QPushButton::clicked, this, [this] { ButtonUnit4Click(); });
    connect(ButtonUnit5, &QPushButton::clicked, this, [this] { ButtonUnit5Click(); });
    connect(&form_.rosterList(), &QAbstractItemView::doubleClicked, this, [this] { ListBoxCharaDblClick(); });
}

void UnitPage::registerHints()
{
    StatusHints& hints = form_.hints();
    hints.setHint(SpeedButtonUnit2, QStringLiteral("フォーメーションの位置を入れ替える"));
    hints.setHint(Button1, QStringLiteral("選択しているキャラクタをユニットからはずす"));
    hints.setHint(ButtonUnit1, QStringLiteral("選択しているキャラクタをリーダーにする<->戻す"));
    hints.setHint(ButtonUnit4, QStringLiteral("選択しているキャラクタをキャラクタストックに登録"));
    hints.setHint(ButtonUnit5, QStringLiteral("選択しているキャラクタをキャラクタストックからはずす"));
    hints.setHint(ButtonUnit2, QStringLiteral("キャラクタが登録されているか、複数登録されていないかを確認"));
    hints.setHint(ButtonUnit3, QStringLiteral("登録されていないキャラクタを全てストックへ登録"));
    hints.setClearsHint(GroupBoxUnit);
    hints.setClearsHint(ListBoxUnit);
}

UnitIndex UnitPage::unitIndex() const
{
    // The list is not editable and always has a current item.
    return UnitIndex::tryMake(ComboBoxUnit->currentIndex()).value_or(UnitIndex(0));
}

std::optional<FormationCell> UnitPage::checkedCell() const
{
    for (auto c : FormationCell::all())
        if (cells_[c.value()]->isChecked())
            return c;
    return std::nullopt;
}

bool UnitPage::exchangeMode() const { return SpeedButtonUnit2->isChecked(); }

void UnitPage::disUnit()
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
    for (const UnitMember& m : ReadUnit(session.WorkingImage(), session.slotIndex(), unitIndex())) {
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
    ListBoxUnit->clear();
    if (!form_.session().loaded())
        return;
    const SaveSession& session = form_.session();
    for (RosterIndex k : ReadStock(session.WorkingImage(), session.slotIndex()))
        appendStockRow(k);
}

void UnitPage::appendStockRow(RosterIndex k)
{
    auto* row = new QListWidgetItem(form_.rosterList().item(k.value())->text());
    row->setData(kRosterRole, k.value());
    ListBoxUnit->addItem(row);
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

void UnitPage::ListBoxCharaDblClick()
{
    if (form_.activePage().value() != 1) {
        disUnit();
        return;
    }
    const auto k = selectedRosterRow();
    const auto c = checkedCell();
    if (!k || !c) {
        Prompt::warning(&form_, qtText(msg::kNotSelected));
    } else {
        // The caption, not a new look at the tables, decides the case: a
        // member shown as "（空白）" joins the cell as a further member.
        const bool cellEmpty = cells_[c->value()]->text() == blankText();
        SaveSession& session = form_.session();
        const UnitEditResult result =
            PlaceMember(session.WorkingImage(), session.slotIndex(), unitIndex(), *c, *k, cellEmpty);
        if (result == UnitEditResult::UnitFull)
            Prompt::warning(&form_, qtText(msg::kUnitFull));
    }
    disUnit();
}

void UnitPage::Button1Click()
{
    const auto c = checkedCell();
    if (!c) {
        Prompt::warning(&form_, qtText(msg::kNotSelected));
    } else if (cells_[c->value()]->text() == blankText()) {
        Prompt::warning(&form_, qtText(msg::kCellEmpty));
    } else {
        SaveSession& session = form_.session();
        if (RemoveMember(session.WorkingImage(), session.slotIndex(), unitIndex(), *c) == UnitEditResult::CellEmpty)
            Prompt::warning(&form_, qtText(msg::kCellEmpty));
    }
    disUnit();
}

void UnitPage::ButtonUnit1Click()
{
    if (exchangeMode())
        return;
    const auto c = checkedCell();
    if (!c)
        return;
    SaveSession& session = form_.session();
    if (ToggleLeader(session.WorkingImage(), session.slotIndex(), unitIndex(), *c) == UnitEditResult::Done)
        disUnit();
}

void UnitPage::SpeedButtonUnit2Click() { uncheckCells(); }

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
    ExchangeCells(session.WorkingImage(), session.slotIndex(), unitIndex(), *first, cell);
    disUnit();
    SpeedButtonUnit2->setChecked(false);
}

void UnitPage::cellDoubleClicked(FormationCell cell)
{
    SaveSession& session = form_.session();
    const SaveImage& image = session.WorkingImage();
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
    form_.charaPage().saveChara();
    form_.setRosterIndex(*k);
    QListWidget& roster = form_.rosterList();
    roster.setCurrentRow(k->value());
    roster.scrollToItem(roster.item(k->value()));
    form_.charaPage().disChara();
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
        if (type == QEvent::MouseButtonPress)
            cellPressed(c);
        else
            cellDoubleClicked(c);
        break;
    }
    return false;
}

void UnitPage::ComboBoxUnitChange() { disUnit(); }

void UnitPage::ButtonUnit4Click()
{
    const auto k = selectedRosterRow();
    if (!k)
        return;
    SaveSession& session = form_.session();
    if (AddToStock(session.WorkingImage(), session.slotIndex(), *k) == UnitEditResult::StockFull) {
        Prompt::warning(&form_, qtText(msg::kStockFull));
        return;
    }
    appendStockRow(*k);
}

void UnitPage::ButtonUnit5Click()
{
    QListWidgetItem* row = ListBoxUnit->currentItem();
    if (!row || !row->isSelected())
        return;
    // Each row remembers the character it was drawn for: two characters
    // may share a name, and a name may change after the row was drawn.
    const auto k = RosterIndex::tryMake(row->data(kRosterRole).toInt());
    if (!k)
        return;
    SaveSession& session = form_.session();
    if (RemoveFromStock(session.WorkingImage(), session.slotIndex(), *k) == UnitEditResult::Done)
        delete ListBoxUnit->takeItem(ListBoxUnit->row(row));
}

void UnitPage::ButtonUnit3Click()
{
    SaveSession& session = form_.session();
    for (RosterIndex k : StockAllUnplaced(session.WorkingImage(), session.slotIndex(), displayNames()))
        appendStockRow(k);
}

void UnitPage::ButtonUnit2Click()
{
    const SaveSession& session = form_.session();
    const UnitCheckReport report = CheckUnits(session.WorkingImage(), session.slotIndex(), displayNames());
    if (!report.leaders.empty())
        Prompt::warning(&form_, qtText(report.leaders));
    if (!report.registration.empty())
        Prompt::warning(&form_, qtText(report.registration));
}

} // namespace valgard
