// The character page in the real main window: the commit points of the
// numeric fields, "最強", presence, the four picker flows answered through
// the modal seam, the size choice, and how the page looks.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "model/Campaign.h"
#include "model/Roster.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/CharacterPage.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"
#include "ui/PickerDialog.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

// The text a roster entry shows for an absent character: unticking presence turns the entry into
// it, and demoSave counts every entry that differs from it as named.
const QString kBlank = QStringLiteral("（空白）");

// The characters of the fixture, slot 0 (slot 1 holds other values).
constexpr int kOrdinary = 0; // kind 12, class 12
constexpr int kFixed = 1;    // fixed character 105, class 57
constexpr int kAbsent = 2;   // kind 0, class 0, Exp 120
constexpr int kClassless = 4; // kind 7, class 0

// One fixture character as `put` writes it: its roster index and each stored field, with the stats
// in the order `CharaStats` keeps them.
struct Chara {
    int index;
    std::uint8_t kind;
    std::uint8_t classId;
    std::uint8_t flags;
    std::uint8_t equip;
    std::uint16_t name;
    CharaStats stats; // lv, next, hp, str, agi, int, cha, ali, luk, cost
};

// Writes each field of `c` into slot `s` through the per-field setters. The flags byte alone goes
// straight to offset 206 + index of the slot, so character 3 lands on byte 209.
void put(SaveImage& image, SlotIndex s, const Chara& c)
{
    const RosterIndex i(c.index);
    SetCharaKind({image, s}, i, c.kind);
    SetCharaClass({image, s}, i, c.classId);
    image.setU8(s, 206 + c.index, c.flags); // CharaFlags, all eight bits as given
    SetCharaEquip({image, s}, i, c.equip);
    SetCharaName({image, s}, i, c.name);
    WriteCharaStats({image, s}, i, c.stats);
}

// Builds a two-slot image and overwrites five characters of slot 0 and two of slot 1. Every other
// roster entry keeps what `SaveFiles::image` gave it. The tests below compare against these exact
// numbers.
SaveImage fixtureImage()
{
    SaveImage image = SaveFiles::image({0, 1});
    const SlotIndex s0(0), s1(1);
    // Flags 0x15 leave bit 0x40 clear, so the page shows size S. Equip 5 and name `FuncValue1(0)`
    // are where the equipment and name pickers open.
    put(image, s0, {kOrdinary, 12, 12, 0x15, 5, FuncValue1(0), {10, 70, 300, 11, 12, 13, 14, 15, 16, 500}});
    // Flags 0xEA have bit 0x40 set (size L). The name `FuncValue4(24)` puts the name picker on
    // pool 3, row 24, and kind 105 puts the fixed-character picker on row 105 − 101 = 4.
    put(image, s0, {kFixed, 105, 57, 0xEA, 0, FuncValue4(24), {20, 100, 999, 21, 22, 23, 24, 25, 26, 40}});
    // next -20: a stored Exp of 120.
    put(image, s0, {kAbsent, 0, 0, 0x00, 201, FuncValue2(10), {1, -20, 5, 1, 1, 1, 1, 1, 1, 1}});
    // Character 3 holds the maxima (HP and Cost 65535, every other stat 255). It is the entry the
    // commit tests press to move off character 0.
    put(image, s0, {3, 33, 33, 0xBF, 200, FuncValue3(7), {99, 0, 65535, 255, 255, 255, 255, 255, 255, 65535}});
    // Kind 7 with class 0: ticking presence writes kind 1, and the class picker opens with nothing
    // selected.
    put(image, s0, {kClassless, 7, 0, 0x40, 9, FuncValue1(40), {5, 50, 50, 5, 5, 5, 5, 5, 5, 5}});
    // Slot 1 differs from slot 0 at entries 0 and 60, so a slot switch shows new names and a Str
    // of 41 at entry 60.
    put(image, s1, {kOrdinary, 40, 40, 0x00, 3, FuncValue2(0), {30, 10, 700, 31, 32, 33, 34, 35, 36, 900}});
    put(image, s1, {60, 41, 41, 0x40, 4, FuncValue2(60), {40, 20, 800, 41, 42, 43, 44, 45, 46, 1000}});
    return image;
}

// How the page set up the picker, seen before the test drives it.
struct PickerSeen {
    bool ran = false;
    QString caption;
    PickerMode mode = PickerMode::Name;
    bool dblClickCloses = false;
    // -2 means "not recorded". It stays apart from the -1 that the picker reports when nothing is
    // selected.
    int selected = -2;
    // The id the picker was given; the class picker reports 57 for class 57.
    int id = -1;
};

} // namespace

