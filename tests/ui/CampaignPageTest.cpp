// The "その他" page inside the real main window: decoding a slot into it,
// the fields held until a commit, the double-click cycles, "全て", the tarot
// and item pickers, the name keyboard, the cleared stages and the new-game
// reset. Every dialog is answered through the seam by clicking in it.
// moc cannot parse the C++20 standard headers behind the model types.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "vocab/Catalogues.h"
#endif
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/CampaignPage.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"
#include "ui/PickerDialog.h"
#include "ui/StagesDialog.h"
#include "ui/NameKeyboardDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

// Slot-relative offsets of the campaign fields.
constexpr int TarotR = 2181;
// Each of the 62 inventory entries takes two bytes, the item id and then its count, so entry e's
// count sits at InventoryR + 2 * e + 1 and the whole list spans 124 bytes.
constexpr int InventoryR = 2195;
// The opinion leader's name takes 16 bytes from here, as the name test checks byte by byte in the
// saved file.
constexpr int LeaderNameR = 2321;
// A byte of 0 checks the "男性" button; the fixture's 2 checks "女性" and is written back as 1.
constexpr int SexR = 2338;
// Funds are four bytes, shown as a signed value clamped into 0 to 99,999,999.
constexpr int FundsR = 2348;
constexpr int ChaosR = 2352;
// The new-game reset fills 150 bytes from here, up to slot offset 2509, with 0xAA.
constexpr int ScenarioR = 2360;
// A four-byte stage map with stage 1 in the top bit of the first byte: all 30 stages give FF FF FF
// FC.
constexpr int StagesR = 2653;
// The two day bytes lie inside the block the new-game reset zeroes.
constexpr int DaysR = 2659;

const SlotIndex Slot0(0);
const SlotIndex Slot1(1);

// Text shown for an empty tarot place and for an inventory entry whose item is 0.
const QString Blank = text("（空白）");

// The offsets at which two images differ.
std::set<std::size_t> changedOffsets(const SaveImage& before, const SaveImage& after)
{
    // Walks the length of before, so both images are taken to be the same size.
    std::set<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before.u8(i) != after.u8(i))
            changed.insert(i);
    return changed;
}

// File offsets of count consecutive slot-relative bytes, in the same form changedOffsets returns,
// so the two sets compare directly.
std::set<std::size_t> offsets(SlotIndex s, int firstR, int count)
{
    std::set<std::size_t> set;
    for (int r = firstR; r < firstR + count; ++r)
        set.insert(SaveImage::fileOffset(s, r));
    return set;
}

// Reads one byte of a written save file at the file offset of slot s, field offset r.
std::uint8_t fileByte(const QByteArray& file, SlotIndex s, int r)
{
    return static_cast<std::uint8_t>(file.at(static_cast<qsizetype>(SaveImage::fileOffset(s, r))));
}

} // namespace

