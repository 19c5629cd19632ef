/*
 * Drives PickerDialog in each PickerMode and checks what it shows and what it reports: one of
 * eight lists is visible per mode, the name pool combo and random button show only for names, the
 * id field for classes, equipment, items and tarot, and the count field only for items. Selection
 * feeds chosenName, selectedIndex, idValue and the id field, which shows the id in hex; typing an
 * id, a preset, the filter and a random draw all move that same selection. Closing is checked
 * through the dialog's result. Each test opens its own shown picker, except where presets must
 * come before the first show.
 */
#include "support/UiProbe.h"
#include "ui/NumberField.h"
#include "ui/PickerDialog.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

// A picker as a caller sets it up, shown (not run modally) so a test can drive it.
std::unique_ptr<PickerDialog> openPicker(PickerMode mode)
{
    auto picker = std::make_unique<PickerDialog>();
    picker->setMode(mode);
    picker->show();
    return picker;
}

} // namespace

class PickerTest : public QObject {
    Q_OBJECT
private slots:
    void modesShowTheirControls_data();
    void modesShowTheirControls();
    void nameModeOkWithoutClickGivesNoName();
    void switchingPoolKeepsChosenName();
    void randomDrawsFromShownPoolOnly();
    void randomDrawsOnlyWhatTheFilterLists();
    void classPresetSelectsEntryAndShowsId();
    void typedIdSelectsEntryOrClearsSelection_data();
    void typedIdSelectsEntryOrClearsSelection();
    void clickedEntryShowsItsId_data();
    void clickedEntryShowsItsId();
    void selectionTakenAwayLeavesNoIdShown_data();
    void selectionTakenAwayLeavesNoIdShown();
    void itemPresetAndCountToggle();
    void itemPresetOfTheEmptyEntrySelectsIt();
    void everyPixelOfARowPicksIt_data();
    void everyPixelOfARowPicksIt();
    void pressBelowTheLastRowKeepsTheSelection();
    void doubleClickClosesOnlyWhenOptionOn_data();
    void doubleClickClosesOnlyWhenOptionOn();
    void cancelAndOkSetTheResult();
    void enterConfirmsAndEscapeCancels_data();
    void enterConfirmsAndEscapeCancels();
    void presetsSelectTheCurrentValueInView_data();
    void presetsSelectTheCurrentValueInView();
    void filterNarrowsTheListAndPicksWhatItShows();
    void filterFindsKatakanaByHiragana();
};

void PickerTest::modesShowTheirControls_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("nameControls");
    QTest::addColumn<bool>("idField");
    QTest::addColumn<bool>("countField");
    QTest::addColumn<int>("entries");

    // Name mode lists the first name pool, 550 entries; items with count share the equipment list,
    // ListBox7, and add only the count field.
    QTest::newRow("name") << int(PickerMode::Name) << "ListBox1" << true << false << false << 550;
    QTest::newRow("fixed character") << int(PickerMode::FixedChara) << "ListBox5" << false << false << false << 25;
    QTest::newRow("class") << int(PickerMode::Class) << "ListBox6" << false << true << false << 101;
    QTest::newRow("equipment") << int(PickerMode::Equipment) << "ListBox7" << false << true << false << 201;
    QTest::newRow("tarot") << int(PickerMode::Tarot) << "ListBox8" << false << true << false << 23;
    QTest::newRow("item with count") << int(PickerMode::ItemWithCount) << "ListBox7" << false << true << true << 201;
}