// Each test slot gets a fresh main window through `setUp`/`tearDown` from the harness. `w()`,
// `prompts()`, `openImage` and the click helpers all come from `MainWindowHarness`.
class CharacterPageTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // Reset by `answerPicker` and filled inside the dialog callback. After the click that opened
    // the picker, a test reads here how the page had set the picker up.
    PickerSeen seen_;

    // Tab page 0 of the main window; every control the helpers below find by object name lives on
    // it.
    QWidget& sheet() { return w().tabSheet(PageIndex(0)); }
    QListWidget& roster() { return w().rosterList(); }

    template <typename T>
    T* control(const QString& name) { return child<T>(sheet(), name); }
    // Fields 1 to 10 do not follow `CharaStats` order: field 10 is NEXT Lv, and fields 1 to 9 are
    // Lv, HP, Str, Agi, Int, Cha, Ali, Luk, Cost (see `shownStats`).
    NumberField* field(int n) { return control<NumberField>(QStringLiteral("ExEditChara%1").arg(n)); }
    QPushButton* button(int n) { return control<QPushButton>(QStringLiteral("ButtonChara%1").arg(n)); }
    QLabel* label(const char* name) { return control<QLabel>(QString::fromLatin1(name)); }
    QCheckBox* presence() { return control<QCheckBox>(QStringLiteral("CheckBoxChara")); }

    // Reads from the session's working image, not from the widgets, so it sees only values that a
    // commit point has written.
    CharaRecord stored(int i, int slot = 0)
    {
        return ReadChara({w().session().workingImage(), SlotIndex(slot)}, RosterIndex(i));
    }
    CharaStats shownStats()
    {
        auto v = [this](int n) { return static_cast<int>(field(n)->value()); };
        // Reorders the fields into `CharaStats` order: Lv, NEXT Lv, HP, then the stats, then Cost.
        return {v(1), v(10), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)};
    }
    QString rosterText(int i) { return roster().item(i)->text(); }

    void openFixture()
    {
        openImage(fixtureImage());
        showWindow();
    }

    // A mouse press on a roster row; this is one of the page's commit points.
    void pressRosterEntry(int row) { clickEntry(&roster(), row); }

    // Asserts that the index really moved, so a later failed check is not blamed on the wrong
    // character.
    void select(int row)
    {
        pressRosterEntry(row);
        QCOMPARE(w().rosterIndex().value(), row);
    }

    // Answers the next dialog: shows the picker, notes how it was set up,
    // lets drive click in it, and answers with the result its buttons left
    // (accepted after "OK", rejected after "キャンセル" or no button).
    void answerPicker(std::function<void(PickerDialog&)> drive)
    {
        // Cleared first so that a `ran` left over from an earlier picker cannot pass when no
        // dialog opens.
        seen_ = {};
        // The callback runs later, when the page shows its modal dialog. `drive` is therefore
        // captured by value: `answerPicker` has already returned by then.
        prompts().answerDialogByClicks([this, drive](QDialog& dialog) {
            auto* picker = qobject_cast<PickerDialog*>(&dialog);
            QVERIFY(picker);
            QVERIFY(QTest::qWaitForWindowExposed(picker));
            // Taken before `drive` clicks anything, so `selected` and `id` are what the page
            // preset, not what the test chose.
            seen_ = {true,
                     picker->windowTitle(),
                     picker->mode(),
                     picker->doubleClickCloses(),
                     picker->selectedIndex(),
                     picker->idValue()};
            drive(*picker);
        });
    }

    // List 1 to 4 are the name pools (pool index + 1), 5 the fixed characters, 6 the classes and 7
    // the items.
    static QListWidget* pickerList(PickerDialog& picker, int n)
    {
        return child<QListWidget>(picker, QStringLiteral("ListBox%1").arg(n));
    }
    // Button2 is "OK" and Button1 is "キャンセル" in every picker these tests open.
    static void clickOk(PickerDialog& picker) { click(child<QPushButton>(picker, "Button2")); }
    static void clickCancel(PickerDialog& picker) { click(child<QPushButton>(picker, "Button1")); }

