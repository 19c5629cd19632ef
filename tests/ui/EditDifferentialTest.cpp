// The command line against the real windows: random sequences of the edits
// both offer (tests/cli/EditSequences.h), once as one `edit` call and once
// as a user does them in the main window, with clicks, typing, the pickers
// and "保存"; the two files must be equal byte for byte. Fewer sequences than
// the toolkit-free differential test runs (a window is slower), but nothing
// here is a model of the windows.
//
// Allowed difference, with the sentence of the README that allows it: "a
// refused operation or a bad value means the file is not touched". Where
// the command line refuses an operation, the sequence is compared up to
// the operation before it.

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

#include "EditSequences.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/MainWindow.h"
#include "ui/NumberField.h"
#include "ui/PickerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <cstdlib>

using namespace valgard;
using namespace valgard::test;
// The sequences' step, not the history's.
using valgard::test::EditStep;

class EditDifferentialTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    template <typename T>
    T* control(int page, const char* name)
    {
        return child<T>(w().tabSheet(PageIndex(page)), QString::fromLatin1(name));
    }
    QPushButton* button(int page, const char* name) { return control<QPushButton>(page, name); }

    void showPage(int page)
    {
        if (w().activePage().value() != page)
            clickTab(page);
    }

    void clickCell(int c)
    {
        auto* cell = control<QRadioButton>(1, qPrintable(QStringLiteral("RadioButton%1").arg(c + 1)));
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(8, cell->height() / 2));
    }

    void chooseUnit(int number)
    {
        auto* box = control<QComboBox>(1, "ComboBoxUnit");
        box->setFocus();
        while (box->currentIndex() < number - 1)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > number - 1)
            QTest::keyClick(box, Qt::Key_Up);
    }

    void showCharacter(int i)
    {
        showPage(0);
        if (w().rosterIndex().value() != i)
            clickEntry(&w().rosterList(), i);
    }

    // Answers the next picker: clicks row of list n, then OK. For none
    // (-1), Ctrl+click takes away the selection the picker opened with.
    void answerPicker(int list, int row, std::function<void(QDialog&)> more = {})
    {
        prompts().answerDialogByClicks([list, row, more](QDialog& dialog) {
            if (row >= 0)
                clickEntry(child<QListWidget>(dialog, QStringLiteral("ListBox%1").arg(list)), row);
            else
                // The current value may be in another of the name picker's lists.
                for (QListWidget* box : dialog.findChildren<QListWidget*>())
                    if (box->isVisible() && !box->selectedItems().isEmpty())
                        clickEntry(box, box->row(box->selectedItems().first()), Qt::ControlModifier);
            if (more)
                more(dialog);
            click(child<QPushButton>(dialog, "Button2"));
        });
    }

    // A choice of character i through the picker behind button.
    void choose(int i, const char* pickerButton, int list, int row)
    {
        showCharacter(i);
        answerPicker(list, row);
        click(button(0, pickerButton));
    }

    void type(NumberField* field, int value) { retype(field, QString::number(value)); }

    void apply(const test::EditStep& s)
    {
        using K = test::EditStep::Kind;
        switch (s.kind) {
        case K::Funds: showPage(2); type(control<NumberField>(2, "ExEditEx1"), s.a); break;
        case K::Days: showPage(2); type(control<NumberField>(2, "ExEditEx2"), s.a); break;
        case K::ChaosFrame: showPage(2); type(control<NumberField>(2, "ExEditEx3"), s.a); break;
        case K::Sex: showPage(2); click(control<QRadioButton>(2, s.a ? "RadioButton12" : "RadioButton11")); break;
        case K::Stat:
            showCharacter(s.a);
            type(control<NumberField>(0, qPrintable(QStringLiteral("ExEditChara%1").arg(s.b + 1))), s.c);
            break;
        case K::Class: choose(s.a, "ButtonChara3", 6, s.b - 1); break;
        case K::Equip: choose(s.a, "ButtonChara4", 7, s.b); break;
        case K::Fixed: choose(s.a, "ButtonChara2", 5, s.b); break;
        case K::Name: choose(s.a, "ButtonChara1", 1, s.c); break;
        case K::Present: {
            showCharacter(s.a);
            auto* box = control<QCheckBox>(0, "CheckBoxChara");
            if (box->isChecked() != (s.b != 0))
                click(box);
            break;
        }
        case K::Large:
            showCharacter(s.a);
            click(control<QRadioButton>(0, s.b ? "RadioButtonChara2" : "RadioButtonChara1"));
            break;
        case K::Tarot: {
            showPage(2);
            auto* list = control<QListWidget>(2, "ListBoxEx1");
            answerPicker(8, s.b);
            doubleClickEntry(list, s.a);
            break;
        }
        case K::Item: {
            showPage(2);
            const int count = s.c;
            answerPicker(7, s.b, [count](QDialog& dialog) {
                retype(child<NumberField>(dialog, "ExEdit2"), QString::number(count));
            });
            doubleClickRow(control<QTableWidget>(2, "StringGrid1"), s.a);
            break;
        }
        case K::ItemsCount:
            showPage(2);
            type(control<NumberField>(2, "ExEditEx4"), s.a);
            click(button(2, "ButtonEx3"));
            break;
        case K::Stages: {
            showPage(2);
            const std::vector<int> stages = s.stages;
            prompts().answerDialogByClicks([stages](QDialog& dialog) {
                for (int n = 1; n <= 30; ++n) {
                    auto* box = child<QCheckBox>(dialog, QStringLiteral("CheckBox%1").arg(n));
                    if (box->isChecked() != (std::find(stages.begin(), stages.end(), n) != stages.end()))
                        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
                }
                click(child<QPushButton>(dialog, "Button3"));
            });
            click(button(2, "ButtonEx1"));
            break;
        }
        case K::NewGame: showPage(2); click(button(2, "Button2")); break;
        case K::Place:
            showPage(1);
            chooseUnit(s.a);
            clickCell(s.b);
            doubleClickEntry(&w().rosterList(), s.c);
            break;
        case K::Remove:
        case K::Leader:
            showPage(1);
            chooseUnit(s.a);
            clickCell(s.b);
            click(button(1, s.kind == K::Remove ? "Button1" : "ButtonUnit1"));
            break;
        case K::Swap:
            showPage(1);
            chooseUnit(s.a);
            click(button(1, "SpeedButtonUnit2"));
            clickCell(s.b);
            clickCell(s.c);
            break;
        case K::StockAdd:
            showPage(1);
            clickEntry(&w().rosterList(), s.a);
            click(button(1, "ButtonUnit4"));
            break;
        case K::StockRemove: {
            showPage(1);
            // The row of the character: the first one that stands for it.
            const auto& rows = w().session().unitForm().stock();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (rows[r].chara.value() != s.a)
                    continue;
                clickEntry(control<QListWidget>(1, "ListBoxUnit"), static_cast<int>(r));
                click(button(1, "ButtonUnit5"));
                break;
            }
            break;
        }
        case K::StockFill: showPage(1); click(button(1, "ButtonUnit3")); break;
        }
    }

    // A fresh window on save, the steps, "保存": the file's bytes.
    QByteArray throughWindows(const std::vector<std::uint8_t>& save, const std::vector<test::EditStep>& steps)
    {
        setUp();
        openImage(SaveImage(save), QStringLiteral("game.srm"));
        showWindow();
        for (const test::EditStep& s : steps)
            apply(s);
        w().save();
        const QByteArray bytes = SaveFiles::read(path(QStringLiteral("game.srm")));
        tearDown();
        return bytes;
    }

    static int seedCount()
    {
        if (const char* n = std::getenv("VALGARD_WINDOW_DIFFERENTIAL_SEEDS"))
            return std::max(1, std::atoi(n));
        return 12;
    }