void PickerTest::modesShowTheirControls()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(bool, nameControls);
    QFETCH(bool, idField);
    QFETCH(bool, countField);
    QFETCH(int, entries);

    auto picker = openPicker(PickerMode(mode));
    // All eight lists exist in every mode; only the mode's list is visible and none starts with a
    // selection.
    for (int n = 1; n <= 8; ++n) {
        const QString name = QStringLiteral("ListBox%1").arg(n);
        auto* box = picker->findChild<QListWidget*>(name);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->isVisible(), name == list);
        QCOMPARE(box->selectedItems().size(), 0);
    }
    QCOMPARE(child<QListWidget>(*picker, qPrintable(list))->count(), entries);
    QCOMPARE(child<QComboBox>(*picker, "ComboBox1")->isVisible(), nameControls);
    QCOMPARE(child<QPushButton>(*picker, "Button3")->isVisible(), nameControls);
    QCOMPARE(child<QLabel>(*picker, "Label1")->isVisible(), idField);
    QCOMPARE(child<NumberField>(*picker, "ExEdit1")->isVisible(), idField);
    QCOMPARE(child<QLabel>(*picker, "Label2")->isVisible(), countField);
    QCOMPARE(child<NumberField>(*picker, "ExEdit2")->isVisible(), countField);
    // The id field starts at "0" in every mode, shown or not.
    QCOMPARE(child<NumberField>(*picker, "ExEdit1")->text(), QStringLiteral("0"));
    // A scroll bar only where the entries need more than the two columns.
    auto* box = child<QListWidget>(*picker, qPrintable(list));
    // A horizontal scroll bar is expected exactly when the last entry falls outside the view;
    // QTRY_COMPARE polls, since the bar can appear after a later layout pass.
    const QRect last = box->visualItemRect(box->item(entries - 1));
    const bool fits = box->viewport()->rect().contains(last);
    QTRY_COMPARE(box->horizontalScrollBar()->isVisible(), !fits);
    if (list == QLatin1String("ListBox8"))
        QVERIFY(fits); // the tarot cards fit
}

// OK with nothing clicked gives NoNameCode, whose name text is the same blank text the tarot
// list's last entry shows.
void PickerTest::nameModeOkWithoutClickGivesNoName()
{
    auto picker = openPicker(PickerMode::Name);
    click(child<QPushButton>(*picker, "Button2"));
    QCOMPARE(picker->result(), int(QDialog::Accepted));
    QCOMPARE(picker->chosenName(), NoNameCode);
    QCOMPARE(qtText(FuncName(picker->chosenName())), QStringLiteral("（空白）"));
}

void PickerTest::switchingPoolKeepsChosenName()
{
    auto picker = openPicker(PickerMode::Name);
    auto* combo = child<QComboBox>(*picker, "ComboBox1");
    auto* male = child<QListWidget>(*picker, "ListBox1");
    auto* female = child<QListWidget>(*picker, "ListBox2");

    // Rows map to codes per pool: FuncValue1 for the first list, FuncValue2 for the second.
    clickEntry(male, 300);
    QCOMPARE(picker->chosenName(), FuncValue1(300));
    QCOMPARE(picker->selectedText(), qtText(FuncName(FuncValue1(300))));

    // Down on the combo shows the second pool, but the name chosen in the first stays until a
    // click there.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(female->isVisible());
    QVERIFY(!male->isVisible());
    QCOMPARE(picker->chosenName(), FuncValue1(300));

    clickEntry(female, 5);
    QCOMPARE(picker->chosenName(), FuncValue2(5));

    // Back in the male pool, a click on the entry still selected there counts again.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(picker->chosenName(), FuncValue2(5));
    clickEntry(male, 300);
    QCOMPARE(picker->chosenName(), FuncValue1(300));

    QTest::keyClick(male, Qt::Key_Down); // a keyboard move in the list chooses as a click does
    QCOMPARE(picker->chosenName(), FuncValue1(301));

    click(child<QPushButton>(*picker, "Button2"));
    QCOMPARE(picker->result(), int(QDialog::Accepted));
    QCOMPARE(picker->chosenName(), FuncValue1(301));
}