private slots:
    // Installed once for the whole run, before any window is built, so the glyph and width checks
    // measure the application font.
    void initTestCase() { AppFont::install(); }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void showsTheCurrentCharacter()
    {
        openFixture();
        QCOMPARE(w().rosterIndex().value(), 0);
        QVERIFY(presence()->isChecked());
        // Label22 shows the name, Label1 the fixed character ("なし" for the ordinary kind 12),
        // Label2 the class and Label21 the equipped item.
        QCOMPARE(label("Label22")->text(), qtText(FuncName(FuncValue1(0))));
        QCOMPARE(label("Label1")->text(), text("なし"));
        QCOMPARE(label("Label2")->text(), qtText(FuncClass(12)));
        QCOMPARE(label("Label21")->text(), qtText(FuncItem(5)));
        QVERIFY(control<QRadioButton>("RadioButtonChara1")->isChecked());
        QCOMPARE(shownStats(), (CharaStats{10, 70, 300, 11, 12, 13, 14, 15, 16, 500}));

        select(kFixed);
        QCOMPARE(label("Label1")->text(), qtText(FuncFixName(105)));
        QVERIFY(control<QRadioButton>("RadioButtonChara2")->isChecked());

        // A stored Exp of 120 shows NEXT Lv 0; item 201 has no text.
        select(kAbsent);
        QVERIFY(!presence()->isChecked());
        // NEXT Lv is 100 − Exp, shown no lower than 0: a stored Exp of 120 gives 100 − 120 = −20,
        // shown as 0.
        QCOMPARE(field(10)->value(), 0);
        QCOMPARE(label("Label21")->text(), QString());

        // Every entry of the list is its stored name, present or not.
        const auto codes = ReadRosterNames({w().session().workingImage(), SlotIndex(0)});
        // The roster always has 100 entries; each one shows its stored name code.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(rosterText(i), qtText(FuncName(codes[i])));
        // The absent entry still lists its own name, `FuncValue2(10)`, not the blank text.
        QCOMPARE(rosterText(kAbsent), qtText(FuncName(FuncValue2(10))));
    }

    void typedValueIsCommittedToTheCharacterLeftByMousePress()
    {
        openFixture();
        const SaveImage before = w().session().workingImage();
        retype(field(2), "1234");
        retype(field(10), "40");
        // An unchanged image proves that typing alone writes nothing.
        QCOMPARE(w().session().workingImage(), before); // pending until a commit

        // The press first writes the pending values into character 0, then loads character 3 into
        // the fields.
        pressRosterEntry(3);
        QCOMPARE(w().rosterIndex().value(), 3);
        QCOMPARE(stored(kOrdinary).hp, 1234);
        // NEXT Lv 40 typed is stored as Exp 100 − 40 = 60.
        QCOMPARE(stored(kOrdinary).exp, 60);
        QCOMPARE(stored(3).hp, 65535); // the second character untouched, and shown
        QCOMPARE(field(2)->value(), 65535);
        QCOMPARE(label("Label22")->text(), qtText(FuncName(FuncValue3(7))));

        // A press on the entry already current commits too.
        retype(field(3), "77");
        pressRosterEntry(3);
        QCOMPARE(stored(3).str, 77);

        // The press commits the character's fields only: funds typed on the
        // other page stay held for their own commit points.
        w().pageControl().setCurrentIndex(2);
        auto* funds = w().findChild<NumberField*>(QStringLiteral("ExEditEx1"));
        QVERIFY(funds);
        const std::uint32_t storedFunds = ReadFunds({w().session().workingImage(), SlotIndex(0)});
        retype(funds, "4321");
        w().pageControl().setCurrentIndex(0);
        retype(field(3), "78");
        pressRosterEntry(3);
        QCOMPARE(stored(3).str, 78);
        // The stored funds are unchanged while the typed "4321" is still in the field, waiting for
        // its own commit.
        QCOMPARE(ReadFunds({w().session().workingImage(), SlotIndex(0)}), storedFunds);
        QCOMPARE(funds->text(), QStringLiteral("4321"));
    }

    // A stored Exp of 120 shows NEXT Lv 0. Leaving the character commits it back as 100 − 0 = 100,
    // clamping the Exp.
    void expAboveHundredIsWrittenBackAsHundred()
    {
        openFixture();
        select(kAbsent);
        QCOMPARE(stored(kAbsent).exp, 120);
        pressRosterEntry(kOrdinary);
        QCOMPARE(stored(kAbsent).exp, 100);
    }

    void keyboardMoveInTheRosterCommitsFirst()
    {
        openFixture();
        retype(field(4), "201");
        roster().setFocus();
        // The arrow key moves the row without a mouse press; the commit must still reach character
        // 0 before character 1 is shown.
        QTest::keyClick(&roster(), Qt::Key_Down);
        QCOMPARE(w().rosterIndex().value(), 1);
        QCOMPARE(stored(kOrdinary).agi, 201);
        // 22 is the fixed character's Agi, now shown in place of the typed 201.
        QCOMPARE(field(4)->value(), 22);
    }

    void otherPagesSelectThroughTheCommit()
    {
        openFixture();
        retype(field(5), "150");
        // The entry point that other pages use. It commits the typed Int to character 0 and moves
        // both the index and the list to 60.
        w().characterPage().selectCharacter(RosterIndex(60));
        QCOMPARE(stored(kOrdinary).intel, 150);
        QCOMPARE(w().rosterIndex().value(), 60);
        QCOMPARE(roster().currentRow(), 60);

        // Even when the index moved before the list did, the typed values go
        // to the character they were typed for.
        retype(field(5), "151");
        // The session's current index changes before the list row does. The commit on the row
        // change must still target entry 60, whose fields hold the typed 151.
        w().session().characterForm().setCurrent(RosterIndex(kFixed));
        roster().setCurrentRow(kFixed);
        QCOMPARE(stored(60).intel, 151);
        QCOMPARE(stored(kFixed).intel, 23);
        // 23 is the fixed character's own Int, loaded after the commit.
        QCOMPARE(field(5)->value(), 23);
    }

    void strongestSetsPresetsWithoutWritingAndRestores()
    {
        openFixture();
        const SaveImage before = w().session().workingImage();
        // Presets: Lv 99, NEXT Lv 100 (Exp 0), HP 999, each stat 255 and Cost 0.
        const CharaStats presets{99, 100, 999, 255, 255, 255, 255, 255, 255, 0};
        const CharaStats storedStats{10, 70, 300, 11, 12, 13, 14, 15, 16, 500};

        click(button(5));
        QCOMPARE(shownStats(), presets);
        QCOMPARE(w().session().workingImage(), before);

        // A second press, with every field still at its preset, brings back the stored values.
        click(button(5));
        QCOMPARE(shownStats(), storedStats);

        // One field moved off its preset: the next press sets the presets again.
        click(button(5));
        // Ali 254 is one off its preset of 255, so the page no longer sees the presets as set.
        retype(field(7), "254");
        click(button(5));
        QCOMPARE(shownStats(), presets);
        QCOMPARE(w().session().workingImage(), before);

        // The presets are pending like typed values and go in at the commit.
        pressRosterEntry(3);
        QCOMPARE(StatsOf(stored(kOrdinary)), presets);
        QCOMPARE(stored(kOrdinary).exp, 0);
    }

    void presenceRule_data()
    {
        QTest::addColumn<int>("chara");
        QTest::addColumn<int>("kindWhenTicked");
        // Ticking presence writes the class byte as the kind. For the fixed character that is
        // class 57, so kind 105 is lost.
        QTest::newRow("fixed character loses its identity") << kFixed << 57;
        // With class 0, ticking writes kind 1 instead.
        QTest::newRow("class byte 0 gives kind 1") << kClassless << 1;
    }

    void presenceRule()
    {
        QFETCH(int, chara);
        QFETCH(int, kindWhenTicked);
        openFixture();
        select(chara);
        const QString name = label("Label22")->text();
        QCOMPARE(rosterText(chara), name);
        // A pending level typed before the clicks; the end of the test checks that presence did
        // not commit it.
        retype(field(1), "42");

        click(presence());
        QVERIFY(!presence()->isChecked());
        // Unticking writes kind 0 at once. The roster entry turns blank, and Label1 shows no fixed
        // character.
        QCOMPARE(stored(chara).kind, 0);
        QCOMPARE(rosterText(chara), kBlank);
        QCOMPARE(label("Label1")->text(), text("なし"));

        click(presence());
        QVERIFY(presence()->isChecked());
        QCOMPARE(stored(chara).kind, kindWhenTicked);
        QCOMPARE(rosterText(chara), name);
        QCOMPARE(label("Label1")->text(), text("なし"));

        // The box writes only its own field: the typed level is still pending.
        QCOMPARE(field(1)->value(), 42);
        // The stored level differs from the typed 42: the box committed nothing but the kind.
        QVERIFY(stored(chara).lv != 42);
    }

    void presenceWritesOnAClickOrSpace()
    {
        openFixture();
        select(kOrdinary);
        // Space toggles the box and writes as a click does.
        presence()->setFocus();
        // Space toggles the box like a click, so it must also write kind 0 and blank the entry.
        QTest::keyClick(presence(), Qt::Key_Space);
        QVERIFY(!presence()->isChecked());
        QCOMPARE(stored(kOrdinary).kind, 0);
        QCOMPARE(rosterText(kOrdinary), text("（空白）"));
        // Takes back the kind write, so the next part starts from the fixture.
        w().session().undo();

        select(kFixed);

        // A press on the box released beside it toggles nothing, and must
        // not turn the fixed character into an ordinary one.
        QTest::mousePress(presence(), Qt::LeftButton, {}, presence()->rect().center());
        QTest::mouseRelease(presence(), Qt::LeftButton, {}, QPoint(presence()->width() + 30, 5));
        QCOMPARE(stored(kFixed).kind, 105);
        QCOMPARE(label("Label1")->text(), qtText(FuncFixName(105)));
    }

    void namePicker_data()
    {
        QTest::addColumn<int>("chara");
        // -2 is a Ctrl+click on the preselected row, which clears the selection, so "OK" writes
        // `NoNameCode`.
        QTest::addColumn<int>("clickRow"); // -1: OK without a click; -2: Ctrl+click on the current name
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("listChanges");
        // The picker opens at the current name: OK without a click keeps it.
        QTest::newRow("OK without a click") << kOrdinary << -1 << int(FuncValue1(0)) << true;
        QTest::newRow("the current name taken away: no name") << kOrdinary << -2 << int(NoNameCode) << true;
        QTest::newRow("OK without a click, fixed-character name") << kFixed << -1 << int(FuncValue4(24)) << true;
        QTest::newRow("a male name") << kOrdinary << 5 << int(FuncValue1(5)) << true;
        // For an absent character the roster entry is not refreshed, though the stored name and
        // Label22 change.
        QTest::newRow("absent character keeps its entry") << kAbsent << 5 << int(FuncValue1(5)) << false;
    }

    void namePicker()
    {
        QFETCH(int, chara);
        QFETCH(int, clickRow);
        QFETCH(int, code);
        QFETCH(bool, listChanges);
        openFixture();
        select(chara);
        const QString entryBefore = rosterText(chara);

        int shownPool = -1;
        answerPicker([clickRow, &shownPool](PickerDialog& picker) {
            shownPool = child<QComboBox>(picker, "ComboBox1")->currentIndex();
            if (clickRow >= 0) {
                // Rows are clicked in pool 0, so row n stands for `FuncValue1(n)`; the combo is
                // switched there first.
                if (shownPool != 0)
                    child<QComboBox>(picker, "ComboBox1")->setCurrentIndex(0);
                clickEntry(pickerList(picker, 1), clickRow);
            } else if (clickRow == -2) {
                // The list of the pool the picker opened on, whose current row is the current
                // name.
                QListWidget* list = pickerList(picker, shownPool + 1);
                clickEntry(list, list->currentRow(), Qt::ControlModifier);
                QVERIFY(list->selectedItems().isEmpty());
            }
            clickOk(picker);
        });
        click(button(1));
        QVERIFY(seen_.ran);
        QCOMPARE(seen_.caption, text("名前"));
        QCOMPARE(seen_.mode, PickerMode::Name);
        // The pool and the entry of the current name are shown.
        QCOMPARE(shownPool, chara == kFixed ? 3 : chara == kAbsent ? 1 : 0);
        QCOMPARE(seen_.selected, chara == kFixed ? 24 : chara == kAbsent ? 10 : 0);

        QCOMPARE(int(stored(chara).nameCode), code);
        const QString name = qtText(FuncName(std::uint16_t(code)));
        QCOMPARE(label("Label22")->text(), name);
        QCOMPARE(rosterText(chara), listChanges ? name : entryBefore);
    }

    void namePickerKeepsTheNameChosenInAnotherPool()
    {
        openFixture();
        answerPicker([](PickerDialog& picker) {
            // Row 300 of pool 0 is selected. Then the combo moves to another pool, and "OK" must
            // still write `FuncValue1(300)`.
            clickEntry(pickerList(picker, 1), 300);
            QTest::keyClick(child<QComboBox>(picker, "ComboBox1"), Qt::Key_Down);
            clickOk(picker);
        });
        click(button(1));
        QCOMPARE(stored(kOrdinary).nameCode, FuncValue1(300));
        QCOMPARE(rosterText(kOrdinary), qtText(FuncName(FuncValue1(300))));
    }

    void namePickerCancelChangesNothing()
    {
        openFixture();
        const SaveImage before = w().session().workingImage();
        answerPicker([](PickerDialog& picker) {
            // A row is selected before cancelling, so the cancel is shown to discard a real
            // choice.
            clickEntry(pickerList(picker, 1), 8);
            clickCancel(picker);
        });
        click(button(1));
        QVERIFY(seen_.ran);
        QCOMPARE(w().session().workingImage(), before);
        QCOMPARE(label("Label22")->text(), qtText(FuncName(FuncValue1(0))));
    }

    void classPickerPreselectsAndWrites()
    {
        openFixture();
        select(kFixed);
        const CharaRecord before = stored(kFixed);
        answerPicker([](PickerDialog& picker) {
            // Class rows are class id − 1: row 9 writes class 10, and class 57 is preselected as
            // row 56.
            clickEntry(pickerList(picker, 6), 9);
            clickOk(picker);
        });
        click(button(3));
        QCOMPARE(seen_.caption, text("クラス"));
        QCOMPARE(seen_.mode, PickerMode::Class);
        QCOMPARE(seen_.selected, 56);
        QCOMPARE(seen_.id, 57);

        CharaRecord expected = before;
        expected.classId = 10;
        // Comparing the whole record shows that only the class byte changed.
        QCOMPARE(stored(kFixed), expected); // not the size, the kind or the stats
        QCOMPARE(label("Label2")->text(), qtText(FuncClass(10)));

        // Class 0: nothing preselected, and OK without a selection writes nothing.
        select(kClassless);
        answerPicker([](PickerDialog& picker) { clickOk(picker); });
        click(button(3));
        QCOMPARE(seen_.selected, -1);
        QCOMPARE(stored(kClassless).classId, 0);
    }

    void fixedCharaPicker_data()
    {
        QTest::addColumn<int>("chara");
        QTest::addColumn<int>("clickRow"); // -1: OK without a selection
        QTest::addColumn<int>("kind");
        // Fixed-character rows are kind − 101: row 3 writes kind 104 and makes the absent entry
        // present.
        QTest::newRow("a fixed character for an absent entry") << kAbsent << 3 << 104;
        // The current fixed character is selected at the start; a Ctrl+click
        // takes the selection away.
        QTest::newRow("no selection: back to an ordinary character") << kFixed << -2 << 57;
        QTest::newRow("OK keeps the fixed character") << kFixed << -1 << 105;
        // Class 0 with no selection leaves kind 0, which unticks presence, unlike the presence
        // box, which would write 1.
        QTest::newRow("no selection and class 0: absent") << kClassless << -1 << 0;
    }

    void fixedCharaPicker()
    {
        QFETCH(int, chara);
        QFETCH(int, clickRow);
        QFETCH(int, kind);
        openFixture();
        select(chara);
        const QString entryBefore = rosterText(chara);
        const CharaStats statsBefore = shownStats();

        const int kindBefore = stored(chara).kind;
        answerPicker([clickRow, kindBefore](PickerDialog& picker) {
            QListWidget* list = pickerList(picker, 5);
            if (clickRow >= 0)
                clickEntry(list, clickRow);
            else if (clickRow == -2)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  entryPoint(list, kindBefore - 101));
            clickOk(picker);
        });
        click(button(2));
        QCOMPARE(seen_.caption, text("固定キャラクタ"));
        QCOMPARE(seen_.mode, PickerMode::FixedChara);
        // A kind below 101 has no row, so the picker opens with nothing selected.
        QCOMPARE(seen_.selected, kindBefore >= 101 ? kindBefore - 101 : -1);

        QCOMPARE(int(stored(chara).kind), kind);
        QCOMPARE(label("Label1")->text(), qtText(FuncFixName(std::uint8_t(kind))));
        QCOMPARE(presence()->isChecked(), kind != 0);
        // Neither the roster entry nor the shown stats move when only the kind changes.
        QCOMPARE(rosterText(chara), entryBefore);
        QCOMPARE(shownStats(), statsBefore);
    }

    void equipmentPicker_data()
    {
        QTest::addColumn<int>("clickRow");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("equip");
        // Item rows are item ids, from 0 (nothing) up to 200.
        QTest::newRow("last item") << 200 << true << 200;
        QTest::newRow("nothing equipped") << 0 << true << 0;
        QTest::newRow("OK without a click keeps the item") << -1 << true << 5;
        // A row is clicked before "キャンセル", so the stored item 5 shows the cancel dropped it.
        QTest::newRow("cancel") << 17 << false << 5;
    }

    void equipmentPicker()
    {
        QFETCH(int, clickRow);
        QFETCH(bool, ok);
        QFETCH(int, equip);
        openFixture();
        answerPicker([clickRow, ok](PickerDialog& picker) {
            if (clickRow >= 0)
                clickEntry(pickerList(picker, 7), clickRow);
            // After a click on row n, "OK" writes item n; "キャンセル" keeps item 5.
            ok ? clickOk(picker) : clickCancel(picker);
        });
        click(button(4));
        QCOMPARE(seen_.caption, text("装備"));
        QCOMPARE(seen_.mode, PickerMode::Equipment);
        QCOMPARE(seen_.selected, 5); // the item equipped
        QCOMPARE(int(stored(kOrdinary).equip), equip);
        QCOMPARE(label("Label21")->text(), qtText(FuncItem(std::uint8_t(equip))));
    }

    void sizeChoiceKeepsTheOtherFlagBits()
    {
        openFixture();
        // The size choice flips only bit 0x40: 0xBF | 0x40 = 0xFF, and clearing it again gives
        // back 0xBF.
        select(3); // flags 0xBF
        click(control<QRadioButton>("RadioButtonChara2"));
        QCOMPARE(stored(3).flags, 0xFF);
        click(control<QRadioButton>("RadioButtonChara1"));
        QCOMPARE(stored(3).flags, 0xBF);

        select(kFixed); // flags 0xEA: large and leader
        click(control<QRadioButton>("RadioButtonChara1"));
        // 0xEA with 0x40 cleared is 0xAA; the other set bits stay.
        QCOMPARE(stored(kFixed).flags, 0xAA);
    }

    void doubleClickOptionReachesThePicker_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("on: a double-click closes with OK") << true;
        QTest::newRow("off: a double-click only selects") << false;
    }

    void doubleClickOptionReachesThePicker()
    {
        QFETCH(bool, option);
        openFixture();
        QAction* n5 = actionNamed(w(), "N5");
        // Triggered only when the option differs, because each trigger flips it.
        if (n5->isChecked() != option)
            n5->trigger();

        bool stillOpen = false;
        answerPicker([&stillOpen](PickerDialog& picker) {
            // When the option is on, the double-click closes the picker with "OK". When it is off,
            // the callback ends with no button pressed, so the picker is rejected and item 5
            // stays.
            doubleClickEntry(pickerList(picker, 7), 42);
            stillOpen = picker.isVisible();
        });
        click(button(4));
        QCOMPARE(seen_.dblClickCloses, option);
        QCOMPARE(stillOpen, !option);
        QCOMPARE(int(stored(kOrdinary).equip), option ? 42 : 5);
    }

    // A save file dropped on a number field or on the filter belongs to
    // the window, which opens it: the field takes none of the dragged path
    // as text.
    void fileDroppedOnAFieldOpensTheFile()
    {
        // The same save but for another character's level.
        SaveImage other = fixtureImage();
        // Only the fixed character's level differs (33), so the stored level proves which file is
        // open.
        WriteCharaStats({other, SlotIndex(0)}, RosterIndex(kFixed), {33, 100, 999, 21, 22, 23, 24, 25, 26, 40});
        const QString file = path("b.srm");
        QVERIFY(SaveFiles::write(file, other));
        // Both a number field and the roster filter are tried, each time from a fresh fixture.
        for (const char* target : {"ExEditChara1", "RosterFilter"}) {
            openFixture();
            auto* lineEdit = w().findChild<QLineEdit*>(QString::fromLatin1(target));
            QVERIFY(lineEdit);
            const QString before = lineEdit->text();

            QVERIFY(dropFiles(*lineEdit, {file}));
            // With nothing typed, opening the dropped file must not ask anything.
            QVERIFY(prompts().shown().isEmpty());
            QCOMPARE(QString::fromStdString(w().session().fileName()), file);
            QCOMPARE(stored(kFixed).lv, 33);
            // Field 1 shows character 0's level from the new file, not the dropped path.
            QCOMPARE(field(1)->text(), QStringLiteral("10"));
            QCOMPARE(lineEdit->text(), lineEdit == field(1) ? QStringLiteral("10") : before);
            QCOMPARE(stored(kOrdinary).lv, 10);
        }
    }

    void slotChangeCommitsIntoTheSlotLeft()
    {
        openFixture();
        select(60);
        retype(field(3), "200");
        // The scroll position is kept so the switch can be shown to leave it where it was.
        const int scroll = roster().verticalScrollBar() ? roster().verticalScrollBar()->value() : 0;

        // N21 switches to slot 1. The Str of 200 typed for entry 60 must land in slot 0, while
        // slot 1 keeps its own 41.
        actionNamed(w(), "N21")->trigger();
        QCOMPARE(w().session().slotIndex().value(), 1);
        QCOMPARE(stored(60, 0).str, 200);
        QCOMPARE(stored(60, 1).str, 41);
        // Same entry, same scroll position, the new slot's names and values.
        QCOMPARE(roster().currentRow(), 60);
        QCOMPARE(roster().verticalScrollBar()->value(), scroll);
        QCOMPARE(rosterText(kOrdinary), qtText(FuncName(FuncValue2(0))));
        QCOMPARE(field(3)->value(), 41);

        // N11 returns to slot 0, where the committed 200 shows.
        actionNamed(w(), "N11")->trigger();
        QCOMPARE(field(3)->value(), 200);
    }

    void revertCommitsFirstAndRestoresOnlyItsPage()
    {
        openFixture();
        retype(field(1), "77");
        auto* revert = child<QPushButton>(w(), "Button6");

        // "全て戻す" on the unit page: the typed level is committed and stays.
        w().pageControl().setCurrentIndex(1);
        click(revert);
        QCOMPARE(stored(kOrdinary).lv, 77);
        QCOMPARE(field(1)->value(), 77);

        // On this page the roster goes back to the file, typed values included.
        w().pageControl().setCurrentIndex(0);
        retype(field(2), "4321");
        // On the character page, "全て戻す" restores the roster from the file. The typed HP and the
        // committed level of 77 both go back to the fixture (Lv 10, HP 300).
        click(revert);
        QCOMPARE(stored(kOrdinary).lv, 10);
        QCOMPARE(stored(kOrdinary).hp, 300);
        QCOMPARE(shownStats(), StatsOf(stored(kOrdinary)));
    }

    void buttonHints_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("名前") << 1 << text("キャラクタの名前を変更");
        QTest::newRow("固定キャラクタ") << 2 << text("固定キャラクタの設定");
        QTest::newRow("クラス") << 3 << text("クラスを変更");
        QTest::newRow("装備") << 4 << text("装備アイテムを変更");
        QTest::newRow("最強") << 5 << text("Lv,HP,Str,Agi,Int,Cha,Ali,Luk,Cost,Expを最大にする<->戻す");
    }

    void buttonHints()
    {
        QFETCH(int, button);
        QFETCH(QString, hint);
        openFixture();
        // Hovering the button puts its hint in the status bar of the window.
        QTest::mouseMove(this->button(button), {5, 5});
        // A window system delivers the move later than the offscreen platform.
        QTRY_COMPARE(w().statusText(), hint);
    }

    void controlsAsTheUserSeesThem()
    {
        openFixture();
        const struct {
            const char* name;
            const char* caption;
        } captions[] = {
            {"CheckBoxChara", "存在"},   {"ButtonChara1", "名前"},       {"ButtonChara2", "固定キャラクタ"},
            {"ButtonChara3", "クラス"},  {"ButtonChara4", "装備"},       {"ButtonChara5", "最強"},
            {"RadioButtonChara1", "サイズS"}, {"RadioButtonChara2", "サイズL"},
            {"LabelChara1", "Lv"},       {"LabelChara2", "HP"},         {"LabelChara3", "Str"},
            {"LabelChara4", "Agi"},      {"LabelChara5", "Int"},        {"LabelChara6", "Cha"},
            {"LabelChara7", "Ali"},      {"LabelChara8", "Luk"},        {"LabelChara9", "Cost"},
            {"LabelChara10", "NEXT Lv"}, {"LabelChara11", "EXP"},
        };
        for (const auto& c : captions) {
            auto* widget = control<QWidget>(QString::fromLatin1(c.name));
            const QString shown = widget->property("text").toString();
            QCOMPARE(shown, text(c.caption));
            QVERIFY2(missingGlyphs(widget->font(), shown).isEmpty(), c.name);
            // A push button's size hint carries the style's minimum width;
            // what matters is that the caption fits inside its bevel.
            const QSize need = qobject_cast<QPushButton*>(widget)
                ? QSize(widget->fontMetrics().horizontalAdvance(shown) + 8, widget->fontMetrics().height() + 4)
                : widget->sizeHint();
            QVERIFY2(need.width() <= widget->width() && need.height() <= widget->height(), c.name);
        }
        QCOMPARE(control<QGroupBox>("RadioGroupChara")->title(), text("サイズ"));

        const struct {
            int max;
            const char* widest;
        } limits[] = {{255, "255"}, {65535, "65535"}, {255, "255"}, {255, "255"}, {255, "255"},
                      {255, "255"}, {255, "255"},     {255, "255"}, {65535, "65535"}, {100, "100"}};
        for (int n = 1; n <= 10; ++n) {
            NumberField* f = field(n);
            QVERIFY(f->numOnly());
            QCOMPARE(f->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(f->min(), 0);
            QCOMPARE(f->max(), limits[n - 1].max);
            const int frame = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f);
            // The widest value plus both frame edges and 4 pixels of margin must fit inside the
            // field.
            QVERIFY2(f->fontMetrics().horizontalAdvance(QString::fromLatin1(limits[n - 1].widest)) + 2 * frame + 4
                         <= f->width(),
                     qPrintable(f->objectName()));
        }

        // The labels that show catalogue texts hold the widest of them.
        auto widest = [](const QFontMetrics& fm, std::size_t count, const std::function<std::string_view(std::size_t)>& at) {
            int most = 0;
            for (std::size_t j = 0; j < count; ++j)
                most = std::max(most, fm.horizontalAdvance(qtText(at(j))));
            return most;
        };
        const QFontMetrics fm = label("Label22")->fontMetrics();
        int names = 0;
        // The name label must hold the widest name in any of the four pools.
        for (NamePool pool : {NamePool::Male, NamePool::Female, NamePool::Monster, NamePool::Fixed})
            names = std::max(names, widest(fm, PoolSize(pool), [pool](std::size_t j) { return PoolText(pool, j); }));
        QVERIFY(names <= label("Label22")->contentsRect().width());
        QVERIFY(widest(fm, FixedCharaCount, FixedCharaText) <= label("Label1")->contentsRect().width());
        QVERIFY(widest(fm, ClassListSize, ClassListText) <= label("Label2")->contentsRect().width());
        QVERIFY(widest(fm, ItemListSize, ItemListText) <= label("Label21")->contentsRect().width());

        // Everything lies on the page, right of the roster list, clear of
        // "全て戻す", and no two controls overlap.
        const QRect page = rectIn(w(), sheet());
        const QRect list = rectIn(w(), roster());
        const QRect revert = rectIn(w(), *child<QPushButton>(w(), "Button6"));
        QList<QWidget*> controls;
        // Only named, visible direct children of the sheet count as the page's controls.
        for (QObject* o : sheet().children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->objectName().isEmpty() && c->isVisible())
                controls << c;
        QCOMPARE(controls.size(), 32); // 10 fields, their 11 captions, 11 others
        for (QWidget* c : controls) {
            const QRect r = rectIn(w(), *c);
            QVERIFY2(page.contains(r), qPrintable(c->objectName()));
            QVERIFY2(!r.intersects(list), qPrintable(c->objectName()));
            QVERIFY2(!r.intersects(revert), qPrintable(c->objectName()));
            // Every pair is checked, each from both sides.
            for (QWidget* other : controls)
                QVERIFY2(other == c || !r.intersects(rectIn(w(), *other)),
                         qPrintable(c->objectName() + QLatin1Char('/') + other->objectName()));
        }
        // "最強" is the tall one.
        QVERIFY(button(5)->height() >= 2 * button(1)->height());
    }

    // The demo save as a new user meets it. With VALGARD_SCREENSHOT_DIR set
    // the page and the name picker are also written there as PNG files.
    void demoSave()
    {
        // The demo save is found relative to the source directory given in the environment;
        // without it the test is skipped.
        const QString source = qEnvironmentVariable("VALGARD_SOURCE_DIR") + QStringLiteral("/samples/demo.srm");
        if (!QFile::exists(source))
            QSKIP("samples/demo.srm not found (VALGARD_SOURCE_DIR unset)");
        const QString copy = path("demo.srm");
        QVERIFY(QFile::copy(source, copy));
        // Sets owner read and write on the copy, whatever the permissions of the source.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        openFile(copy);
        showWindow();

        const auto codes = ReadRosterNames({w().session().workingImage(), SlotIndex(0)});
        int named = 0;
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(rosterText(i), qtText(FuncName(codes[i])));
            // Counts entries that show a name rather than the blank text; the demo must have at
            // least one.
            named += rosterText(i) != kBlank;
            QVERIFY(missingGlyphs(roster().font(), rosterText(i)).isEmpty());
        }
        QVERIFY(named > 0);
        for (const char* name : {"Label22", "Label1", "Label2", "Label21"})
            QVERIFY2(missingGlyphs(label(name)->font(), label(name)->text()).isEmpty(), name);

        const QString shots = qEnvironmentVariable("VALGARD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(w().grab().save(QDir(shots).filePath("chara-page.png")));
        QImage pickerShot;
        // The callback presses no button: the screenshot is taken and the picker is then rejected,
        // so nothing is written.
        answerPicker([&pickerShot](PickerDialog& picker) { pickerShot = picker.grab().toImage(); });
        click(button(1));
        QVERIFY(seen_.ran);
        QVERIFY(!pickerShot.isNull());
        if (!shots.isEmpty())
            QVERIFY(pickerShot.save(QDir(shots).filePath("name-picker.png")));
    }
};

QTEST_MAIN(CharacterPageTest)
#include "CharacterPageTest.moc"
