// What a screen reader and a keyboard user get: every field, list and
// button of every window has a name, the picker's fields lie on the Tab
// chain, and the name keyboard's keys are reached and pressed by keys.
#include <QObject>

#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/NameKeyboardDialog.h"
#include "ui/NumberField.h"
#include "ui/PickerDialog.h"
#include "ui/StagesDialog.h"
#include "vocab/NameKey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>
#include <vector>

using namespace valgard;
using namespace valgard::test;

namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The fields, lists and buttons of window (itself included) that have no
// accessible name, as "window/control (class)". Qt's own parts of a control
// (viewports, scroll bars, headers) carry no name of ours and are skipped.
QStringList unnamedControls(QWidget& window)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    QStringList unnamed;
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget);
        if (control && accessibleName(widget).trimmed().isEmpty())
            unnamed << window.objectName() + QLatin1Char('/') + name + QStringLiteral(" (") +
                           QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
    }
    return unnamed;
}

QWidget* focused() { return QApplication::focusWidget(); }

QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class AccessibilityTest : public QObject, public MainWindowHarness {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // One walk over every window the editor shows.
    void everyControlOfEveryWindowHasAName()
    {
        openImage(SaveFiles::image({0}));
        showWindow();
        QAction* byteView = actionNamed(w(), "BinaryView1");
        QVERIFY(byteView);
        byteView->trigger();

        std::vector<std::unique_ptr<QWidget>> dialogs;
        for (const PickerMode mode : {PickerMode::Name, PickerMode::FixedChara, PickerMode::Class,
                                      PickerMode::Equipment, PickerMode::Tarot, PickerMode::ItemWithCount}) {
            auto picker = std::make_unique<PickerDialog>();
            picker->setMode(mode);
            dialogs.push_back(std::move(picker));
        }
        dialogs.push_back(std::make_unique<NameKeyboardDialog>());
        dialogs.push_back(std::make_unique<StagesDialog>(StageSet{}));
        dialogs.push_back(std::make_unique<AboutDialog>());

        QStringList unnamed = unnamedControls(w());
        for (const auto& dialog : dialogs)
            unnamed << unnamedControls(*dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

        // Named by the caption beside them, not by a neighbour's.
        const struct {
            QWidget* window;
            const char* control;
            const char* name;
        } expected[] = {
            {&w(), "ListBoxChara", "キャラクタ"},
            {&w(), "ExEditChara1", "Lv"},
            {&w(), "ExEditChara2", "HP"},
            {&w(), "ExEditChara8", "Luk"},
            {&w(), "ExEditChara9", "Cost"},
            {&w(), "ExEditChara10", "NEXT Lv"},
            {&w(), "ListBoxUnit", "ストック"},
            {&w(), "ExEditEx1", "総資産"},
            {&w(), "ExEditEx3", "カオスフレーム"},
            {&w(), "ExEditEx4", "個数"},
            {&w(), "StringGrid1", "アイテム"},
            {&w(), "ListBoxEx1", "タロットカード"},
            {dialogs[0].get(), "ListBox2", "女性名"},
            {dialogs[4].get(), "ListBox8", "タロットカード"},
            {dialogs[5].get(), "ExEdit1", "種類"},
            {dialogs[5].get(), "ExEdit2", "個数"},
        };
        for (const auto& e : expected)
            QCOMPARE(accessibleName(child<QWidget>(*e.window, QString::fromLatin1(e.control))), text(e.name));
        // A formation cell shows who stands there; its place is its description.
        auto* backCell = child<QWidget>(w(), QStringLiteral("RadioButton7"));
        QCOMPARE(QAccessible::queryAccessibleInterface(backCell)->text(QAccessible::Description), text("後列 2"));
    }

    // On every page Tab goes from the tab bar over the page's controls and
    // reaches "全て戻す", which sits below them, last.
    void revertButtonComesAfterThePageControls()
    {
        openImage(SaveFiles::image({0}));
        showWindow();
        QTabBar* bar = w().pageControl().tabBar();
        const char* const pageControl[] = {"ExEditChara1", "ListBoxUnit", "ExEditEx1"};
        for (int page = 0; page < 3; ++page) {
            clickTab(page);
            bar->setFocus();
            QStringList order;
            for (int n = 0; n < 200 && (order.isEmpty() || focused() != bar); ++n) {
                QTest::keyClick(focused(), Qt::Key_Tab);
                order << focusedName();
            }
            QCOMPARE(focused(), bar);
            order.removeLast(); // the tab bar again
            QVERIFY2(order.contains(QString::fromLatin1(pageControl[page])), qPrintable(order.join(u' ')));
            QVERIFY2(!order.isEmpty() && order.last() == QStringLiteral("Button6"), qPrintable(order.join(u' ')));
        }
    }

    // Tab from the list reaches the id field and then the count field;
    // what is typed there picks the entry and sets the count.
    void pickerFieldsAreOnTheTabChain()
    {
        PickerDialog picker;
        picker.setMode(PickerMode::ItemWithCount);
        showActive(picker);
        auto* list = child<QListWidget>(picker, QStringLiteral("ListBox7"));
        list->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ExEdit1"));
        QTest::keyClicks(focused(), QStringLiteral("1a"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ExEdit2"));
        QTest::keyClicks(focused(), QStringLiteral("12"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Button1"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Button2"));
        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.selectedIndex(), 0x1a);
        QCOMPARE(picker.countValue(), 12);

        // Without a count field, Tab goes from the id field to the buttons.
        PickerDialog classes;
        classes.setMode(PickerMode::Class);
        showActive(classes);
        child<QListWidget>(classes, QStringLiteral("ListBox6"))->setFocus();
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ExEdit1"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Button1"));
    }

    // Tab visits every key and the three buttons; Space, Return and Enter
    // press the focused key without closing the window; Return on OK closes it.
    void nameKeyboardIsWorkedByKeys()
    {
        NameKeyboardDialog keyboard;
        showActive(keyboard);
        const auto keys = NameKeys();
        const auto keyName = [](const NameKey& key) { return QStringLiteral("Key_%1_%2").arg(key.row).arg(key.column); };
        // The window opens with the first key focused.
        QCOMPARE(focusedName(), keyName(keys[0]));

        QSet<QString> visited;
        for (std::size_t n = 0; n < keys.size() + 3; ++n) {
            visited.insert(focusedName());
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        QCOMPARE(focusedName(), keyName(keys[0]));
        QCOMPARE(visited.size(), qsizetype(keys.size() + 3));
        for (const char* button : {"Button216", "Button217", "Button218"})
            QVERIFY2(visited.contains(QString::fromLatin1(button)), button);

        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focusedName(), keyName(keys[1]));
        const QString second = qtText(keys[1].caption);
        QTest::keyClick(focused(), Qt::Key_Space);
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Enter);
        QCOMPARE(keyboard.displayText(), second + second + second);
        QVERIFY(keyboard.isVisible());
        QCOMPARE(keyboard.result(), 0);

        QTest::keyClick(focused(), Qt::Key_Backtab);
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("Button218"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(!keyboard.isVisible());
        QCOMPARE(keyboard.result(), int(QDialog::Accepted));
        QCOMPARE(keyboard.displayText(), second + second + second);
    }

    // The arrow keys move over the grid to the nearest key that way, over
    // the gaps of a row or a column, and stop at its edges.
    void nameKeyboardArrowsMoveOverTheGrid_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("down") << "Key_1_1" << int(Qt::Key_Down) << "Key_2_1";
        QTest::newRow("right over a gap") << "Key_8_1" << int(Qt::Key_Right) << "Key_8_3";
        QTest::newRow("right into the next block") << "Key_1_5" << int(Qt::Key_Right) << "Key_1_6";
        QTest::newRow("up over a gap") << "Key_9_2" << int(Qt::Key_Up) << "Key_7_2";
        QTest::newRow("down over a gap") << "Key_9_2" << int(Qt::Key_Down) << "Key_11_2";
        QTest::newRow("up at the top edge") << "Key_1_1" << int(Qt::Key_Up) << "Key_1_1";
        QTest::newRow("left at the left edge") << "Key_2_1" << int(Qt::Key_Left) << "Key_2_1";
        QTest::newRow("down at the bottom edge") << "Key_12_1" << int(Qt::Key_Down) << "Key_12_1";
    }

    void nameKeyboardArrowsMoveOverTheGrid()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        NameKeyboardDialog keyboard;
        showActive(keyboard);
        child<QPushButton>(keyboard, from)->setFocus();
        QTest::keyClick(focused(), static_cast<Qt::Key>(key));
        QCOMPARE(focusedName(), to);
        QCOMPARE(keyboard.displayText(), QString());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