void PickerTest::randomDrawsFromShownPoolOnly()
{
    auto picker = openPicker(PickerMode::Name);
    auto* combo = child<QComboBox>(*picker, "ComboBox1");
    auto* random = child<QPushButton>(*picker, "Button3");

    // In each of the first three pools every draw selects a row from 0 to 549, chooses that pool's
    // name for it, and scrolls the row into view.
    for (int pool = 0; pool < 3; ++pool) {
        combo->setCurrentIndex(pool);
        auto* list = child<QListWidget>(*picker, qPrintable(QStringLiteral("ListBox%1").arg(pool + 1)));
        for (int draw = 0; draw < 5; ++draw) {
            click(random);
            const int row = picker->selectedIndex();
            QVERIFY(row >= 0 && row < 550);
            const auto code = pool == 0 ? FuncValue1(row)
                : pool == 1             ? FuncValue2(row)
                                        : FuncValue3(row);
            QCOMPARE(picker->chosenName(), code);
            QVERIFY(list->viewport()->rect().intersects(list->visualItemRect(list->item(row))));
        }
    }

    // The row last drawn in the third pool, checked below to stay put.
    const int monsterRow = picker->selectedIndex();
    // In the fourth pool, ListBox4 with 45 entries, a draw changes nothing: the clicked entry 2
    // stays chosen and ListBox3 keeps its row.
    combo->setCurrentIndex(3);
    auto* fixedPool = child<QListWidget>(*picker, "ListBox4");
    QCOMPARE(fixedPool->count(), 45);
    clickEntry(fixedPool, 2);
    QCOMPARE(picker->chosenName(), FuncValue4(2));
    click(random);
    QCOMPARE(picker->chosenName(), FuncValue4(2));
    QCOMPARE(picker->selectedIndex(), 2);
    QCOMPARE(child<QListWidget>(*picker, "ListBox3")->currentRow(), monsterRow);
}

void PickerTest::randomDrawsOnlyWhatTheFilterLists()
{
    auto picker = openPicker(PickerMode::Name);
    auto* box = child<QListWidget>(*picker, "ListBox1");
    auto* filter = child<QLineEdit>(*picker, "PickerFilter");
    auto* random = child<QPushButton>(*picker, "Button3");

    // One name's full text: the entries listed are those that hold it.
    const QString name = box->item(0)->text();
    typeText(filter, name);
    QList<int> listed;
    for (int row = 0; row < box->count(); ++row)
        if (!box->item(row)->isHidden())
            listed << row;
    // Some entries hold the first name's text, but fewer than ten.
    QVERIFY(!listed.isEmpty() && listed.size() < 10);
    // Twenty draws all land on listed rows, never on a hidden one.
    for (int draw = 0; draw < 20; ++draw) {
        click(random);
        QVERIFY2(listed.contains(picker->selectedIndex()), qPrintable(QString::number(picker->selectedIndex())));
        QCOMPARE(picker->chosenName(), FuncValue1(picker->selectedIndex()));
    }

    // Nothing listed: a draw has nothing to choose from, and the name last
    // drawn stays chosen (the filter only hid it).
    const auto drawn = picker->chosenName();
    QTest::keyClicks(filter, QStringLiteral("zzzz"));
    // Typing text that no entry holds clears the selection.
    QCOMPARE(picker->selectedIndex(), -1);
    click(random);
    QCOMPARE(picker->selectedIndex(), -1);
    QCOMPARE(picker->chosenName(), drawn);
}

void PickerTest::classPresetSelectsEntryAndShowsId()
{
    auto picker = openPicker(PickerMode::Class);
    // Class ids count from 1: class 1 is row 0.
    picker->presetClass(1);
    QCOMPARE(picker->selectedIndex(), 0);
    QCOMPARE(child<NumberField>(*picker, "ExEdit1")->text(), QStringLiteral("1"));

    auto later = openPicker(PickerMode::Class);
    later->presetClass(101);
    QCOMPARE(later->selectedIndex(), 100);
    QCOMPARE(later->selectedText(), qtText(FuncClass(101)));
    // Class 101 is row 100, and the field shows 101 in hex, "65".
    QCOMPARE(child<NumberField>(*later, "ExEdit1")->text(), QStringLiteral("65"));
}

