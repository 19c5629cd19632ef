#include "ui/TForm3.h"

#include "vocab/Catalogues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace {

constexpr int RowsPerColumn = 10;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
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
        const std::string_view name = valgard::StageName(stage.value());
        auto* box = new QCheckBox(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(stage.value()));
        box->setChecked(cleared.contains(stage));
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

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
    const bool allChecked = std::all_of(checkBoxes_.begin(), checkBoxes_.end(),
                                        [](const QCheckBox* box) { return box->isChecked(); });
    for (QCheckBox* box : checkBoxes_)
        box->setChecked(!allChecked);
}
