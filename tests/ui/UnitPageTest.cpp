// The unit page driven as a user drives it, inside the real main window:
// clicks on cells and buttons, double-clicks on the roster list and on
// cells, the unit number chosen with the keyboard. Every box is answered
// and recorded through the seam; the working image is read back to see
// exactly which bytes an action wrote.

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/MainWindow.h"
#include "ui/UnitPage.h"
#include "vocab/Names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

const QString kBlank = text("（空白）");

// Characters 0..9 carry names; every other roster entry is blank.
constexpr int kNamed = 10;

std::uint16_t nameCode(int k) { return FuncValue1(std::uint32_t(k)); }

QString nameOf(int k) { return qtText(FuncName(nameCode(k))); }

struct Member {
    int unit;
    int slot;
    int chara;
    int cell;
    bool leader = false;
};

void placeMember(SaveImage& image, SlotIndex s, const Member& m)
{
    const int e = 5 * m.unit + m.slot;
    image.setU8(s, layout::kUnitPosition.offset(e), std::uint8_t(m.cell));
    image.setU8(s, layout::kUnitMember.offset(e), std::uint8_t(m.chara));
    if (m.leader)
        SetCharaLeader({image, s}, RosterIndex(m.chara), true);
}

void setStock(SaveImage& image, SlotIndex s, std::initializer_list<int> charas)
{
    int place = 0;
    for (int k : charas)
        image.setU8(s, layout::kStock.offset(place++), std::uint8_t(k));
}

// Two slots in use. Slot 0: unit 01 = 1 (cell 0, leader) and 2 (cell 6);
// unit 02 is full with 3 (leader) .. 7 on cells 0..4; the stock holds 8, 0
// and 9, so every named character stands exactly once. Slot 1: unit 01 = 4
// (cell 2, leader); stock 5, 6.
SaveImage baseImage()
{
    SaveImage image = SaveFiles::image({0, 1});
    for (int slot : {0, 1}) {
        const SlotIndex s(slot);
        for (auto k : RosterIndex::all()) {
            image.setU16(s, layout::kCharaName.offset(k.value()), k.value() < kNamed ? nameCode(k.value()) : NoNameCode);
            // Size bit set on some, to see that leader edits keep it.
            image.setU8(s, layout::kCharaFlags.offset(k.value()), k.value() % 2 ? 0x40 : 0x00);
        }
        for (int e = 0; e < layout::kUnitPosition.count; ++e) {
            image.setU8(s, layout::kUnitPosition.offset(e), layout::kFreedPosition);
            image.setU8(s, layout::kUnitMember.offset(e), layout::kNoEntry);
        }
        for (int p = 0; p < layout::kStock.count; ++p)
            image.setU8(s, layout::kStock.offset(p), layout::kNoEntry);
    }
    const SlotIndex s0(0);
    placeMember(image, s0, {0, 0, 1, 0, true});
    placeMember(image, s0, {0, 1, 2, 6});
    for (int j = 0; j < 5; ++j)
        placeMember(image, s0, {1, j, 3 + j, j, j == 0});
    setStock(image, s0, {8, 0, 9});
    const SlotIndex s1(1);
    placeMember(image, s1, {0, 0, 4, 2, true});
    setStock(image, s1, {5, 6});
    return image;
}

QByteArray unitRegion(const SaveImage& image, SlotIndex s)
{
    const auto* bytes = reinterpret_cast<const char*>(image.bytes().data());
    return QByteArray(bytes + SaveImage::fileOffset(s, kUnitRegion.first), kUnitRegion.length);
}

} // namespace

class UnitPageTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    const SaveImage& image() { return w().session().workingImage(); }
    SlotIndex slot() { return w().session().slotIndex(); }

    template <typename T>
    T* control(const QString& name) { return child<T>(w(), name); }
    QPushButton* button(const char* name) { return control<QPushButton>(QString::fromLatin1(name)); }
    QRadioButton* cell(int c) { return control<QRadioButton>(QStringLiteral("RadioButton%1").arg(c + 1)); }
    QListWidget* stockList() { return control<QListWidget>(QStringLiteral("ListBoxUnit")); }
    QComboBox* unitBox() { return control<QComboBox>(QStringLiteral("ComboBoxUnit")); }

    // Opens a fixture made from the base image, changed by tweak, and shows
    // the unit page.
    void open(const std::function<void(SaveImage&)>& tweak = {})
    {
        SaveImage fixture = baseImage();
        if (tweak)
            tweak(fixture);
        openImage(fixture, QStringLiteral("units.srm"));
        showWindow();
        clickTab(1);
        QCOMPARE(w().activePage().value(), 1);
        prompts().clear();
    }

    void clickRoster(int k) { clickEntry(&w().rosterList(), k); }
    void dblClickRoster(int k) { doubleClickEntry(&w().rosterList(), k); }

    // On the radio indicator, inside the button's click area.
    QPoint cellPoint(int c) { return {8, cell(c)->height() / 2}; }
    void clickCell(int c) { QTest::mouseClick(cell(c), Qt::LeftButton, {}, cellPoint(c)); }
    void dblClickCell(int c) { doubleClickAt(cell(c), cellPoint(c)); }

    void chooseUnit(int index)
    {
        QComboBox* box = unitBox();
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }

    void clickStockRow(int row) { clickEntry(stockList(), row); }

    QStringList captions()
    {
        QStringList out;
        for (int c = 0; c < 10; ++c)
            out << cell(c)->text();
        return out;
    }
    int boldCell()
    {
        int found = -1;
        for (int c = 0; c < 10; ++c)
            if (cell(c)->font().bold())
                found = found == -1 ? c : 99;
        return found;
    }
    QStringList stockRows()
    {
        QStringList out;
        for (int i = 0; i < stockList()->count(); ++i)
            out << stockList()->item(i)->text();
        return out;
    }
    std::uint8_t member(int unit, int slot) { return image().u8(this->slot(), layout::kUnitMember.offset(5 * unit + slot)); }
    std::uint8_t position(int unit, int slot)
    {
        return image().u8(this->slot(), layout::kUnitPosition.offset(5 * unit + slot));
    }
    std::uint8_t flags(int k) { return image().u8(slot(), layout::kCharaFlags.offset(k)); }
    std::vector<int> stock()
    {
        std::vector<int> out;
        for (RosterIndex k : ReadStock({image(), slot()}))
            out.push_back(k.value());
        return out;
    }
    QByteArray units() { return unitRegion(image(), slot()); }

