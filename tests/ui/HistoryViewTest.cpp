// The history view: the steps named as the edit menu names them, the saved
// state marked, and a click or Enter on a row walking the history there.
// Edits are made with real clicks and keys; every walk is checked against
// the whole working image as it was after that step.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#endif
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "editor/SaveSession.h"
#include "ui/HistoryView.h"
#include "ui/MainWindow.h"
#include "ui/NumberField.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

// Slot 1 in use, its first characters present, and the values a commit
// writes stored as it writes them, so that a commit alone changes nothing.
SaveImage Fixture()
{
    SaveImage image = SaveFiles::image({0});
    const SlotIndex s(0);
    WriteOpinionLeaderSex({image, s}, true);
    WriteFunds({image, s}, 1000);
    WriteElapsedDays({image, s}, 0);
    for (int i = 0; i < 3; ++i) {
        const RosterIndex k(i);
        SetCharaPresent({image, s}, k, true);
        SetCharaClass({image, s}, k, static_cast<std::uint8_t>(3 + i));
        SetCharaKind({image, s}, k, static_cast<std::uint8_t>(3 + i));
        WriteCharaStats({image, s}, k, {10 + i, 50, 100, 20, 20, 20, 20, 20, 20, 5});
    }
    UpdateSlotChecksums(image);
    return image;
}

} // namespace

class HistoryViewTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    SaveImage& working() { return w().session().workingImage(); }
    QWidget& page() { return w().tabSheet(PageIndex(0)); }

    // Opens the fixture and makes three steps: presence, size, a typed Lv.
    std::vector<SaveImage> openAndEditThrice()
    {
        openImage(Fixture());
        showWindow();
        std::vector<SaveImage> states{working()};
        clickEntry(&w().rosterList(), 4);
        click(child<QCheckBox>(page(), "CheckBoxChara"));
        states.push_back(working());
        auto* large = child<QRadioButton>(page(), "RadioButtonChara2");
        click(large->isChecked() ? child<QRadioButton>(page(), "RadioButtonChara1") : large);
        states.push_back(working());
        retype(child<NumberField>(page(), "ExEditChara1"), QStringLiteral("77"));
        clickEntry(&w().rosterList(), 1);
        states.push_back(working());
        return states;
    }

    QListWidget* openView()
    {
        actionNamed(w(), "History1")->trigger();
        auto* view = child<HistoryView>(w(), "HistoryView");
        if (!QTest::qWaitForWindowExposed(view))
            qFatal("the history view did not show");
        return child<QListWidget>(*view, "HistoryList");
    }

    static QStringList rows(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    static QStringList texts(std::initializer_list<const char*> utf8)
    {
        QStringList out;
        for (const char* t : utf8)
            out << text(t);
        return out;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void clickingAStepWalksTheHistoryThere()
    {
        const std::vector<SaveImage> states = openAndEditThrice();
        QVERIFY(states[1] != states[0] && states[2] != states[1] && states[3] != states[2]);
        QListWidget* list = openView();
        QCOMPARE(rows(list), texts({"（開いた状態）（保存済み）", "種別の変更", "サイズの変更", "Lv の変更"}));
        QCOMPARE(list->currentRow(), 3);

        clickEntry(list, 1);
        QCOMPARE(working(), states[1]);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!list->item(1)->font().italic());
        QVERIFY2(list->item(2)->font().italic() && list->item(3)->font().italic(), "undone steps");
        QCOMPARE(actionNamed(w(), "Undo1")->text(), text("元に戻す: 種別の変更"));

        clickEntry(list, 3);
        QCOMPARE(working(), states[3]);
        clickEntry(list, 0);
        QCOMPARE(working(), states[0]);
        QVERIFY(!w().isWindowModified());

        // Enter on a row walks there too; the arrows alone only move.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(working(), states[0]);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(working(), states[2]);
        QCOMPARE(list->currentRow(), 2);
    }

    void theViewFollowsUndoAndTheSavedMarkFollowsASave()
    {
        openAndEditThrice();
        QListWidget* list = openView();
        // The edit menu's keys work in the view's window too; the view
        // redraws when the session tells it.
        list->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list->window()));
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w().session().history().position(), 2u);
        QCOMPARE(list->currentRow(), 2);
        QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(list->currentRow(), 3);
        actionNamed(w(), "Undo1")->trigger();
        QCOMPARE(list->currentRow(), 2);

        actionNamed(w(), "Save1")->trigger();
        QCOMPARE(rows(list), texts({"（開いた状態）", "種別の変更", "サイズの変更（保存済み）", "Lv の変更"}));
        clickEntry(list, 3);
        QCOMPARE(rows(list).at(2), text("サイズの変更（保存済み）"));
        QVERIFY(w().isWindowModified());
        clickEntry(list, 2);
        QVERIFY(!w().isWindowModified());
    }

    void aTypedValueIsARowOfItsOwnAndCommittedBeforeAWalk()
    {
        const std::vector<SaveImage> states = openAndEditThrice();
        QListWidget* list = openView();
        clickEntry(list, 1);
        retype(child<NumberField>(page(), "ExEditChara1"), QStringLiteral("55"));
        // Typed, not committed: a row after the current state, and the
        // undone steps it will replace cannot be chosen.
        QCOMPARE(rows(list), texts({"（開いた状態）（保存済み）", "種別の変更", "Lv の変更（入力中）", "サイズの変更",
                                    "Lv の変更"}));
        QCOMPARE(list->currentRow(), 2);
        QVERIFY(!(list->item(3)->flags() & Qt::ItemIsEnabled));
        clickEntry(list, 4);
        // A click on a step that the typed value replaces does nothing.
        QCOMPARE(working(), states[1]);

        // A walk commits the typed value first, as undo does: it is a step
        // that can be walked back to.
        clickEntry(list, 0);
        QCOMPARE(working(), states[0]);
        QCOMPARE(rows(list), texts({"（開いた状態）（保存済み）", "種別の変更", "Lv の変更"}));
        clickEntry(list, 2);
        QCOMPARE(ReadChara({working(), SlotIndex(0)}, RosterIndex(4)).lv, 55);
    }
};

QTEST_MAIN(HistoryViewTest)
#include "HistoryViewTest.moc"