void PickerTest::typedIdSelectsEntryOrClearsSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");

    // Typed ids are hex: 1A is 26, the class on row 25; 65 is 101, row 100, the last; 66 is 102,
    // past the list.
    QTest::newRow("class 1A is class 26") << int(PickerMode::Class) << "1a" << 25;
    QTest::newRow("class 0 has no entry") << int(PickerMode::Class) << "0" << -1;
    QTest::newRow("class 65 is the last") << int(PickerMode::Class) << "65" << 100;
    QTest::newRow("class 66 beyond the list") << int(PickerMode::Class) << "66" << -1;
    // Equipment and items use the id as the row: C8 is 200, the last of 201 rows, and C9 is 201,
    // past it.
    QTest::newRow("equipment 0 is the empty slot") << int(PickerMode::Equipment) << "0" << 0;
    QTest::newRow("equipment C8 is the last") << int(PickerMode::Equipment) << "C8" << 200;
    QTest::newRow("item C9 beyond the list") << int(PickerMode::ItemWithCount) << "C9" << -1;
    // Tarot 15 is 21, row 21; 16 is 22, the blank entry on row 22; 17 has no row.
    QTest::newRow("tarot 15 is the last card") << int(PickerMode::Tarot) << "15" << 21;
    QTest::newRow("tarot 16 is the blank entry") << int(PickerMode::Tarot) << "16" << 22;
    QTest::newRow("tarot 17 beyond the list") << int(PickerMode::Tarot) << "17" << -1;
}

void PickerTest::typedIdSelectsEntryOrClearsSelection()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, row);

    auto picker = openPicker(PickerMode(mode));
    auto* field = child<NumberField>(*picker, "ExEdit1");
    // Row 3 is selected first, so a -1 afterwards means the typed id cleared a selection, not that
    // none was made.
    clickEntry(child<QListWidget>(*picker, mode == int(PickerMode::Class) ? "ListBox6" : mode == int(PickerMode::Tarot) ? "ListBox8" : "ListBox7"), 3);
    QCOMPARE(picker->selectedIndex(), 3);

    retype(field, typed);
    QCOMPARE(picker->selectedIndex(), row);
    QCOMPARE(field->text(), typed.toUpper()); // the field keeps what was typed
}

void PickerTest::clickedEntryShowsItsId_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("shown");

    // Item row 200 has id 200, C8; class rows are one below their ids; fixed characters add 101,
    // so row 0 is 101 (65) and row 24 is 125 (7D).
    QTest::newRow("item 200") << int(PickerMode::ItemWithCount) << "ListBox7" << 200 << 200 << "C8";
    QTest::newRow("class entry 25") << int(PickerMode::Class) << "ListBox6" << 25 << 26 << "1A";
    QTest::newRow("tarot entry 22") << int(PickerMode::Tarot) << "ListBox8" << 22 << 22 << "16";
    QTest::newRow("fixed character 0") << int(PickerMode::FixedChara) << "ListBox5" << 0 << 101 << "65";
    QTest::newRow("fixed character 24") << int(PickerMode::FixedChara) << "ListBox5" << 24 << 125 << "7D";
}

void PickerTest::clickedEntryShowsItsId()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(int, id);
    QFETCH(QString, shown);

    auto picker = openPicker(PickerMode(mode));
    auto* box = child<QListWidget>(*picker, qPrintable(list));
    clickEntry(box, row);
    QCOMPARE(picker->selectedIndex(), row);
    QCOMPARE(picker->idValue(), id);
    QCOMPARE(child<NumberField>(*picker, "ExEdit1")->text(), shown);
    QCOMPARE(picker->selectedText(), box->item(row)->text());
}

