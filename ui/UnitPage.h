#pragma once

// Qt first: moc cannot parse the standard <compare> (BoundedIndex.h) when
// it comes before the Qt headers have set up their definitions.
#include <QObject>

#include "model/BoundedIndex.h"
#include "model/SlotPages.h"
#include "model/Units.h"

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
class TForm1;

namespace valgard {

// The second page, "ユニット": one unit's formation and the stock list.
// Every action writes the working image at once through the unit
// operations and redraws; the page keeps only view state (the unit shown,
// the checked cell, exchange mode).
// The main window forwards the decode steps of this page here.
class UnitPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    UnitPage(TForm1& form, QWidget& page);

    // Ten cells captioned from the selected unit, the leader in bold.
    void disUnit() override;
    // The stock list refilled from the stock places, in place order.
    void decodeStock() override;

    // The actions, named after the control and the event.
    void ListBoxCharaDblClick();
    void Button1Click();
    void ButtonUnit1Click();
    void SpeedButtonUnit2Click();
    void ButtonUnit2Click();
    void ButtonUnit3Click();
    void ButtonUnit4Click();
    void ButtonUnit5Click();
    void ComboBoxUnitChange();

    UnitIndex unitIndex() const;
    // The checked radio button's cell, if any.
    std::optional<FormationCell> checkedCell() const;
    bool exchangeMode() const;

    TForm1& form() { return form_; }
    QWidget& page() { return page_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void registerHints();
    void uncheckCells();
    void cellPressed(FormationCell cell);
    void cellDoubleClicked(FormationCell cell);
    std::optional<RosterIndex> selectedRosterRow() const;
    DisplayNames displayNames() const;
    void appendStockRow(RosterIndex k);

    TForm1& form_;
    QWidget& page_;

    QLabel* Label23 = nullptr;
    QComboBox* ComboBoxUnit = nullptr;
    QPushButton* ButtonUnit1 = nullptr;
    QPushButton* SpeedButtonUnit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBoxUnit = nullptr;
    QLabel* Label24 = nullptr;
    std::array<QRadioButton*, 10> cells_{}; // RadioButton1..10 = cells 0..9
    QButtonGroup* cellGroup_ = nullptr;
    QLabel* Label26 = nullptr;
    QListWidget* ListBoxUnit = nullptr;
    QPushButton* ButtonUnit4 = nullptr;
    QPushButton* ButtonUnit5 = nullptr;
    QPushButton* ButtonUnit2 = nullptr;
    QPushButton* ButtonUnit3 = nullptr;
};

} // namespace valgard
