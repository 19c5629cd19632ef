#pragma once

// moc cannot parse the C++20 standard headers behind the model types.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#endif

#include <QDialog>

#include <array>

class QCheckBox;

// The cleared-stages dialog: one check box per stage, three columns of ten.
// Built from the stages cleared now; the caller reads checkedStages() after OK.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(const valgard::StageSet& cleared, QWidget* parent = nullptr);

    valgard::StageSet checkedStages() const;

private:
    void Button1Click();

    std::array<QCheckBox*, valgard::StageId::count> checkBoxes_{};
};