void PickerTest::selectionTakenAwayLeavesNoIdShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("shown");

    // A value with no entry: 0 before the classes, FF past the other lists.
    QTest::newRow("class") << int(PickerMode::Class) << "ListBox6" << "0";
    QTest::newRow("equipment") << int(PickerMode::Equipment) << "ListBox7" << "FF";
    QTest::newRow("item") << int(PickerMode::ItemWithCount) << "ListBox7" << "FF";
    QTest::newRow("tarot") << int(PickerMode::Tarot) << "ListBox8" << "FF";
}

void PickerTest::selectionTakenAwayLeavesNoIdShown()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(QString, shown);

    auto picker = openPicker(PickerMode(mode));
    auto* box = child<QListWidget>(*picker, qPrintable(list));
    auto* field = child<NumberField>(*picker, "ExEdit1");
    clickEntry(box, 11);
    QCOMPARE(picker->selectedIndex(), 11);
    QVERIFY(field->text() != shown);

    // Ctrl+click on the selected entry takes the selection away; the id
    // field must not go on naming entry 11.
    clickEntry(box, 11, Qt::ControlModifier);
    QCOMPARE(picker->selectedIndex(), -1);
    QCOMPARE(field->text(), shown);
    QCOMPARE(picker->selectedIndex(), -1); // the value shown selects nothing either
}

