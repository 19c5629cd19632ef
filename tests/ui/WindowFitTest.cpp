// The main window made larger, the roster list's filter and the keyboard
// paths of the window, driven with real events. Registered twice: in
// Japanese, and in English (VALGARD_TEST_LANGUAGE=en).
// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

#include "model/RecordLayout.h"
#include "model/Roster.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/ByteView.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"
#include "vocab/Catalogues.h"
#include "vocab/Names.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

const SlotIndex Slot0(0);
// Every character present, named from the male pool, of class k % 50 + 1;
// only this one has class 90. No unit has members and the stock is empty.
constexpr int kOnlyOfItsClass = 77;
constexpr int kLoneClass = 90;

int classOf(int k) { return k == kOnlyOfItsClass ? kLoneClass : k % 50 + 1; }

SaveImage rosterImage()
{
    SaveImage image = SaveFiles::image({0});
    for (auto k : RosterIndex::all()) {
        SetCharaKind({image, Slot0}, k, std::uint8_t(classOf(k.value())));
        SetCharaClass({image, Slot0}, k, std::uint8_t(classOf(k.value())));
        SetCharaName({image, Slot0}, k, FuncValue1(std::uint32_t(k.value())));
        WriteCharaStats({image, Slot0}, k, {10, 70, 300, 11, 12, 13, 14, 15, 16, 500});
        image.setU8(Slot0, layout::kCharaFlags.offset(k.value()), 0);
    }
    for (int e = 0; e < layout::kUnitPosition.count; ++e) {
        image.setU8(Slot0, layout::kUnitPosition.offset(e), layout::kFreedPosition);
        image.setU8(Slot0, layout::kUnitMember.offset(e), layout::kNoEntry);
    }
    for (int p = 0; p < layout::kStock.count; ++p)
        image.setU8(Slot0, layout::kStock.offset(p), layout::kNoEntry);
    return image;
}

QString withoutMnemonic(QString s) { return s.remove(QLatin1Char('&')); }

} // namespace

class WindowFitTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    QListWidget& roster() { return w().rosterList(); }
    QLineEdit* filter() { return child<QLineEdit>(w(), QStringLiteral("RosterFilter")); }
    const SaveImage& working() { return w().session().workingImage(); }

    QList<int> listedRows()
    {
        QList<int> rows;
        for (int row = 0; row < roster().count(); ++row)
            if (!roster().item(row)->isHidden())
                rows << row;
        return rows;
    }

    int rowsInView()
    {
        int shown = 0;
        for (int row = 0; row < roster().count(); ++row)
            if (!roster().item(row)->isHidden()
                && roster().viewport()->rect().contains(roster().visualItemRect(roster().item(row))))
                ++shown;
        return shown;
    }

    // Every named control shown on the active page and beside it: inside
    // every widget that holds it, its caption whole, clear of the roster
    // list and "全て戻す" and of the other controls of its page.
    QStringList clippedControls(int* looked = nullptr)
    {
        QStringList found;
        int seen = 0;
        QWidget* client = w().centralWidget();
        QWidget* page = w().pageControl().currentWidget();
        QList<QWidget*> beside{&roster(), filter(), child<QPushButton>(w(), "Button6")};
        const QList<QWidget*> pageControls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* c : client->findChildren<QWidget*>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"))
                || !c->isVisible())
                continue;
            ++seen;
            const QRect r = rectIn(w(), *c);
            // The page frame stands a pixel beyond the window's left edge.
            for (QWidget* holder = c == &w().pageControl() ? nullptr : c->parentWidget();
                 holder && holder != &w(); holder = holder->parentWidget())
                if (!rectIn(w(), *holder).contains(r))
                    found << name + QStringLiteral(" cut by ") + holder->objectName();
            if (auto* b = qobject_cast<QPushButton*>(c);
                b && b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text())) + 8 > b->width())
                found << name + QStringLiteral(": ") + b->text();
            if ((qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
                && !captionFits(*static_cast<QAbstractButton*>(c)))
                found << name + QStringLiteral(" too narrow");
            if (qobject_cast<QLabel*>(c) && c->sizeHint().width() > c->width())
                found << name + QStringLiteral(" too narrow");
            if (auto* g = qobject_cast<QGroupBox*>(c); g && g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
                found << name + QStringLiteral(": ") + g->title();
            if (!pageControls.contains(c))
                continue;
            for (QWidget* other : beside + pageControls)
                if (other != c && other->isVisible() && r.intersects(rectIn(w(), *other)))
                    found << name + QStringLiteral(" over ") + other->objectName();
        }
        if (looked)
            *looked = seen;
        return found;
    }

    void openRoster()
    {
        openImage(rosterImage());
        showWindow();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("VALGARD_TEST_LANGUAGE") == QLatin1String("en"))
            QVERIFY(InterfaceLanguage::install(InterfaceLanguage::Language::English));
        AppFont::install();
    }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void opensAtItsSmallestSizeAndGrowsOnly()
    {
        openRoster();
        const QSize smallest = w().size();
        QCOMPARE(w().minimumSize(), smallest);
        QVERIFY(w().maximumWidth() > smallest.width() && w().maximumHeight() > smallest.height());
        // Today's layout: the list and its filter where they were, "全て戻す" in its corner.
        QCOMPARE(filter()->geometry(), QRect(12, 31, 121, 22));
        QCOMPARE(roster().geometry(), QRect(12, 55, 121, 304));
        QCOMPARE(child<QPushButton>(w(), "Button6")->geometry(), QRect(276, 320, 65, 40));
        w().resize(200, 200);
        QCOMPARE(w().size(), smallest);
    }

    void largeWindowShowsTheRosterAndEveryControl()
    {
        openRoster();
        w().resize(1200, 900);
        QTRY_COMPARE(w().size(), QSize(1200, 900));
        QVERIFY2(rowsInView() >= 60, qPrintable(QString::number(rowsInView())));
        for (int page = 0; page < 3; ++page) {
            clickTab(page);
            int looked = 0;
            const QStringList clipped = clippedControls(&looked);
            QVERIFY2(looked >= 20, qPrintable(QString::number(looked)));
            QVERIFY2(clipped.isEmpty(), qPrintable(QString::number(page) + QLatin1Char(' ') + clipped.join(", ")));
        }
        // The room goes to the lists: the stock list and the item grid grow.
        clickTab(1);
        QVERIFY(child<QListWidget>(w(), "ListBoxUnit")->height() > 400);
        QVERIFY(child<QGroupBox>(w(), "GroupBoxUnit")->width() > 400);
        clickTab(2);
        QVERIFY(child<QWidget>(w(), "StringGrid1")->height() > 600);
        // Back to the smallest size: everything where it was.
        w().resize(w().minimumSize());
        clickTab(0);
        QTRY_COMPARE(roster().geometry(), QRect(12, 55, 121, 304));
        QVERIFY2(clippedControls().isEmpty(), qPrintable(clippedControls().join(", ")));
    }

    void screenshotOfTheLargeWindow()
    {
        const QString shots = qEnvironmentVariable("VALGARD_SCREENSHOT_DIR");
        if (shots.isEmpty())
            QSKIP("VALGARD_SCREENSHOT_DIR names no folder");
        openFile(QDir(qEnvironmentVariable("VALGARD_SOURCE_DIR")).filePath(QStringLiteral("samples/demo.srm")));
        showWindow();
        w().resize(1000, 700);
        clickTab(1);
        const QString language = InterfaceLanguage::code(InterfaceLanguage::current());
        QTRY_COMPARE(w().size(), QSize(1000, 700));
        QVERIFY(w().grab().save(QDir(shots).filePath(QStringLiteral("window-large-%1.png").arg(language))));
    }

    void geometrySurvivesARestart()
    {
        openRoster();
        // Within the test screen's 800 x 600: a larger place is fitted to the screen.
        w().resize(700, 520);
        w().showByteView();
        w().byteView()->resize(640, 480);
        QTRY_COMPARE(w().size(), QSize(700, 520));
        closeWindow();

        setWindow(std::make_unique<MainWindow>(path(QStringLiteral("settings.ini"))));
        QCOMPARE(w().size(), QSize(700, 520));
        openFile(path(QStringLiteral("a.srm")));
        w().showByteView();
        QCOMPARE(w().byteView()->size(), QSize(640, 480));
    }

    void filterFindsByPartOfANameAndByClass()
    {
        openRoster();
        QVERIFY(filter()->isVisible());
        const bool english = InterfaceLanguage::current() == InterfaceLanguage::Language::English;
        QCOMPARE(filter()->placeholderText(), english ? QStringLiteral("Filter") : text("絞り込み"));
        const QString name = roster().item(37)->text();
        QVERIFY(name.size() >= 3);
        const QString part = name.mid(1, 2);
        typeText(filter(), part);
        const QList<int> listed = listedRows();
        QVERIFY(listed.contains(37));
        QVERIFY(listed.size() < 100);
        for (int row = 0; row < roster().count(); ++row)
            if (roster().item(row)->text().contains(part))
                QVERIFY2(listed.contains(row), qPrintable(roster().item(row)->text()));

        // The class text, typed whole: the one character of that class.
        filter()->clear();
        QCOMPARE(listedRows().size(), 100);
        typeText(filter(), qtText(FuncClass(kLoneClass)));
        QVERIFY(listedRows().contains(kOnlyOfItsClass));
        for (int row : listedRows())
            QVERIFY(row == kOnlyOfItsClass || roster().item(row)->text().contains(filter()->text()));

        // Escape empties it: today's list, row k for character k.
        QTest::keyClick(filter(), Qt::Key_Escape);
        QCOMPARE(filter()->text(), QString());
        QCOMPARE(listedRows().size(), 100);
    }

    // The clear button shows only while the field holds text; a click on it
    // lists everyone again, and Ctrl+Z brings the text back.
    void clearButtonEmptiesTheFilter()
    {
        openRoster();
        auto* clear = filter()->findChild<QAction*>(QStringLiteral("RosterFilterClear"));
        QVERIFY(clear);
        QToolButton* button = nullptr;
        for (auto* b : filter()->findChildren<QToolButton*>())
            if (b->defaultAction() == clear)
                button = b;
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        typeText(filter(), qtText(FuncClass(kLoneClass)));
        const QString typed = filter()->text();
        QVERIFY(listedRows().size() < 100);
        QVERIFY(button->isVisible());
        QVERIFY(!button->icon().pixmap(16, 16).toImage().isNull());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(filter()->text(), QString());
        QCOMPARE(listedRows().size(), 100);
        QVERIFY(!button->isVisible());
        QTest::keyClick(filter(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(filter()->text(), typed);
        QVERIFY(listedRows().size() < 100);
        QTest::keyClick(filter(), Qt::Key_Escape);
    }

    // The commit of a typed value and the unit page's placement act on the
    // character chosen in the filtered list, not on the row it stands in.
    void editsAfterFilteringReachTheCharacter()
    {
        openRoster();
        clickEntry(&roster(), 3);
        typeText(filter(), qtText(FuncClass(kLoneClass)));
        // The character shown until now is not listed: nothing acts on it.
        QVERIFY(roster().item(3)->isHidden());
        QVERIFY(!roster().item(3)->isSelected());
        QTest::keyClick(filter(), Qt::Key_Down);
        QCOMPARE(w().rosterIndex().value(), kOnlyOfItsClass);

        const SaveImage before = working();
        auto* lv = child<QLineEdit>(w(), "ExEditChara1");
        lv->setFocus();
        lv->selectAll();
        QTest::keyClicks(lv, "42");
        QTest::keyClick(filter(), Qt::Key_Escape);
        clickEntry(&roster(), 0); // a press on the list commits
        SaveImage expected = before;
        expected.setU8(Slot0, layout::kCharaLv.offset(kOnlyOfItsClass), 42);
        QCOMPARE(SaveFiles::bytes(working()), SaveFiles::bytes(expected));

        clickTab(1);
        typeText(filter(), qtText(FuncClass(kLoneClass)));
        QTest::mouseClick(child<QRadioButton>(w(), "RadioButton4"), Qt::LeftButton, {}, {8, 10});
        doubleClickEntry(&roster(), kOnlyOfItsClass);
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(int(working().u8(Slot0, layout::kUnitMember.offset(0))), kOnlyOfItsClass);
        QCOMPARE(int(working().u8(Slot0, layout::kUnitPosition.offset(0))), 3);
    }

    // Alt and the underlined letter open each menu of the bar.
    void menusOpenWithTheirMnemonics()
    {
        showWindow();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        const bool english = InterfaceLanguage::current() == InterfaceLanguage::Language::English;
        const struct {
            const char* name;
            Qt::Key key;
        } menus[] = {{"File1", Qt::Key_F}, {"Edit1", Qt::Key_E}, {"N2", english ? Qt::Key_S : Qt::Key_D},
                     {"View1", Qt::Key_V}, {"N3", Qt::Key_O}};
        for (const auto& m : menus) {
            auto* menu = w().menuBar()->findChild<QMenu*>(QString::fromLatin1(m.name));
            QVERIFY2(menu, m.name);
            const QString mnemonic = QKeySequence::mnemonic(menu->title()).toString();
            QCOMPARE(mnemonic, QStringLiteral("Alt+") + QKeySequence(m.key).toString());
            // Japanese shows the letter after the word, as "ファイル(F)".
            if (!english)
                QVERIFY2(menu->title().endsWith(QStringLiteral("(&%1)").arg(QKeySequence(m.key).toString())),
                         qPrintable(menu->title()));
            QTest::keyClick(&w(), m.key, Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), m.name);
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            QTest::keyClick(w().menuBar(), Qt::Key_Escape);
        }
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
