/*
 * Builds the cleared-stages dialog: one check box per stage, checked when the given set contains
 * that stage, placed by the stage's ordinal in columns of RowsPerColumn. checkedStages rebuilds a
 * set from the boxes alone, so after OK it reflects every change made in the dialog. The first
 * button checks or unchecks every box at once, and the outer layout fixes the dialog's size to
 * what the grid and the button row need.
 */
#include "ui/TForm3.h"

#include "ui/Controls.h"
#include "vocab/Catalogues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ordinals 0..9 fill the first column and 10..19 the second; ordinal 13 goes to row 3 of column 1.
constexpr int RowsPerColumn = 10;

// A button of the row below the stages, placed by the layout.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    QPushButton* button = valgard::makeButton(parent, name, caption);
    button->setMinimumWidth(75);
    return button;
}

} // namespace

TForm3::TForm3(const valgard::StageSet& cleared, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("クリアステージ"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (const valgard::StageId stage : valgard::StageId::all()) {
        auto* box = new QCheckBox(valgard::qtText(valgard::StageName(stage.value())), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(stage.value()));
        box->setChecked(cleared.contains(stage));
        // The row is the ordinal modulo ten and the column the ordinal divided by ten, so the
        // boxes run down each column before the next one starts.
        grid->addWidget(box, stage.ordinal() % RowsPerColumn, stage.ordinal() / RowsPerColumn);
        checkBoxes_[stage.ordinal()] = box;
    }

    auto* button1 = makeButton(this, "Button1", QStringLiteral("全て"));
    auto* button2 = makeButton(this, "Button2", QStringLiteral("キャンセル"));
    auto* button3 = makeButton(this, "Button3", QStringLiteral("OK"));
    connect(button1, &QPushButton::clicked, this, &TForm3::Button1Click);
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
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The set is built from the boxes only; the set passed to the constructor is not consulted again.
valgard::StageSet TForm3::checkedStages() const
{
    valgard::StageSet stages;
    for (const valgard::StageId stage : valgard::StageId::all())
        if (checkBoxes_[stage.ordinal()]->isChecked())
            stages.insert(stage);
    return stages;
}

void TForm3::Button1Click()
{
    // When every box is checked, the button unchecks them all; with even one unchecked, it checks
    // them all.
    const bool allChecked = std::all_of(checkBoxes_.begin(), checkBoxes_.end(),
                                        [](const QCheckBox* box) { return box->isChecked(); });
    for (QCheckBox* box : checkBoxes_)
        box->setChecked(!allChecked);
}