void PickerTest::itemPresetAndCountToggle()
{
    auto picker = openPicker(PickerMode::ItemWithCount);
    // The count preset shows in the count field as given.
    picker->presetItem(5, 99);
    QCOMPARE(picker->selectedIndex(), 5);
    QCOMPARE(picker->selectedText(), qtText(FuncItem(5)));
    QCOMPARE(picker->idValue(), 5);
    QCOMPARE(picker->countText(), QStringLiteral("99"));

    auto* count = child<NumberField>(*picker, "ExEdit2");
    const QPoint middle = count->rect().center();
    // Double-clicks on the count field alternate what it shows: 99, then 0, then 99 again.
    QTest::mouseDClick(count, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(picker->countText(), QStringLiteral("0")); // nothing remembered yet
    QTest::mouseDClick(count, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(picker->countText(), QStringLiteral("99"));

    // The count clamps to 255.
    retype(count, QStringLiteral("300"));
    QCOMPARE(picker->countValue(), 255);
    retype(count, QStringLiteral("12"));
    // After typing 12, double-clicks give 99 and then 12 again.
    QTest::mouseDClick(count, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(picker->countValue(), 99);
    QTest::mouseDClick(count, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(picker->countValue(), 12);
    QCOMPARE(picker->countText(), QStringLiteral("12"));
}

// An empty inventory entry holds item 0: the field already shows "0", so
// only a direct selection marks the entry, and OK then keeps the count.
void PickerTest::itemPresetOfTheEmptyEntrySelectsIt()
{
    auto picker = openPicker(PickerMode::ItemWithCount);
    // The preset itself selects row 0, and the count typed afterwards is the one OK keeps.
    picker->presetItem(0, 7);
    QCOMPARE(picker->selectedIndex(), 0);
    QCOMPARE(picker->idValue(), 0);
    retype(child<NumberField>(*picker, "ExEdit2"), QStringLiteral("12"));
    click(child<QPushButton>(*picker, "Button2"));
    QCOMPARE(picker->result(), int(QDialog::Accepted));
    QCOMPARE(picker->selectedIndex(), 0);
    QCOMPARE(picker->countValue(), 12);
}

void PickerTest::everyPixelOfARowPicksIt_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("name") << int(PickerMode::Name);
    QTest::newRow("fixed character") << int(PickerMode::FixedChara);
    QTest::newRow("class") << int(PickerMode::Class);
    QTest::newRow("item") << int(PickerMode::ItemWithCount);
    QTest::newRow("tarot") << int(PickerMode::Tarot);
}

// A click on the last pixel line of a row, or the first of the next, picks
// a row; none clears the selection that OK would then read as "nothing".
void PickerTest::everyPixelOfARowPicksIt()
{
    QFETCH(int, mode);
    auto picker = openPicker(PickerMode(mode));
    // The mode's list is the only visible one, so the loop ends holding it.
    QListWidget* box = nullptr;
    for (auto* list : picker->findChildren<QListWidget*>())
        if (list->isVisible())
            box = list;
    QVERIFY(box);
    const int x = box->visualItemRect(box->item(0)).center().x();
    const int lastTop = box->visualItemRect(box->item(5)).bottom();
    // Every pixel line from the top through the bottom line of row 5 lies in some row, so the rows
    // leave no gap between them.
    for (int y = 0; y <= lastTop; ++y)
        QVERIFY2(box->indexAt(QPoint(x, y)).isValid(), qPrintable(QStringLiteral("y = %1").arg(y)));

    for (const int row : {1, 4}) {
        const QRect rect = box->visualItemRect(box->item(row));
        // The bottom line of row 1 picks row 1 and the line just under it row 2; likewise rows 4
        // and 5.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(x, rect.bottom()));
        QCOMPARE(picker->selectedIndex(), row);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(x, rect.bottom() + 1));
        QCOMPARE(picker->selectedIndex(), row + 1);
    }
}

void PickerTest::pressBelowTheLastRowKeepsTheSelection()
{
    auto picker = openPicker(PickerMode::Tarot);
    auto* box = child<QListWidget>(*picker, "ListBox8");
    clickEntry(box, 3);
    QCOMPARE(picker->selectedIndex(), 3);
    const QRect last = box->visualItemRect(box->item(box->count() - 1));
    // Four pixels under the last tarot entry is still inside the view but in no row; a click and a
    // double-click there leave row 3 and its id.
    const QPoint below(last.center().x(), last.bottom() + 4);
    QVERIFY(box->viewport()->rect().contains(below));
    QVERIFY(!box->indexAt(below).isValid());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(picker->selectedIndex(), 3);
    QCOMPARE(picker->idValue(), 3);
}

void PickerTest::doubleClickClosesOnlyWhenOptionOn_data()
{
    QTest::addColumn<bool>("option");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void PickerTest::doubleClickClosesOnlyWhenOptionOn()
{
    QFETCH(bool, option);

    auto picker = openPicker(PickerMode::Equipment);
    QVERIFY(picker->doubleClickCloses()); // on at creation
    picker->setDoubleClickCloses(option);
    doubleClickEntry(child<QListWidget>(*picker, "ListBox7"), 7);
    QCOMPARE(picker->selectedIndex(), 7);
    QCOMPARE(picker->idValue(), 7);
    // With the option on, the double-click selects entry 7 and accepts; off, it only selects, the
    // dialog stays open and result() keeps QDialog's initial Rejected.
    QCOMPARE(picker->isVisible(), !option);
    QCOMPARE(picker->result(), option ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void PickerTest::cancelAndOkSetTheResult()
{
    auto picker = openPicker(PickerMode::Tarot);
    clickEntry(child<QListWidget>(*picker, "ListBox8"), 4);
    // Button1 cancels and Button2 accepts; the accepted tarot entry 22 is the blank one.
    click(child<QPushButton>(*picker, "Button1"));
    QVERIFY(!picker->isVisible());
    QCOMPARE(picker->result(), int(QDialog::Rejected));

    auto again = openPicker(PickerMode::Tarot);
    clickEntry(child<QListWidget>(*again, "ListBox8"), 22);
    click(child<QPushButton>(*again, "Button2"));
    QCOMPARE(again->result(), int(QDialog::Accepted));
    QCOMPARE(again->selectedIndex(), 22);
    QCOMPARE(again->selectedText(), QStringLiteral("（空白）"));
}

void PickerTest::enterConfirmsAndEscapeCancels_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inIdField");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter in the list") << int(Qt::Key_Return) << false << int(QDialog::Accepted);
    QTest::newRow("keypad Enter in the id field") << int(Qt::Key_Enter) << true << int(QDialog::Accepted);
    QTest::newRow("Escape in the list") << int(Qt::Key_Escape) << false << int(QDialog::Rejected);
}

void PickerTest::enterConfirmsAndEscapeCancels()
{
    QFETCH(int, key);
    QFETCH(bool, inIdField);
    QFETCH(int, result);
    auto picker = openPicker(PickerMode::Class);
    // The picker is made the active window first, so keys go to the widget given focus.
    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker.get()));
    auto* list = child<QListWidget>(*picker, "ListBox6");
    clickEntry(list, 3);
    QWidget* target = inIdField ? static_cast<QWidget*>(child<NumberField>(*picker, "ExEdit1")) : list;
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QVERIFY(!picker->isVisible());
    QCOMPARE(picker->result(), result);
    // Either way the selection made before the key is kept.
    QCOMPARE(picker->selectedIndex(), 3);
}

void PickerTest::presetsSelectTheCurrentValueInView_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("row"); // -1: nothing selected
    // Preset values map to rows: equipment and tarot cards by value, a tarot value of 255 to the
    // blank entry on row 22, fixed characters as value less 101, so 124 is row 23 and 12 has no
    // row.
    QTest::newRow("equipment") << int(PickerMode::Equipment) << "ListBox7" << 180 << 180;
    QTest::newRow("tarot card") << int(PickerMode::Tarot) << "ListBox8" << 21 << 21;
    QTest::newRow("tarot: no card") << int(PickerMode::Tarot) << "ListBox8" << 255 << 22;
    QTest::newRow("fixed character") << int(PickerMode::FixedChara) << "ListBox5" << 124 << 23;
    QTest::newRow("not a fixed character") << int(PickerMode::FixedChara) << "ListBox5" << 12 << -1;
    // A name from the third pool shows ListBox3 with its row selected; a name in no pool leaves
    // the first list shown with nothing selected.
    QTest::newRow("monster name") << int(PickerMode::Name) << "ListBox3" << int(FuncValue3(540)) << 540;
    QTest::newRow("name in no pool") << int(PickerMode::Name) << "ListBox1" << int(NoNameCode) << -1;
}

