/*
 * Shows one check box per stage, ticked from the given set and laid out column by column, ten rows
 * deep, with 全て, キャンセル and OK in a row below. checkedStages reads the boxes back into a StageSet
 * after the dialog closes. toggleAll switches every box at once.
 */
#include "ui/StagesDialog.h"

#include "ui/Controls.h"
#include "vocab/Catalogues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace valgard {

namespace {

// A stage's grid cell comes from its ordinal, e.g. ordinal 23 goes to row 3 of column 2.
constexpr int RowsPerColumn = 10;

// A button of the row below the stages, placed by the layout.
QPushButton* makeRowButton(QWidget* parent, const char* name, const QString& caption)
{
    QPushButton* button = makeButton(parent, QString::fromLatin1(name), caption);
    button->setMinimumWidth(75);
    return button;
}

} // namespace

StagesDialog::StagesDialog(const StageSet& cleared, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("クリアステージ"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (const StageId stage : StageId::all()) {
        // A cell of the grid: a click beside a short stage name ticks it too.
        auto* box = new AreaButton<QCheckBox>(qtText(StageName(stage.value())), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(stage.value()));
        box->setChecked(cleared.contains(stage));
        grid->addWidget(box, stage.ordinal() % RowsPerColumn, stage.ordinal() / RowsPerColumn);
        // Stored by ordinal; checkedStages and toggleAll read the same slots.
        checkBoxes_[stage.ordinal()] = box;
    }

    auto* button1 = makeRowButton(this, "Button1", tr("全て"));
    auto* button2 = makeRowButton(this, "Button2", tr("キャンセル"));
    auto* button3 = makeRowButton(this, "Button3", QStringLiteral("OK"));
    connect(button1, &QPushButton::clicked, this, &StagesDialog::toggleAll);
    connect(button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(button3, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button1);
    buttons->addStretch();
    buttons->addWidget(button2);
    buttons->addWidget(button3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

StageSet StagesDialog::checkedStages() const
{
    StageSet stages;
    for (const StageId stage : StageId::all())
        if (checkBoxes_[stage.ordinal()]->isChecked())
            stages.insert(stage);
    return stages;
}

void StagesDialog::toggleAll()
{
    // When every box is ticked, all are cleared; if even one is unticked, all become ticked.
    const bool allChecked = std::all_of(checkBoxes_.begin(), checkBoxes_.end(),
                                        [](const QCheckBox* box) { return box->isChecked(); });
    for (QCheckBox* box : checkBoxes_)
        box->setChecked(!allChecked);
}

} // namespace valgard