private slots:
    void initTestCase() { AppFont::install(); }

    void editActsAsTheWindowsDo_data()
    {
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("seed");
        const char* names[] = {"demo", "odd values", "full stock"};
        for (int save = 0; save < 3; ++save)
            for (int seed = 0; seed < seedCount(); ++seed)
                QTest::addRow("%s %d", names[save], seed) << save << seed;
    }

    void editActsAsTheWindowsDo()
    {
        QFETCH(int, save);
        QFETCH(int, seed);
        const std::vector<std::uint8_t> bytes =
            save == 0 ? DemoSaveBytes() : (save == 1 ? OddValues() : FullStock()).bytes();
        // Seeds apart from the toolkit-free test's first ones.
        std::vector<test::EditStep> steps = RandomSteps(static_cast<std::uint32_t>(100'000 + seed));
        EditOutcome cli = ThroughCommandLine(bytes, steps);
        QVERIFY2(cli.status == 0 || cli.status == 4, cli.error.c_str());
        if (cli.status == 4) {
            std::size_t at = 0;
            while (at < steps.size() && steps[at].text() != cli.refused)
                ++at;
            QVERIFY(at < steps.size());
            if (at == 0)
                QSKIP("the first operation is refused: nothing to compare");
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
            cli = ThroughCommandLine(bytes, steps);
            QCOMPARE(cli.status, 0);
        }
        std::string trace;
        for (const test::EditStep& s : steps)
            trace += s.text() + " ";
        const QByteArray window = throughWindows(bytes, steps);
        const QByteArray expected(reinterpret_cast<const char*>(cli.file.data()), static_cast<qsizetype>(cli.file.size()));
        if (window != expected) {
            qsizetype first = 0;
            while (first < window.size() && window[first] == expected[first])
                ++first;
            QFAIL(qPrintable(QStringLiteral("differ at file offset %1 after: %2").arg(first).arg(QString::fromStdString(trace))));
        }
    }
};

QTEST_MAIN(EditDifferentialTest)
#include "EditDifferentialTest.moc"