void PickerTest::presetsSelectTheCurrentValueInView()
{
    QFETCH(int, mode);
    QFETCH(QString, list);
    QFETCH(int, value);
    QFETCH(int, row);
    // Presets come before the first show here, so the checks show that the selected row is put
    // into view when the picker appears.
    auto picker = std::make_unique<PickerDialog>();
    picker->setMode(PickerMode(mode));
    switch (PickerMode(mode)) {
    case PickerMode::Equipment: picker->presetEquipment(value); break;
    case PickerMode::Tarot: picker->presetTarot(value); break;
    case PickerMode::FixedChara: picker->presetFixedCharacter(value); break;
    default: picker->presetName(std::uint16_t(value)); break;
    }
    picker->show();
    // Waits until the window is exposed so the item rectangles are those of the laid-out view.
    QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
    auto* box = child<QListWidget>(*picker, list);
    QVERIFY(box->isVisible());
    QCOMPARE(picker->selectedIndex(), row);
    if (row >= 0) {
        QVERIFY(box->viewport()->rect().contains(box->visualItemRect(box->item(row))));
        if (PickerMode(mode) == PickerMode::Name)
            QCOMPARE(int(picker->chosenName()), value); // OK without a click keeps the name
        else if (PickerMode(mode) != PickerMode::FixedChara)
            QCOMPARE(picker->idValue(), row);
    } else if (PickerMode(mode) == PickerMode::Name) {
        QCOMPARE(picker->chosenName(), NoNameCode);
    }
}