private slots:
    void initTestCase()
    {
        AppFont::install();
        QStringList names;
        for (int k = 0; k < kNamed; ++k) {
            QVERIFY(nameOf(k) != kBlank);
            QVERIFY2(!names.contains(nameOf(k)), qPrintable(nameOf(k)));
            names << nameOf(k);
        }
    }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void pageHasItsControls()
    {
        open();
        QWidget& sheet = w().tabSheet(PageIndex(1));
        const struct {
            const char* name;
            const char* caption;
        } captioned[] = {
            {"Label23", "ユニット番号"}, {"ButtonUnit1", "リーダー"}, {"SpeedButtonUnit2", "入れ替え"},
            {"Button1", "削除"},         {"Label24", "前列"},         {"Label26", "ストック"},
            {"ButtonUnit4", "追加"},     {"ButtonUnit5", "削除"},     {"ButtonUnit2", "チェック"},
            {"ButtonUnit3", "ストックへ"},
        };
        for (const auto& c : captioned) {
            auto* widget = sheet.findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(widget, c.name);
            const QString shown = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                                 : qobject_cast<QAbstractButton*>(widget)->text();
            QCOMPARE(shown, text(c.caption));
        }
        QCOMPARE(control<QGroupBox>("GroupBoxUnit")->title(), text("フォーメーション"));
        QVERIFY(button("SpeedButtonUnit2")->isCheckable());
        QVERIFY(!button("SpeedButtonUnit2")->isChecked());

        QComboBox* box = unitBox();
        QVERIFY(!box->isEditable());
        QCOMPARE(box->count(), 25);
        QCOMPARE(box->itemText(0), QStringLiteral("01"));
        QCOMPARE(box->itemText(24), QStringLiteral("25"));
        QCOMPARE(box->currentIndex(), 0);

        // One exclusive group: checking a cell unchecks the other.
        clickCell(2);
        clickCell(7);
        QVERIFY(!cell(2)->isChecked());
        QVERIFY(cell(7)->isChecked());
        // Left column = cells 0..4 top to bottom, right column 5..9.
        for (int c = 0; c < 5; ++c) {
            QVERIFY(cell(c)->x() < cell(c + 5)->x());
            QCOMPARE(cell(c)->y(), cell(c + 5)->y());
            if (c > 0)
                QVERIFY(cell(c - 1)->y() < cell(c)->y());
        }
    }

    // Nothing clipped or hidden under the roster list or "全て戻す", and the
    // longest name of the catalogue fits a cell, in bold as well.
    void layoutFitsTheWindow()
    {
        open();
        QWidget& sheet = w().tabSheet(PageIndex(1));
        const QRect roster = rectIn(w(), w().rosterList());
        const QRect revert = rectIn(w(), *button("Button6"));
        const QRect pageRect = rectIn(w(), sheet);

        const QList<QWidget*> topLevel = sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(topLevel.size(), 12);
        for (QWidget* widget : topLevel) {
            const QRect r = rectIn(w(), *widget);
            QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
            QVERIFY2(pageRect.contains(r), qPrintable(widget->objectName()));
            QVERIFY2(!r.intersects(roster), qPrintable(widget->objectName()));
            QVERIFY2(!r.intersects(revert), qPrintable(widget->objectName()));
            for (QWidget* other : topLevel)
                QVERIFY2(other == widget || !r.intersects(rectIn(w(), *other)),
                         qPrintable(widget->objectName() + " / " + other->objectName()));
            if (auto* b = qobject_cast<QPushButton*>(widget))
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), qPrintable(b->text()));
            if (auto* l = qobject_cast<QLabel*>(widget))
                QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
        }
        // The stock buttons and "全て戻す" form one column.
        for (const char* name : {"ButtonUnit3", "ButtonUnit4", "ButtonUnit5"}) {
            const QRect r = rectIn(w(), *button(name));
            QCOMPARE(r.left(), revert.left());
            QCOMPARE(r.right(), revert.right());
        }
        QVERIFY(revert.top() - rectIn(w(), *button("ButtonUnit5")).bottom() <= 8);
        auto* group = control<QGroupBox>("GroupBoxUnit");
        QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width());
        QVERIFY(unitBox()->sizeHint().width() <= unitBox()->width());
        QVERIFY(stockList()->width() >= stockList()->fontMetrics().horizontalAdvance(kBlank) * 2);

        QString longest;
        QFont bold = cell(0)->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (NamePool pool : {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed})
            for (std::size_t i = 0; i < PoolSize(pool); ++i) {
                const QString s = qtText(PoolText(pool, i));
                if (metrics.horizontalAdvance(s) > metrics.horizontalAdvance(longest))
                    longest = s;
            }
        for (int c = 0; c < 10; ++c) {
            QRadioButton* r = cell(c);
            const QRect inGroup(r->pos(), r->size());
            QVERIFY(group->contentsRect().contains(inGroup));
            // The indicator and spacing, plus the longest name in bold.
            const int frame = r->sizeHint().width() - r->fontMetrics().horizontalAdvance(r->text());
            QVERIFY2(frame + metrics.horizontalAdvance(longest) <= r->width(), qPrintable(longest));
            for (int d = c + 1; d < 10; ++d)
                QVERIFY(!inGroup.intersects(QRect(cell(d)->pos(), cell(d)->size())));
        }
        QVERIFY(!QRect(control<QLabel>("Label24")->pos(), control<QLabel>("Label24")->size())
                     .intersects(QRect(cell(0)->pos(), cell(0)->size())));
    }

    void drawsTheSelectedUnitWithItsLeaderInBold()
    {
        open();
        QStringList expected(10, kBlank);
        expected[0] = nameOf(1);
        expected[6] = nameOf(2);
        QCOMPARE(captions(), expected);
        QCOMPARE(boldCell(), 0);
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(9)}));

        // The checked cell stays across a change of unit.
        clickCell(3);
        chooseUnit(1);
        QVERIFY(cell(3)->isChecked());
        expected = QStringList(10, kBlank);
        for (int c = 0; c < 5; ++c)
            expected[c] = nameOf(3 + c);
        QCOMPARE(captions(), expected);
        QCOMPARE(boldCell(), 0);

        chooseUnit(2);
        QCOMPARE(captions(), QStringList(10, kBlank));
        QCOMPARE(boldCell(), -1);
    }

    // A cell is its whole rectangle: a click in the empty part right of a
    // short name (two characters) picks it as a click on the name does.
    void aClickBesideAShortNamePicksTheCell()
    {
        std::uint16_t shortName = 0;
        for (std::uint32_t code = 0; code <= 0xFFFF && !shortName; ++code)
            if (qtText(FuncName(std::uint16_t(code))).size() == 2)
                shortName = std::uint16_t(code);
        QVERIFY(shortName);
        open([&](SaveImage& image) { image.setU16(SlotIndex(0), layout::kCharaName.offset(2), shortName); });
        QRadioButton* shortCell = cell(6);
        QCOMPARE(shortCell->text().size(), 2);
        const QPoint beside(shortCell->width() - 3, shortCell->height() / 2);
        QVERIFY2(beside.x() > shortCell->sizeHint().width() + 10, "the point lies right of the caption");

        QTest::mouseClick(shortCell, Qt::LeftButton, {}, beside);
        QVERIFY(shortCell->isChecked());
        QCOMPARE(w().unitPage().checkedCell(), std::optional(FormationCell(6)));
        // The roster character goes there on a double-click.
        dblClickRoster(9);
        QCOMPARE(member(0, 1), 9);
    }

    void doubleClickOnTheRosterPlacesOnAnEmptyCell()
    {
        open();
        clickCell(3);
        dblClickRoster(9);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(cell(3)->text(), nameOf(9));
        QVERIFY(!cell(3)->font().bold());
        // The first free member slot takes it, with the bare cell number.
        QCOMPARE(member(0, 2), 9);
        QCOMPARE(position(0, 2), 3);
        QCOMPARE(member(0, 0), 1);
        QCOMPARE(member(0, 1), 2);
    }

    // The keyboard reaches what the mouse does: Enter on the roster list
    // places as a double-click; on a cell, Space presses it and Enter shows
    // its member.
    void keyboardPlacesExchangesAndShowsMembers()
    {
        open();
        clickCell(3);
        clickRoster(9);
        w().rosterList().setFocus();
        QTest::keyClick(&w().rosterList(), Qt::Key_Return);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(cell(3)->text(), nameOf(9));
        QCOMPARE(member(0, 2), 9);
        QCOMPARE(position(0, 2), 3);

        // Exchange cells 0 and 3 with Space alone.
        click(button("SpeedButtonUnit2"));
        cell(0)->setFocus();
        QTest::keyClick(cell(0), Qt::Key_Space);
        cell(3)->setFocus();
        QTest::keyClick(cell(3), Qt::Key_Space);
        QVERIFY(!button("SpeedButtonUnit2")->isChecked());
        QCOMPARE(position(0, 0), 3);
        QCOMPARE(position(0, 2), 0);

        QTest::keyClick(cell(0), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w().rosterIndex().value(), 9);

        // On the character page Enter on the list places no one.
        const QByteArray before = units();
        clickTab(0);
        clickRoster(5);
        w().rosterList().setFocus();
        QTest::keyClick(&w().rosterList(), Qt::Key_Return);
        QCOMPARE(units(), before);
    }

    void placingRefusals()
    {
        open();
        // No cell checked.
        const QByteArray before = units();
        dblClickRoster(9);
        QCOMPARE(prompts().warnings(), QStringList{text("選択されていません")});
        QCOMPARE(units(), before);

        // An empty cell of a full unit.
        prompts().clear();
        chooseUnit(1);
        clickCell(7);
        dblClickRoster(9);
        QCOMPARE(prompts().warnings(), QStringList{text("それ以上キャラクタを追加できません")});
        QCOMPARE(units(), before);
        QCOMPARE(cell(7)->text(), kBlank);
    }

    void placingOnTheLeadersCellPassesTheLeadership()
    {
        open();
        clickCell(0);
        dblClickRoster(9);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(cell(0)->text(), nameOf(9));
        QCOMPARE(boldCell(), 0);
        QCOMPARE(member(0, 0), 9);
        QCOMPARE(position(0, 0), 0);
        // Bit 7 moves; the size bit of both stays.
        QCOMPARE(flags(1), 0x40);
        QCOMPARE(flags(9), 0xC0);
    }

    // A member whose name is blank leaves its cell "（空白）", and the
    // caption decides: the newcomer joins as a further member.
    void aBlankCaptionCountsAsEmpty()
    {
        open([](SaveImage& image) { placeMember(image, SlotIndex(0), {0, 2, 50, 4}); });
        QCOMPARE(cell(4)->text(), kBlank);
        clickCell(4);
        dblClickRoster(9);
        QCOMPARE(member(0, 2), 50);
        QCOMPARE(member(0, 3), 9);
        QCOMPARE(position(0, 3), 4);
        QCOMPARE(cell(4)->text(), nameOf(9));
    }

    // Marked absent on the character page, a member's roster entry reads
    // "（空白）": back on the unit page its cell reads so too and counts as
    // empty, as the command line's unit operations find it.
    void aMemberMarkedAbsentLeavesItsCellBlank()
    {
        open([](SaveImage& image) { image.setU8(SlotIndex(0), layout::kCharaKind.offset(1), 5); });
        clickCell(0);
        clickTab(0);
        clickRoster(1);
        click(control<QCheckBox>(QStringLiteral("CheckBoxChara")));
        QCOMPARE(w().rosterList().item(1)->text(), kBlank);
        clickTab(1);
        QCOMPARE(cell(0)->text(), kBlank);
        dblClickRoster(9);
        QCOMPARE(member(0, 0), 1);
        QCOMPARE(member(0, 2), 9);
        QCOMPARE(position(0, 2), 0);
    }

    void doubleClickOnTheRosterOnTheCharacterPageChangesNoUnit()
    {
        open();
        clickCell(3);
        clickTab(0);
        QCOMPARE(w().activePage().value(), 0);
        const QByteArray before = units();
        dblClickRoster(9);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(units(), before);
        clickTab(1);
        QCOMPARE(cell(3)->text(), kBlank);
    }

    void removeFromTheUnit()
    {
        open();
        const QByteArray before = units();
        QPushButton* remove = button("Button1");
        click(remove);
        clickCell(5);
        click(remove);
        QCOMPARE(prompts().warnings(),
                 (QStringList{text("選択されていません"), text("そこにはキャラクタがいません")}));
        QCOMPARE(units(), before);

        // The leader on cell 0: its flag goes, the member after it moves up.
        prompts().clear();
        clickCell(0);
        click(remove);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(cell(0)->text(), kBlank);
        QCOMPARE(cell(6)->text(), nameOf(2));
        QCOMPARE(boldCell(), -1);
        QCOMPARE(flags(1), 0x40);
        QCOMPARE(member(0, 0), 2);
        QCOMPARE(position(0, 0), 6);
        QCOMPARE(member(0, 1), 0xFF);
        QCOMPARE(position(0, 1), 0x55);
    }

    void leaderTogglesAndIsIgnoredInExchangeMode()
    {
        open();
        clickCell(6);
        QPushButton* leader = button("ButtonUnit1");
        click(leader);
        QVERIFY(cell(6)->font().bold());
        QCOMPARE(flags(2), 0x80);
        click(leader);
        QVERIFY(!cell(6)->font().bold());
        QCOMPARE(flags(2), 0x00);

        // An empty cell: nothing.
        clickCell(9);
        const QByteArray bytes = SaveFiles::bytes(image());
        click(leader);
        QCOMPARE(SaveFiles::bytes(image()), bytes);

        // Exchange mode: nothing, whatever cell is checked.
        click(button("SpeedButtonUnit2"));
        clickCell(6);
        click(leader);
        QCOMPARE(SaveFiles::bytes(image()), bytes);
        QVERIFY(!cell(6)->font().bold());
        QVERIFY(prompts().shown().isEmpty());
    }

    void exchangeCells()
    {
        open();
        QPushButton* exchange = button("SpeedButtonUnit2");
        chooseUnit(1);
        clickCell(2);

        // Pressing the button clears the checked cell; the first cell only
        // checks; the second exchanges and releases the button.
        click(exchange);
        QVERIFY(exchange->isChecked());
        QVERIFY(exchange->font().bold()); // the mode shows
        QVERIFY(!page().checkedCell());
        clickCell(0);
        QCOMPARE(captions()[0], nameOf(3));
        QVERIFY(exchange->isChecked());
        clickCell(4);
        QVERIFY(!exchange->isChecked());
        QVERIFY(!exchange->font().bold());
        QCOMPARE(captions().mid(0, 5), (QStringList{nameOf(7), nameOf(4), nameOf(5), nameOf(6), nameOf(3)}));
        QCOMPARE(boldCell(), 4);
        QCOMPARE(position(1, 0), 4);
        QCOMPARE(position(1, 4), 0);
        QCOMPARE(member(1, 0), 3);

        // Occupied with empty: the mover's position byte becomes the bare cell.
        click(exchange);
        clickCell(1);
        clickCell(8);
        QCOMPARE(cell(1)->text(), kBlank);
        QCOMPARE(cell(8)->text(), nameOf(4));
        QCOMPARE(position(1, 1), 8);

        // The same cell twice changes nothing and ends the mode; pressing the
        // button again before a second cell leaves it with no cell checked.
        const QByteArray before = units();
        click(exchange);
        clickCell(2);
        clickCell(2);
        QVERIFY(!exchange->isChecked());
        click(exchange);
        clickCell(3);
        click(exchange);
        QVERIFY(!exchange->isChecked());
        QVERIFY(!page().checkedCell());
        QCOMPARE(units(), before);

        // Two quick presses of one cell are a double-click to the window
        // system; they still end the mode, and select no one in the roster.
        const int current = w().rosterIndex().value();
        click(exchange);
        dblClickCell(2);
        QVERIFY(!exchange->isChecked());
        QCOMPARE(w().rosterIndex().value(), current);
        QCOMPARE(units(), before);
        QVERIFY(prompts().shown().isEmpty());
    }

    // Another character becomes current: the value typed for the one shown
    // until then is committed first, not dropped.
    void doubleClickOnACellShowsItsMember()
    {
        open();
        clickTab(0);
        clickRoster(0);
        auto* lv = control<QLineEdit>("ExEditChara1");
        lv->setFocus();
        lv->selectAll();
        QTest::keyClicks(lv, "42");
        clickTab(1);

        // An empty cell changes neither the current character nor the list.
        dblClickCell(9);
        QCOMPARE(w().rosterIndex().value(), 0);
        QCOMPARE(w().rosterList().currentRow(), 0);

        dblClickCell(6);
        QCOMPARE(w().rosterIndex().value(), 2);
        QCOMPARE(w().rosterList().currentRow(), 2);
        QVERIFY(w().rosterList().item(2)->isSelected());
        QCOMPARE(image().u8(slot(), layout::kCharaLv.offset(0)), 42);
        QCOMPARE(lv->text(), QString::number(image().u8(slot(), layout::kCharaLv.offset(2))));
    }

    void stockAddAndRemove()
    {
        open();
        clickRoster(5);
        click(button("ButtonUnit4"));
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(9), nameOf(5)}));
        QCOMPARE(stock(), (std::vector<int>{8, 0, 9, 5}));

        // Nothing selected in the stock list: nothing.
        stockList()->clearSelection();
        click(button("ButtonUnit5"));
        QCOMPARE(stock(), (std::vector<int>{8, 0, 9, 5}));

        clickStockRow(1);
        click(button("ButtonUnit5"));
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(9), nameOf(5)}));
        QCOMPARE(stock(), (std::vector<int>{8, 9, 5}));

        // A second press removes nothing more: no row is selected after a removal.
        QVERIFY(stockList()->selectedItems().isEmpty());
        click(button("ButtonUnit5"));
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(9), nameOf(5)}));
        QCOMPARE(stock(), (std::vector<int>{8, 9, 5}));
        QVERIFY(prompts().shown().isEmpty());
    }

    void addingToAFullStockWarns()
    {
        open([](SaveImage& image) {
            for (int p = 0; p < 100; ++p)
                image.setU8(SlotIndex(0), layout::kStock.offset(p), std::uint8_t(p % 10));
        });
        QCOMPARE(stockList()->count(), 100);
        const QByteArray before = units();
        clickRoster(5);
        click(button("ButtonUnit4"));
        QCOMPARE(prompts().warnings(), QStringList{text("これ以上追加できません")});
        QCOMPARE(units(), before);
        QCOMPARE(stockList()->count(), 100);
    }

    // Two characters with one name: each row removes its own character.
    void removingAStockRowOfASharedName()
    {
        open([](SaveImage& image) {
            image.setU16(SlotIndex(0), layout::kCharaName.offset(9), nameCode(8));
            setStock(image, SlotIndex(0), {9, 0, 8});
        });
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(8)}));
        clickStockRow(0);
        click(button("ButtonUnit5"));
        QCOMPARE(stock(), (std::vector<int>{0, 8}));
        QCOMPARE(stockRows(), (QStringList{nameOf(0), nameOf(8)}));
    }

    void stockEveryUnplacedCharacter()
    {
        open();
        clickCell(6);
        click(button("Button1"));
        chooseUnit(1);
        clickCell(3);
        click(button("Button1"));
        click(button("ButtonUnit3"));
        QCOMPARE(stock(), (std::vector<int>{8, 0, 9, 2, 6}));
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(9), nameOf(2), nameOf(6)}));
        // A second press finds nobody left.
        click(button("ButtonUnit3"));
        QCOMPARE(stockList()->count(), 5);
        QVERIFY(prompts().shown().isEmpty());
    }

    void checkOfACleanSlotSaysSoInTheStatusBar()
    {
        open();
        click(button("ButtonUnit2"));
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(w().statusBar()->currentMessage(), text("問題は見つかりませんでした"));
    }

    void checkShowsTheLeaderBoxFirst()
    {
        open([](SaveImage& image) {
            const SlotIndex s(0);
            SetCharaLeader({image, s}, RosterIndex(2), true);          // unit 01: two leaders
            image.setU8(s, layout::kUnitMember.offset(5 * 2), 120);  // unit 03: a member, no leader
            setStock(image, s, {8, 0, 8});                           // 9 nowhere, 8 twice
        });
        const QByteArray before = SaveFiles::bytes(image());
        click(button("ButtonUnit2"));
        const QStringList expected{
            text("ユニット番号1にはリーダーが2人います\n\rユニット番号3にはリーダーがいません\n\r"),
            nameOf(8) + text("がストックに2人分います\n\r") + nameOf(9)
                + text("がユニットにもストックにも登録されていません！\n\r"),
        };
        QCOMPARE(prompts().warnings(), expected);
        QCOMPARE(SaveFiles::bytes(image()), before);
    }

    void stockListAfterTwoSlotChanges()
    {
        open();
        actionNamed(w(), "N21")->trigger();
        QCOMPARE(stockRows(), (QStringList{nameOf(5), nameOf(6)}));
        QCOMPARE(cell(2)->text(), nameOf(4));
        actionNamed(w(), "N11")->trigger();
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(9)}));
        QCOMPARE(cell(0)->text(), nameOf(1));
    }

    // "全て戻す" on this page restores the unit tables and the stock; the
    // typed character value is committed first and stays.
    void revertUndoesUnitEditsOnly()
    {
        open();
        clickTab(0);
        clickRoster(0);
        auto* lv = control<QLineEdit>("ExEditChara1");
        lv->setFocus();
        lv->selectAll();
        QTest::keyClicks(lv, "42");
        clickTab(1);

        const QByteArray pristine = unitRegion(w().session().pristineImage(), slot());
        clickCell(6);
        click(button("Button1"));
        clickRoster(5);
        click(button("ButtonUnit4"));
        QVERIFY(units() != pristine);

        click(button("Button6"));
        QCOMPARE(units(), pristine);
        QCOMPARE(cell(6)->text(), nameOf(2));
        QCOMPARE(stockRows(), (QStringList{nameOf(8), nameOf(0), nameOf(9)}));
        QCOMPARE(image().u8(slot(), layout::kCharaLv.offset(0)), 42);
    }

    void statusHints()
    {
        open();
        const struct {
            const char* name;
            const char* hint;
        } hints[] = {
            {"SpeedButtonUnit2", "フォーメーションの位置を入れ替える"},
            {"Button1", "選択しているキャラクタをユニットからはずす"},
            {"ButtonUnit1", "選択しているキャラクタをリーダーにする<->戻す"},
            {"ButtonUnit4", "選択しているキャラクタをキャラクタストックに登録"},
            {"ButtonUnit5", "選択しているキャラクタをキャラクタストックからはずす"},
            {"ButtonUnit2", "キャラクタが登録されているか、複数登録されていないかを確認"},
            {"ButtonUnit3", "登録されていないキャラクタを全てストックへ登録"},
        };
        for (const auto& h : hints) {
            QTest::mouseMove(button(h.name), {5, 5});
            QCOMPARE(w().statusText(), text(h.hint));
        }
        // Cells, labels and the unit number keep the line; the group's frame
        // and the stock list empty it.
        QTest::mouseMove(cell(3), {5, 5});
        QTest::mouseMove(control<QLabel>("Label26"), {5, 5});
        QTest::mouseMove(unitBox(), {5, 5});
        QCOMPARE(w().statusText(), text(hints[6].hint));
        auto* group = control<QGroupBox>("GroupBoxUnit");
        QTest::mouseMove(group, {group->width() - 3, group->height() - 3});
        QCOMPARE(w().statusText(), QString());
        QTest::mouseMove(button("ButtonUnit2"), {5, 5});
        QTest::mouseMove(stockList()->viewport(), {5, 5});
        QCOMPARE(w().statusText(), QString());
        QTest::mouseMove(w().rosterList().viewport(), {20, 20});
        QCOMPARE(w().statusText(), text("ダブルクリックでユニットに登録"));
    }

private:
    UnitPage& page() { return w().unitPage(); }
};

QTEST_MAIN(UnitPageTest)
#include "UnitPageTest.moc"