// Each test slot gets a fresh harness from init and tears it down in cleanup, so one test's window
// and prompts never reach the next.
class CampaignPageTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // The path the Save1 action writes to, read back by the tests that check the file.
    QString file_;

    // The campaign page is tab 2 of the main window's sheets.
    QWidget& page() { return w().tabSheet(PageIndex(2)); }
    // Edits commit into this image; the pristine image is what the last save produced.
    SaveImage& working() { return w().session().workingImage(); }
    NumberField* field(const char* name) { return child<NumberField>(page(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(page(), name); }
    QLabel* label(const char* name) { return child<QLabel>(page(), name); }
    // Object names are the ones the page gives its widgets; the lookups fail if a name changes.
    QListWidget* tarotList() { return child<QListWidget>(page(), "ListBoxEx1"); }
    QTableWidget* grid() { return child<QTableWidget>(page(), "StringGrid1"); }

    // Slot 0 and slot 1 in use, with known campaign fields in slot 0.
    static SaveImage fixture()
    {
        // Both slots' inventories and tarot hands are cleared first, so only the values set below
        // are present.
        SaveImage image = SaveFiles::image({0, 1});
        for (auto s : {Slot0, Slot1}) {
            for (auto e : InventoryIndex::all())
                SetInventoryEntry({image, s}, e, 0, 0);
            for (auto p : TarotPlace::all())
                SetTarotCard({image, s}, p, std::nullopt);
        }
        // Place 0 is the first row of the first column and place 7 the first row of the second
        // column.
        SetTarotCard({image, Slot0}, TarotPlace(0), TarotCard(0));
        SetTarotCard({image, Slot0}, TarotPlace(7), TarotCard(21));
        image.setU8(Slot0, TarotR + 13, 30); // no such card
        // The entries cover an item with a count, a count without an item, an item with count 0
        // (empty count cell), an ordinary item, and an id above 200 with count 255.
        SetInventoryEntry({image, Slot0}, InventoryIndex(0), 5, 3);
        SetInventoryEntry({image, Slot0}, InventoryIndex(1), 0, 7);
        SetInventoryEntry({image, Slot0}, InventoryIndex(2), 200, 0);
        SetInventoryEntry({image, Slot0}, InventoryIndex(4), 17, 9);
        SetInventoryEntry({image, Slot0}, InventoryIndex(61), 250, 255);
        // Slot 1 holds item 17 in entry 4 with count 0, so switching slots must clear the count
        // cell slot 0 filled.
        SetInventoryEntry({image, Slot1}, InventoryIndex(4), 17, 0);
        // The 0 byte in the middle takes a character position yet draws nothing, giving "アイガ".
        SetOpinionLeaderName({image, Slot0}, {0xB1, 0x00, 0xB2, 0x19, 0x20});
        // 2 is neither 0 nor 1, yet reads as female.
        image.setU8(Slot0, SexR, 2);
        image.setU32(Slot0, FundsR, 1234);
        image.setU8(Slot0, ChaosR, 7);
        image.setU16(Slot0, DaysR, 300);
        image.setU32(Slot0, StagesR, 0x04000080); // stages 1 and 30
        return image;
    }

    // The fixtures change records without their checksums: the file gets
    // them right, so a save asks nothing about them.
    void open(SaveImage image)
    {
        // Checksums are recomputed before opening so the save raises no warning about them.
        UpdateSlotChecksums(image);
        openImage(image);
        // The check that page 2 is active confirms the tab click reached the window before any
        // lookup on the page.
        clickTab(2);
        QCOMPARE(w().activePage().value(), 2);
    }

    void save()
    {
        // The Save1 action writes file_; any warning prompt fails the calling test.
        actionNamed(w(), "Save1")->trigger();
        QVERIFY(prompts().warnings().isEmpty());
    }

    // Column 0 holds the item name and column 1 the count.
    QString itemText(int row) { return grid()->item(row, 0)->text(); }
    QString countText(int row) { return grid()->item(row, 1)->text(); }
    // Each picker and keyboard must have been closed and destroyed by the time a test ends.
    void noDialogLeft() { QVERIFY(w().findChildren<QDialog*>().isEmpty()); }

private slots:
    // The font is installed once, before any window, so the glyph and width checks measure with
    // it.
    void initTestCase() { AppFont::install(); }

    void init()
    {
        setUp();
        // Tests that save read the written bytes back from this path.
        file_ = path("a.srm");
    }
    void cleanup() { tearDown(); }

    void controlsAreThereAndReadable()
    {
        open(fixture());
        showWindow();
        // The roster list of other pages must be hidden while this page is shown.
        QVERIFY(w().rosterList().isHidden());

        struct Caption {
            const char* name;
            const char* caption;
        };
        const Caption labels[] = {{"Label29", "総資産"},    {"Label30", "経過日数"},
                                  {"Label31", "カオスフレーム"}, {"Label27", "アイテム"},
                                  {"Label28", "タロットカード"}, {"Label32", "個"},
                                  {"Label34", "性別"}};
        const Caption buttons[] = {{"ButtonEx1", "クリアステージ"}, {"Button2", "強くてニューゲーム"},
                                   {"ButtonEx2", "名前"},           {"ButtonEx3", "全て"},
                                   {"RadioButton11", "男性"},       {"RadioButton12", "女性"}};
        std::vector<QWidget*> controls;
        for (const Caption& c : labels) {
            QLabel* l = label(c.name);
            QCOMPARE(l->text(), text(c.caption));
            // A label's preferred width must fit its geometry, or its caption would be cut.
            QVERIFY2(l->sizeHint().width() <= l->width(), c.name);
            controls.push_back(l);
        }
        for (const Caption& c : buttons) {
            auto* b = child<QAbstractButton>(page(), c.name);
            QCOMPARE(b->text(), text(c.caption));
            QVERIFY2(missingGlyphs(b->font(), b->text()).isEmpty(), c.name);
            // Radio buttons include their indicator, so their size hint is compared; push buttons
            // need the text advance plus 8 pixels of frame.
            const bool fits = qobject_cast<QRadioButton*>(b)
                                  ? b->sizeHint().width() <= b->width()
                                  : b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width();
            QVERIFY2(fits && b->fontMetrics().height() + 4 <= b->height(), c.name);
            controls.push_back(b);
        }
        auto* group = child<QGroupBox>(page(), "GroupBox2");
        QCOMPARE(group->title(), text("オピニオンリーダー"));
        // The group box title needs 16 pixels beyond its text for the frame.
        QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width());
        controls.push_back(group);

        struct Limits {
            const char* name;
            int max;
        };
        // Funds, days, chaos frame and the count field, with the largest value each accepts.
        for (const Limits& f : {Limits{"ExEditEx1", 99'999'999}, Limits{"ExEditEx2", 65'535},
                                Limits{"ExEditEx3", 255}, Limits{"ExEditEx4", 255}}) {
            NumberField* e = field(f.name);
            QVERIFY(e->numOnly());
            QCOMPARE(e->min(), 0);
            QCOMPARE(e->max(), f.max);
            QVERIFY(e->alignment() & Qt::AlignRight);
            // The widest value must fit with 8 pixels to spare, so the largest number is never
            // clipped.
            QVERIFY2(e->fontMetrics().horizontalAdvance(QString::number(f.max)) + 8 <= e->width(), f.name);
            controls.push_back(e);
        }
        // The count field used by "全て" starts at 0, so a click without typing empties the
        // inventory.
        QCOMPARE(field("ExEditEx4")->text(), QStringLiteral("0"));

        // The grid: header row "種類" / "個数", 62 rows, no row header, vertical scrolling.
        QTableWidget* g = grid();
        QCOMPARE(g->rowCount(), 62);
        QCOMPARE(g->columnCount(), 2);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), text("種類"));
        QCOMPARE(g->horizontalHeaderItem(1)->text(), text("個数"));
        QVERIFY(g->verticalHeader()->isHidden());
        QVERIFY(g->verticalScrollBar()->isVisible());
        // A maximum of 0 means the two columns fit across without horizontal scrolling.
        QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics gm = g->fontMetrics();
        QVERIFY(g->rowHeight(0) >= gm.height());
        QVERIFY(g->horizontalHeader()->sectionSizeHint(1) <= g->columnWidth(1));
        // The cell draws its text inside the focus frame's margin and a pixel
        // on each side; the grid line takes a pixel of the column.
        const int cellMargin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
        QVERIFY(gm.horizontalAdvance(QStringLiteral("255")) + cellMargin <= g->columnWidth(1));
        int longestItem = 0;
        // Every id in the item list is measured, so the widest name fits column 0 with 6 pixels to
        // spare.
        for (std::size_t id = 0; id < ItemListSize; ++id)
            longestItem = std::max(longestItem, gm.horizontalAdvance(qtText(FuncItem(static_cast<std::uint32_t>(id)))));
        QVERIFY2(longestItem + 6 <= g->columnWidth(0), qPrintable(QString::number(longestItem)));
        controls.push_back(g);

        // The tarot hand: 14 rows in two columns of seven, all in view.
        QListWidget* t = tarotList();
        QCOMPARE(t->count(), 14);
        const QRect first = t->visualItemRect(t->item(0));
        const QRect eighth = t->visualItemRect(t->item(7));
        // Items 0 and 7 sharing a top, with item 7 to the right, proves the two columns of seven.
        QCOMPARE(eighth.top(), first.top());
        QVERIFY(eighth.left() >= first.right());
        int longestCard = 0;
        for (std::size_t j = 0; j < TarotListSize; ++j)
            longestCard = std::max(longestCard, t->fontMetrics().horizontalAdvance(qtText(TarotListText(j))));
        // Each row is wholly inside the viewport and wide enough for the longest card name.
        for (int row = 0; row < 14; ++row) {
            const QRect r = t->visualItemRect(t->item(row));
            QVERIFY2(t->viewport()->rect().contains(r), qPrintable(QString::number(row)));
            QVERIFY(r.height() >= t->fontMetrics().height());
            QVERIFY(r.width() >= longestCard + 4);
        }
        controls.push_back(t);

        // Everything inside the page, clear of "全て戻す", which stands over it.
        const QRect revertRect = rectIn(w(), *child<QPushButton>(w(), "Button6"));
        for (QWidget* c : controls) {
            const QRect r = rectIn(w(), *c);
            QVERIFY2(rectIn(w(), page()).contains(r), qPrintable(c->objectName()));
            QVERIFY2(!r.intersects(revertRect), qPrintable(c->objectName()));
        }
    }

    void decodeShowsTheSlot()
    {
        open(fixture());
        // FuncTalot gives a card's text from its number; place 0 holds card 0.
        QCOMPARE(tarotList()->item(0)->text(), qtText(FuncTalot(0)));
        QCOMPARE(tarotList()->item(7)->text(), qtText(FuncTalot(21)));
        // Empty places show the blank text, as does place 13, which holds 30, a number with no
        // card.
        QCOMPARE(tarotList()->item(1)->text(), Blank);
        QCOMPARE(tarotList()->item(13)->text(), Blank);

        QCOMPARE(itemText(0), qtText(FuncItem(5)));
        QCOMPARE(countText(0), QStringLiteral("3"));
        // An entry with item 0 shows blank but still shows its count.
        QCOMPARE(itemText(1), Blank);
        QCOMPARE(countText(1), QStringLiteral("7"));
        QCOMPARE(itemText(2), qtText(FuncItem(200)));
        // An item with count 0 leaves the count cell empty rather than showing "0".
        QCOMPARE(countText(2), QString());
        QCOMPARE(itemText(61), QString()); // an id above 200 has no text
        QCOMPARE(countText(61), QStringLiteral("255"));

        // B1 00 B2 19 20: the 0 byte uses up a character and shows nothing.
        QCOMPARE(label("Label33")->text(), text("アイガ"));
        QVERIFY(child<QRadioButton>(page(), "RadioButton12")->isChecked());
        QCOMPARE(field("ExEditEx1")->text(), QStringLiteral("1234"));
        QCOMPARE(field("ExEditEx3")->text(), QStringLiteral("7"));
        QCOMPARE(field("ExEditEx2")->text(), QStringLiteral("300"));
    }

    // Funds are read as signed: 0xFFFFFFFF is -1 and 0x80000000 the lowest value, both clamped to
    // 0; 100,000,000 clamps to the maximum.
    void storedFundsAreClampedAndTheClampedValueIsSaved_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in range") << quint32(99'999'999) << QStringLiteral("99999999");
        QTest::newRow("above the limit") << quint32(100'000'000) << QStringLiteral("99999999");
        QTest::newRow("negative as signed") << quint32(0xFFFFFFFF) << QStringLiteral("0");
        QTest::newRow("lowest signed") << quint32(0x80000000) << QStringLiteral("0");
    }

    void storedFundsAreClampedAndTheClampedValueIsSaved()
    {
        QFETCH(quint32, stored);
        QFETCH(QString, shown);
        SaveImage image = fixture();
        image.setU32(Slot0, FundsR, stored);
        open(image);
        QCOMPARE(field("ExEditEx1")->text(), shown);
        save();
        // The save commits the shown text, so the pristine image holds the clamped value, not the
        // stored one.
        QCOMPARE(w().session().pristineImage().u32(Slot0, FundsR), shown.toUInt());
    }

    // The field edits and the radio click must stay on the page until something commits them.
    void pageFieldsWaitForTheCommit()
    {
        open(fixture());
        const SaveImage before = working();
        retype(field("ExEditEx1"), QStringLiteral("5000"));
        retype(field("ExEditEx2"), QStringLiteral("70000")); // clamps to 65535
        retype(field("ExEditEx3"), QStringLiteral("200"));
        click(child<QRadioButton>(page(), "RadioButton11"));
        QCOMPARE(field("ExEditEx2")->text(), QStringLiteral("65535"));
        // Typing and clicking alone leave the working image byte for byte unchanged.
        QVERIFY(working() == before);

        // A slot change commits into the slot left; going back shows the values.
        actionNamed(w(), "N21")->trigger();
        QCOMPARE(working().u32(Slot0, FundsR), 5000u);
        QCOMPARE(working().u16(Slot0, DaysR), 65535);
        QCOMPARE(working().u8(Slot0, ChaosR), 200);
        // "男性" stores 0.
        QCOMPARE(working().u8(Slot0, SexR), 0);
        const std::set<std::size_t> committed = [] {
            std::set<std::size_t> set = offsets(Slot0, FundsR, 4);
            for (auto r : {SexR, ChaosR})
                set.insert(SaveImage::fileOffset(Slot0, r));
            set.merge(offsets(Slot0, DaysR, 2));
            return set;
        }();
        // Of this page's bytes only the four fields of the slot left are written.
        const std::set<std::size_t> region = offsets(Slot0, 2156, 573);
        for (std::size_t offset : changedOffsets(before, working()))
            QVERIFY2(committed.contains(offset) || !region.contains(offset), qPrintable(QString::number(offset)));
        // The slot switched to keeps its own funds.
        QCOMPARE(working().u32(Slot1, FundsR), before.u32(Slot1, FundsR));
        // Returning to slot 0 decodes it again, and the committed values come back.
        actionNamed(w(), "N11")->trigger();
        QCOMPARE(field("ExEditEx1")->text(), QStringLiteral("5000"));
        QVERIFY(child<QRadioButton>(page(), "RadioButton11")->isChecked());
    }

    void sexByteTwoShowsFemaleAndIsWrittenBackAsOne()
    {
        open(fixture());
        QVERIFY(child<QRadioButton>(page(), "RadioButton12")->isChecked());
        QVERIFY(!child<QRadioButton>(page(), "RadioButton11")->isChecked());
        QCOMPARE(working().u8(Slot0, SexR), 2);
        save();
        // The file gets 1 where the image held 2, because the save commits the checked radio
        // button.
        QCOMPARE(fileByte(SaveFiles::read(file_), Slot0, SexR), 1);
    }

    // Columns: field name, slot offset, byte width, stored value, value typed before the clicks,
    // and the text after each double-click in turn.
    void doubleClickCycles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cycle");
        // The typed value never enters the cycle: from 5000 it runs to the maximum, then 0, then
        // the stored 1234, then round again.
        QTest::newRow("funds from a typed value")
            << "ExEditEx1" << FundsR << 4 << 1234 << "5000"
            << QStringList{"99999999", "0", "1234", "99999999", "0"};
        QTest::newRow("days")
            << "ExEditEx2" << DaysR << 2 << 300 << "300" << QStringList{"65535", "0", "300", "65535"};
        // With a stored 0, the chaos frame only alternates between its preset 99 and 0.
        QTest::newRow("chaos frame stored 0 alternates")
            << "ExEditEx3" << ChaosR << 1 << 0 << "0" << QStringList{"99", "0", "99", "0"};
    }

    void doubleClickCycles()
    {
        QFETCH(QString, name);
        QFETCH(int, r);
        QFETCH(int, width);
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(QStringList, cycle);
        SaveImage image = fixture();
        for (int i = 0; i < width; ++i)
            image.setU8(Slot0, r + i, static_cast<std::uint8_t>(stored >> (8 * i)));
        open(image);
        // Object names are plain ASCII, so Latin-1 bytes find the child.
        NumberField* f = field(name.toLatin1().constData());
        retype(f, typed);
        const SaveImage before = working();
        for (const QString& expected : cycle) {
            QTest::mouseDClick(f, Qt::LeftButton);
            QCOMPARE(f->text(), expected);
        }
        // Double-clicks change only the field's text; nothing reaches the image.
        QVERIFY(working() == before);
    }

    void countFieldDoubleClickGoesTo99()
    {
        open(fixture());
        NumberField* count = field("ExEditEx4");
        // From 0, 5 or 99 alike, one double-click sets the count field to 99.
        for (const char* start : {"0", "5", "99"}) {
            retype(count, QString::fromLatin1(start));
            QTest::mouseDClick(count, Qt::LeftButton);
            QCOMPARE(count->text(), QStringLiteral("99"));
        }
    }

    void allWithZeroEmptiesTheInventory()
    {
        open(fixture());
        const SaveImage before = working();
        click(button("ButtonEx3"));
        // With count 0, "全て" zeroes both bytes of every entry, item ids included.
        for (int r = InventoryR; r < InventoryR + 124; ++r)
            QCOMPARE(working().u8(Slot0, r), 0);
        // Only the 124 inventory bytes may differ afterwards.
        std::set<std::size_t> allowed = offsets(Slot0, InventoryR, 124);
        for (std::size_t offset : changedOffsets(before, working()))
            QVERIFY(allowed.contains(offset));
        for (int row = 0; row < 62; ++row) {
            QCOMPARE(itemText(row), Blank);
            QCOMPARE(countText(row), QString());
        }
    }

    void allWithACountChangesOnlyHeldItems()
    {
        open(fixture());
        const SaveImage before = working();
        retype(field("ExEditEx4"), QStringLiteral("99"));
        click(button("ButtonEx3"));
        // Only entries holding an item get the new count: entries 0, 2, 4 and 61.
        for (int e : {0, 2, 4, 61}) {
            QCOMPARE(working().u8(Slot0, InventoryR + 2 * e + 1), 99);
            QCOMPARE(countText(e), QStringLiteral("99"));
        }
        QCOMPARE(itemText(2), qtText(FuncItem(200)));
        // All four counts were different before (3, 0, 9 and 255), so exactly four bytes change.
        QCOMPARE(changedOffsets(before, working()).size(), std::size_t(4));
        // An entry without an item keeps its count, in the image and the grid.
        QCOMPARE(working().u8(Slot0, InventoryR + 3), 7);
        QCOMPARE(countText(1), QStringLiteral("7"));
        // Row 3 had neither item nor count and stays empty.
        QCOMPARE(countText(3), QString());
    }

    void tarotPicker()
    {
        open(fixture());
        actionNamed(w(), "N5")->trigger(); // "ダブルクリックで決定" off reaches the picker
        QListWidget* hand = tarotList();
        struct Pick {
            int row;
            int position; // -1: OK without a selection; -2: cancel
            int stored;
            QString shown;
            int opensAt; // the entry of the card in the place: 22 for none
        };
        // OK without a click keeps the card the picker opened at.
        const Pick picks[] = {{2, 3, 3, qtText(TarotListText(3)), 22},
                              {0, 22, 255, Blank, 0},
                              {7, -1, 21, qtText(TarotListText(21)), 21},
                              {2, -2, 3, qtText(TarotListText(3)), 3},
                              {13, -1, 255, Blank, 22}};
        for (const Pick& pick : picks) {
            const SaveImage before = working();
            bool answered = false;
            prompts().answerDialogByClicks([&](QDialog& dialog) {
                answered = true;
                auto* picker = qobject_cast<PickerDialog*>(&dialog);
                QVERIFY(picker);
                QCOMPARE(picker->windowTitle(), text("タロットカード"));
                QCOMPARE(picker->mode(), PickerMode::Tarot);
                QVERIFY(!picker->doubleClickCloses());
                QVERIFY(child<NumberField>(dialog, "ExEdit2")->isHidden());
                QVERIFY(child<QLabel>(dialog, "Label2")->isHidden());
                // The picker must open on the place's current entry, and that entry must be
                // scrolled into view.
                QCOMPARE(picker->selectedIndex(), pick.opensAt);
                auto* cards = child<QListWidget>(dialog, "ListBox8");
                QVERIFY(cards->viewport()->rect().contains(cards->visualItemRect(cards->item(pick.opensAt))));
                // Negative positions skip the click, so OK keeps the opening entry and cancel
                // discards it.
                if (pick.position >= 0)
                    clickEntry(child<QListWidget>(dialog, "ListBox8"), pick.position);
                // Button1 cancels and Button2 confirms.
                click(child<QPushButton>(dialog, pick.position == -2 ? "Button1" : "Button2"));
            });
            doubleClickAt(hand->viewport(), entryPoint(hand, pick.row));
            QVERIFY(answered);
            QCOMPARE(working().u8(Slot0, TarotR + pick.row), pick.stored);
            QCOMPARE(hand->item(pick.row)->text(), pick.shown);
            const auto changed = changedOffsets(before, working());
            // At most the single byte of the picked place may change.
            QVERIFY(changed.empty() || changed == offsets(Slot0, TarotR + pick.row, 1));
        }
        noDialogLeft();
    }

    void itemPicker()
    {
        open(fixture());
        QTableWidget* g = grid();

        // Entry 4 holds item 17, count 9: the picker opens on them.
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            auto* picker = qobject_cast<PickerDialog*>(&dialog);
            QVERIFY(picker);
            QCOMPARE(picker->windowTitle(), text("アイテム"));
            QCOMPARE(picker->mode(), PickerMode::ItemWithCount);
            QVERIFY(picker->doubleClickCloses());
            auto* items = child<QListWidget>(dialog, "ListBox7");
            // The list row is the item id, so entry 4's item 17 is row 17.
            QCOMPARE(items->currentRow(), 17);
            QVERIFY(items->item(17)->isSelected());
            // ExEdit1 mirrors the selected id.
            QCOMPARE(child<NumberField>(dialog, "ExEdit1")->value(), 17);
            auto* count = child<NumberField>(dialog, "ExEdit2");
            QVERIFY(!count->isHidden());
            QCOMPARE(count->text(), QStringLiteral("9"));
            clickEntry(items, 150);
            retype(count, QStringLiteral("42"));
            click(child<QPushButton>(dialog, "Button2"));
        });
        SaveImage before = working();
        doubleClickRow(g, 4);
        QCOMPARE(working().u8(Slot0, InventoryR + 8), 150);
        QCOMPARE(working().u8(Slot0, InventoryR + 9), 42);
        // Entry 4's two bytes sit at InventoryR + 8 and + 9, and they are the only ones changed.
        QCOMPARE(changedOffsets(before, working()), offsets(Slot0, InventoryR + 8, 2));
        QCOMPARE(itemText(4), qtText(ItemListText(150)));
        QCOMPARE(countText(4), QStringLiteral("42"));

        // OK with no list position selected (an id beyond the list), and cancel: nothing changes.
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            retype(child<NumberField>(dialog, "ExEdit1"), QStringLiteral("FA"));
            retype(child<NumberField>(dialog, "ExEdit2"), QStringLiteral("5"));
            click(child<QPushButton>(dialog, "Button2"));
        });
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            clickEntry(child<QListWidget>(dialog, "ListBox7"), 3);
            click(child<QPushButton>(dialog, "Button1"));
        });
        // Both answers queued above go to the two double-clicks on row 60, in order.
        before = working();
        doubleClickRow(g, 60);
        doubleClickRow(g, 60);
        // The count includes the first picker, so three dialogs opened in this test.
        QCOMPARE(prompts().dialogs().size(), 3);
        QVERIFY(working() == before);
        QCOMPARE(itemText(60), Blank);
        QCOMPARE(countText(60), QString());
        noDialogLeft();
    }

    // Enter, Space and F2 open the picker of the entry that has the focus.
    void keysOpenThePickers()
    {
        open(fixture());
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Space), int(Qt::Key_F2)}) {
            QListWidget* hand = tarotList();
            hand->setFocus();
            hand->setCurrentRow(7);
            // With no selection, only the current row decides which entry the key opens.
            hand->clearSelection();
            QTableWidget* g = grid();
            int tarotAt = -1;
            int itemAt = -1;
            prompts().answerDialog([&](QDialog& dialog) {
                // The opening index is recorded and the picker rejected, so nothing is written.
                tarotAt = qobject_cast<PickerDialog*>(&dialog)->selectedIndex();
                return int(QDialog::Rejected);
            });
            QTest::keyClick(hand, Qt::Key(key));
            g->setFocus();
            g->setCurrentCell(4, 0);
            prompts().answerDialog([&](QDialog& dialog) {
                itemAt = qobject_cast<PickerDialog*>(&dialog)->selectedIndex();
                return int(QDialog::Rejected);
            });
            QTest::keyClick(g, Qt::Key(key));
            // Place 7 holds card 21 and entry 4 holds item 17.
            QCOMPARE(tarotAt, 21);
            QCOMPARE(itemAt, 17);
        }
        // Three keys each opened two pickers.
        QCOMPARE(prompts().dialogs().size(), 6);
        noDialogLeft();
    }

    // An empty entry holds item 0: the picker opens on "（空白）" selected,
    // and a count set there is kept.
    void itemPickerOnAnEmptyEntryKeepsTheCount()
    {
        open(fixture());
        // Entry 60's item byte is InventoryR + 120 and its count is InventoryR + 121.
        QCOMPARE(working().u8(Slot0, InventoryR + 120), 0);
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            auto* items = child<QListWidget>(dialog, "ListBox7");
            QVERIFY(items->item(0)->isSelected());
            retype(child<NumberField>(dialog, "ExEdit2"), QStringLiteral("5"));
            click(child<QPushButton>(dialog, "Button2"));
        });
        const SaveImage before = working();
        doubleClickRow(grid(), 60);
        // The item stays 0, so only the count byte changes.
        QCOMPARE(changedOffsets(before, working()), offsets(Slot0, InventoryR + 121, 1));
        QCOMPARE(working().u8(Slot0, InventoryR + 121), 5);
        QCOMPARE(countText(60), QStringLiteral("5"));
    }

    // The tarot rows touch: the line where one row meets the next picks a card.
    void tarotRowsLeaveNoGap()
    {
        open(fixture());
        QListWidget* list = tarotList();
        const QRect row2 = list->visualItemRect(list->item(2));
        // One pixel below row 2's bottom edge is already row 3.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row2.center().x(), row2.bottom() + 1));
        QCOMPARE(list->currentRow(), 3);
        QVERIFY(list->item(3)->isSelected());
    }

    void leaderNameFromTheKeyboard()
    {
        open(fixture());
        // ア イ, then ガ (escaped), then "1文字戻る" takes ガ back, then ウ.
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            QVERIFY(qobject_cast<NameKeyboardDialog*>(&dialog));
            // The keyboard opens with an empty text panel.
            QCOMPARE(child<QLabel>(dialog, "Panel1")->text(), QString());
            clickKey(dialog, 1, 6);
            clickKey(dialog, 1, 7);
            clickKey(dialog, 1, 16);
            // Button216 takes back the last character.
            click(child<QPushButton>(dialog, "Button216"));
            clickKey(dialog, 1, 8);
            // Button218 confirms the typed name.
            click(child<QPushButton>(dialog, "Button218"));
        });
        const SaveImage before = working();
        click(button("ButtonEx2"));
        // The three letters are followed by the rest of expected, which the saved file is compared
        // against over all 16 bytes.
        const LeaderNameBytes expected{0xB1, 0xB2, 0xB3};
        QCOMPARE(ReadOpinionLeaderName({working(), Slot0}), expected);
        for (std::size_t offset : changedOffsets(before, working()))
            QVERIFY(offsets(Slot0, LeaderNameR, 16).contains(offset));
        QCOMPARE(label("Label33")->text(), text("アイウ"));

        // Cancel after typing: nothing changes; the keyboard starts empty again.
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            // The keyboard starts empty again even after a name was stored.
            QCOMPARE(child<QLabel>(dialog, "Panel1")->text(), QString());
            clickKey(dialog, 2, 1);
            // Button217 cancels and discards the typed key.
            click(child<QPushButton>(dialog, "Button217"));
        });
        click(button("ButtonEx2"));
        QCOMPARE(ReadOpinionLeaderName({working(), Slot0}), expected);
        QCOMPARE(label("Label33")->text(), text("アイウ"));
        noDialogLeft();

        // Saved as 16 bytes, and read back from the file.
        save();
        const QByteArray file = SaveFiles::read(file_);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(fileByte(file, Slot0, LeaderNameR + i), expected[static_cast<std::size_t>(i)]);
        // Reopening from the file shows the name as read back from disk, not the name held in
        // memory.
        w().openPath(file_);
        QCOMPARE(label("Label33")->text(), text("アイウ"));
    }

    void okWithoutTypingStoresAnEmptyName()
    {
        open(fixture());
        prompts().answerDialogByClicks([](QDialog& dialog) {
            click(child<QPushButton>(dialog, "Button218"));
        });
        click(button("ButtonEx2"));
        // Confirming with nothing typed stores an empty name, which shows as an empty label.
        QCOMPARE(ReadOpinionLeaderName({working(), Slot0}), LeaderNameBytes{});
        QCOMPARE(label("Label33")->text(), QString());
    }

    void clearedStagesDialog()
    {
        open(fixture());
        // Cancel writes nothing.
        prompts().answerDialogByClicks([](QDialog& dialog) {
            // Button1 checks all stages, but Button2 cancels, so nothing is written.
            click(child<QPushButton>(dialog, "Button1"));
            click(child<QPushButton>(dialog, "Button2"));
        });
        SaveImage before = working();
        click(button("ButtonEx1"));
        QVERIFY(working() == before);

        // Opens on the stored map (stages 1 and 30); "全て" checks all 30, OK writes them.
        prompts().answerDialogByClicks([](QDialog& dialog) {
            QVERIFY(qobject_cast<StagesDialog*>(&dialog));
            for (int stage = 1; stage <= 30; ++stage) {
                const QByteArray name = QByteArray("CheckBox") + QByteArray::number(stage);
                // The stored 0x04000080 checks only stages 1 and 30.
                QCOMPARE(child<QCheckBox>(dialog, name.constData())->isChecked(), stage == 1 || stage == 30);
            }
            click(child<QPushButton>(dialog, "Button1"));
            // Button3 confirms the dialog.
            click(child<QPushButton>(dialog, "Button3"));
        });
        click(button("ButtonEx1"));
        // 30 stages fill the first three bytes (24) and the top six bits of the fourth: 0xFC.
        QCOMPARE(working().u8(Slot0, StagesR), 0xFF);
        QCOMPARE(working().u8(Slot0, StagesR + 1), 0xFF);
        QCOMPARE(working().u8(Slot0, StagesR + 2), 0xFF);
        QCOMPARE(working().u8(Slot0, StagesR + 3), 0xFC);
        QCOMPARE(changedOffsets(before, working()), offsets(Slot0, StagesR, 4));
        noDialogLeft();
    }

    void newGamePlusResetsTheImageButNotTheDaysShown()
    {
        open(fixture());
        const SaveImage before = working();
        click(button("Button2"));
        // The reset asks nothing and gives one information prompt.
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Information);
        QCOMPARE(prompts().shown().first().text, text("シナリオ進行状況を初期状態にしました"));

        QCOMPARE(working().u8(Slot0, StagesR), kNewGameStageByte);
        // The reset zeroes the block from the stages on, the days among
        // them, while the field keeps showing the days for the next commit.
        for (int r = StagesR + 1; r <= 2683; ++r)
            QCOMPARE(working().u8(Slot0, r), 0);
        // 150 bytes from ScenarioR are filled with 0xAA.
        for (int r = ScenarioR; r <= 2509; ++r)
            QCOMPARE(working().u8(Slot0, r), 0xAA);
        std::set<std::size_t> allowed = offsets(Slot0, StagesR, 31);
        allowed.merge(offsets(Slot0, ScenarioR, 150));
        for (std::size_t offset : changedOffsets(before, working()))
            QVERIFY(allowed.contains(offset));
        // The days field still shows 300, ready for the next commit.
        QCOMPARE(field("ExEditEx2")->text(), QStringLiteral("300"));

        // The stages dialog shows the map the reset wrote.
        QList<int> checked;
        prompts().answerDialog([&checked](QDialog& dialog) {
            for (int stage = 1; stage <= 30; ++stage) {
                const QByteArray name = QByteArray("CheckBox") + QByteArray::number(stage);
                if (child<QCheckBox>(dialog, name.constData())->isChecked())
                    checked << stage;
            }
            return int(QDialog::Rejected);
        });
        click(button("ButtonEx1"));
        // After the reset, only stage 8 reads as cleared.
        QCOMPARE(checked, QList<int>{8});

        // The save stores the days shown over the zeroed ones.
        save();
        const QByteArray file = SaveFiles::read(file_);
        // 300 is stored low byte first: 300 & 0xFF is 44 and 300 >> 8 is 1.
        QCOMPARE(fileByte(file, Slot0, DaysR), 300 & 0xFF);
        QCOMPARE(fileByte(file, Slot0, DaysR + 1), 300 >> 8);
        QCOMPARE(fileByte(file, Slot0, ScenarioR), 0xAA);

        // The days' double-click cycle reads the zeroed days as stored until
        // a commit writes the shown ones back: preset, 0, preset.
        open(fixture());
        click(button("Button2"));
        QList<QString> cycle;
        for (int i = 0; i < 3; ++i) {
            QTest::mouseDClick(field("ExEditEx2"), Qt::LeftButton);
            cycle << field("ExEditEx2")->text();
        }
        // The stored days read 0 after the reset, so the cycle behaves as the chaos frame's
        // stored-0 case does.
        QCOMPARE(cycle, (QList<QString>{"65535", "0", "65535"}));
    }

    void emptyCountCellAfterASlotChange()
    {
        open(fixture());
        // Slot 0's entry 4 has count 9.
        QCOMPARE(countText(4), QStringLiteral("9"));
        actionNamed(w(), "N21")->trigger();
        QCOMPARE(itemText(4), qtText(FuncItem(17)));
        // Slot 1's item 17 with count 0 must clear the 9 left in the cell.
        QCOMPARE(countText(4), QString());
    }

    void statusHints()
    {
        open(fixture());
        showWindow();
        struct Hint {
            QWidget* control;
            const char* hint;
        };
        const Hint hints[] = {
            {button("ButtonEx1"), "クリアしているステージを変更"},
            {button("ButtonEx2"), "オピニオンリーダーの名前を変更"},
            {button("ButtonEx3"), "所持しているアイテムの個数を下の値に変更"},
            {tarotList()->viewport(), "ダブルクリックでタロットカード変更"},
            {grid()->viewport(), "ダブルクリックでアイテム変更"},
            {button("Button2"), "全都市未解放・ラドミルの城以外の全ステージを未クリア"},
        };
        for (const Hint& h : hints) {
            // Moving onto a control sets its hint in the main window's status text.
            QTest::mouseMove(h.control, h.control->rect().center());
            QCOMPARE(w().statusText(), text(h.hint));
            // A label or a numeric field keeps the hint.
            QTest::mouseMove(label("Label29"), {3, 3});
            QCOMPARE(w().statusText(), text(h.hint));
            QTest::mouseMove(field("ExEditEx1"), {3, 3});
            QCOMPARE(w().statusText(), text(h.hint));
        }
        auto* group = child<QGroupBox>(page(), "GroupBox2");
        // The group box's empty corner clears the status text.
        QTest::mouseMove(group, {group->width() - 4, group->height() - 4});
        QCOMPARE(w().statusText(), QString());
    }
};

// QTEST_MAIN builds the application and runs each private slot with init and cleanup around it;
// the moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(CampaignPageTest)
#include "CampaignPageTest.moc"