void PickerTest::filterNarrowsTheListAndPicksWhatItShows()
{
    auto picker = openPicker(PickerMode::Equipment);
    picker->presetEquipment(5);
    auto* box = child<QListWidget>(*picker, "ListBox7");
    auto* filter = child<QLineEdit>(*picker, "PickerFilter");
    QVERIFY(filter->isVisible());
    // The filter field lies outside the list.
    QVERIFY(!filter->geometry().intersects(box->geometry()));

    // Part of an item's text: the entries that hold it stay, the first of
    // them is selected (so that Enter takes it), its id shown.
    const QString wanted = qtText(ItemListText(150));
    // Two characters from the middle of item 150's text; every row is hidden exactly when its text
    // lacks them.
    const QString part = wanted.mid(wanted.size() / 2, 2);
    typeText(filter, part);
    int first = -1;
    for (int row = 0; row < box->count(); ++row) {
        const bool holds = box->item(row)->text().contains(part);
        QCOMPARE(box->item(row)->isHidden(), !holds);
        if (holds && first < 0)
            first = row;
    }
    QVERIFY(!box->item(150)->isHidden());
    // The first row still shown is selected, and for equipment its id is its row.
    QCOMPARE(picker->selectedIndex(), first);
    QCOMPARE(picker->idValue(), first);

    // Text in no entry: nothing shown, nothing chosen, no id shown.
    QTest::keyClicks(filter, QStringLiteral("zzzz"));
    QCOMPARE(picker->selectedIndex(), -1);
    // With nothing listed the id field shows FF, the value with no entry.
    QCOMPARE(child<NumberField>(*picker, "ExEdit1")->text(), QStringLiteral("FF"));
    for (int row = 0; row < box->count(); ++row)
        QVERIFY(box->item(row)->isHidden());

    // Escape empties the filter (the picker stays open), a second Escape cancels.
    picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker.get()));
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    QVERIFY(picker->isVisible());
    QCOMPARE(filter->text(), QString());
    for (int row = 0; row < box->count(); ++row)
        QVERIFY(!box->item(row)->isHidden());
    // Down in the filter moves focus into the list, where Escape closes the picker.
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
}

void PickerTest::filterFindsKatakanaByHiragana()
{
    // A katakana name found by its hiragana (the other forms: vocab's tests).
    auto picker = openPicker(PickerMode::Name);
    auto* box = child<QListWidget>(*picker, "ListBox1");
    int row = -1;
    QString name;
    for (int j = 0; j < box->count() && row < 0; ++j) {
        const QString t = box->item(j)->text();
        // The first entry with at least three characters whose first two are in the katakana range
        // U+30A1 to U+30F3.
        if (t.size() >= 3 && t[0] >= QChar(0x30A1) && t[0] <= QChar(0x30F3) && t[1] >= QChar(0x30A1)
            && t[1] <= QChar(0x30F3)) {
            row = j;
            name = t;
        }
    }
    QVERIFY(row >= 0);
    QString hiragana = name.left(2);
    // The hiragana block lies 0x60 below the katakana block in Unicode, so this gives the same
    // sounds in hiragana.
    for (QChar& c : hiragana)
        c = QChar(c.unicode() - 0x60);
    auto* filter = child<QLineEdit>(*picker, "PickerFilter");
    filter->setText(hiragana);
    QVERIFY(!box->item(row)->isHidden());
    // The filter keeps the entry found and selects one that holds its two katakana, with that
    // row's male-pool code chosen.
    QVERIFY(box->item(picker->selectedIndex())->text().contains(name.left(2)));
    QCOMPARE(picker->chosenName(), PoolCode(NamePool::Male, std::uint32_t(picker->selectedIndex())));
    // Rows stay shown exactly when they hold the katakana, so the hiragana filter matches as the
    // katakana would.
    for (int j = 0; j < box->count(); ++j)
        QCOMPARE(box->item(j)->isHidden(), !box->item(j)->text().contains(name.left(2)));
}

QTEST_MAIN(PickerTest)
#include "PickerTest.moc"
