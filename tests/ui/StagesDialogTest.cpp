/*
 * Checks the dialog for ticking cleared stages. Each test opens a dialog preset with a set of
 * stage numbers and shows it, so its layout is done. It then reaches the thirty check boxes and
 * the push buttons by object name and drives them with mouse clicks. The helpers build a StageSet
 * from plain numbers, find the box of a stage, click a named button and tick a box on its
 * indicator.
 */
#include "support/UiProbe.h"
#include "ui/StagesDialog.h"
#include "vocab/Catalogues.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

// Builds the preset or expected set from plain stage numbers, so tests can write stages({1, 29});
// an empty list gives a default-constructed, empty set.
StageSet stages(std::initializer_list<int> numbers)
{
    StageSet set;
    for (const int n : numbers)
        set.insert(StageId(n));
    return set;
}

// The dialog is shown before it is returned, so the widths and positions the tests read come from
// a real layout; the unique_ptr deletes it when the test returns.
std::unique_ptr<StagesDialog> openStages(const StageSet& cleared)
{
    auto dialog = std::make_unique<StagesDialog>(cleared);
    dialog->show();
    return dialog;
}

// Boxes are named CheckBox1 to CheckBox30 by stage number, so the stage maps straight to the name;
// presetChecksAndCaptions verifies that every one of the thirty is found.
QCheckBox* box(const QWidget& dialog, int stage)
{
    return child<QCheckBox>(dialog, QStringLiteral("CheckBox%1").arg(stage));
}

// Lets a test name a dialog button such as "Button1" instead of looking the QPushButton up itself.
void click(const QWidget& dialog, const char* name) { valgard::test::click(child<QPushButton>(dialog, name)); }

// Clicks a check box where a user would: on its indicator.
void toggle(QCheckBox* checkBox) { QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, checkBox->height() / 2)); }

} // namespace

class StagesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void presetChecksAndCaptions();
    void allButtonTogglesEverything();
    void okReportsTheCheckedSet();
    void cancelRejects();
    void aClickBesideAShortNameTicksTheStage();
};

// Preset {1, 10, 11, 30} ticks one stage in each column plus the last box, so a box checked or
// unchecked in the wrong place shows up.
void StagesDialogTest::presetChecksAndCaptions()
{
    auto dialog = openStages(stages({1, 10, 11, 30}));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("クリアステージ"));
    for (int n = 1; n <= 30; ++n) {
        QCheckBox* checkBox = box(*dialog, n);
        QVERIFY(checkBox);
        QCOMPARE(checkBox->text(), qtText(StageName(n)));
        QCOMPARE(checkBox->isChecked(), n == 1 || n == 10 || n == 11 || n == 30);
        QVERIFY(checkBox->width() >= checkBox->sizeHint().width()); // caption not clipped
    }
    // Three columns of ten, filled top to bottom.
    QCOMPARE(box(*dialog, 10)->x(), box(*dialog, 1)->x());
    QVERIFY(box(*dialog, 10)->y() > box(*dialog, 1)->y());
    QCOMPARE(box(*dialog, 11)->y(), box(*dialog, 1)->y());
    QVERIFY(box(*dialog, 11)->x() > box(*dialog, 1)->x());
    QVERIFY(box(*dialog, 21)->x() > box(*dialog, 11)->x());
}

// Button1 ticks all thirty when any is unticked and unticks all when all are ticked; the preset
// {3} is not all, so the first click ticks everything.
void StagesDialogTest::allButtonTogglesEverything()
{
    auto dialog = openStages(stages({3}));
    click(*dialog, "Button1");
    for (int n = 1; n <= 30; ++n)
        QVERIFY(box(*dialog, n)->isChecked());
    click(*dialog, "Button1");
    for (int n = 1; n <= 30; ++n)
        QVERIFY(!box(*dialog, n)->isChecked());

    // After all were cleared, ticking stage 7 alone makes a mixed set, which Button1 must turn all
    // on rather than all off.
    toggle(box(*dialog, 7));
    click(*dialog, "Button1"); // not all on: all become on
    for (int n = 1; n <= 30; ++n)
        QVERIFY(box(*dialog, n)->isChecked());
}

void StagesDialogTest::okReportsTheCheckedSet()
{
    auto dialog = openStages(stages({1, 2}));
    toggle(box(*dialog, 2));
    toggle(box(*dialog, 29));
    // Button3 accepts: stage 2 was unticked and 29 ticked, so of the preset {1, 2} the result is
    // {1, 29}.
    click(*dialog, "Button3");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(dialog->checkedStages() == stages({1, 29}));

    // Starting from an empty set, Button1 then Button3 must report every one of the thirty stages.
    auto everything = openStages({});
    click(*everything, "Button1");
    click(*everything, "Button3");
    QCOMPARE(everything->checkedStages().size(), std::size_t{30});
}

void StagesDialogTest::cancelRejects()
{
    auto dialog = openStages(stages({5}));
    toggle(box(*dialog, 6));
    // Button2 rejects; the box toggled for stage 6 is never checked against a result.
    click(*dialog, "Button2");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// A stage is a cell of the grid: the empty part right of a short name ticks it.
void StagesDialogTest::aClickBesideAShortNameTicksTheStage()
{
    auto dialog = openStages({});
    // Finds the box with the narrowest caption; the strict comparison keeps the lowest stage
    // number on a tie.
    int shortest = 1;
    for (int n = 2; n <= 30; ++n)
        if (box(*dialog, n)->sizeHint().width() < box(*dialog, shortest)->sizeHint().width())
            shortest = n;
    QCheckBox* checkBox = box(*dialog, shortest);
    // Three pixels in from the box's right edge, halfway down: the far end of its grid cell.
    const QPoint beside(checkBox->width() - 3, checkBox->height() / 2);
    // Without a margin of 10 pixels past the caption, the click could land on the caption and
    // prove nothing about the empty part of the cell.
    QVERIFY2(beside.x() > checkBox->sizeHint().width() + 10, "the point lies right of the caption");
    QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, beside);
    QVERIFY(checkBox->isChecked());
}

QTEST_MAIN(StagesDialogTest)
#include "StagesDialogTest.moc"
