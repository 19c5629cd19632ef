#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#endif

#include <QDialog>

#include <array>

class QCheckBox;

namespace valgard {

// The cleared-stages dialog: one check box per stage, three columns of ten.
// Built from the stages cleared now; the caller reads checkedStages() after OK.
class StagesDialog : public QDialog {
    Q_OBJECT
public:
    explicit StagesDialog(const StageSet& cleared, QWidget* parent = nullptr);

    StageSet checkedStages() const;

private:
    void toggleAll();

    std::array<QCheckBox*, StageId::count> checkBoxes_{};
};

} // namespace valgard
