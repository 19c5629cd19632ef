#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/BoundedIndex.h"
#include "model/UnitCheck.h"
#include "model/Units.h"
#include "ui/PageContext.h"
#include "ui/RoomLayout.h"
#endif

#include <QObject>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace valgard {

class UnitForm;

// The second page, "ユニット": one unit's formation and the stock list,
// drawn from the session's UnitForm, which holds the unit shown, the
// checked cell and exchange mode, and writes every action at once.
class UnitPage : public QObject {
    Q_OBJECT
public:
    UnitPage(const PageContext& context, QWidget& page);

    // Draws the form: the cells and the stock list.
    void redraw();
    // Ten cells captioned from the selected unit, the leader in bold.
    void showUnit();
    // The stock list as the form holds it.
    void showStock();

    // The actions, named after the control and the event.
    void placeSelectedCharacter();
    void removeCheckedMember();
    void toggleLeader();
    void startExchange();
    void checkUnits();
    // One finding of the check in the interface's language.
    static QString problemText(const UnitProblem& problem);
    void stockAllUnplaced();
    void addToStock();
    void removeFromStock();
    void onUnitChanged();

    // The checked radio button's cell, if any.
    std::optional<FormationCell> checkedCell() const;
    bool exchangeMode() const;

    QWidget& page() { return page_; }
    // The controls moved right by shift (a wider roster list); the formation
    // and the stock list grow into the room a larger window gives.
    void layOut(QPoint shift, QSize room);

signals:
    // A double-click on a member asks for it to become the current character.
    void characterRequested(int rosterIndex);
    // A line for the status bar: what an action found when it has no box to show.
    void statusMessage(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void registerHints();
    void uncheckCells();
    // The ten cells in two columns filling the formation group's width.
    void placeCells();
    void cellPressed(FormationCell cell);
    void cellDoubleClicked(FormationCell cell);
    // Enter on the roster list and Space or Enter on a cell; true when used.
    bool keyPressed(QObject* watched, const QKeyEvent& key);
    std::optional<RosterIndex> selectedRosterRow() const;
    UnitForm& form();
    const UnitForm& form() const;
    bool loaded() const;
    // The unit page is the tab shown.
    bool isCurrentPage() const;

    PageContext context_;
    QWidget& page_;
    RoomLayout layout_;

    QLabel* unitCaption_ = nullptr;
    QComboBox* unitChoice_ = nullptr;
    QPushButton* leaderButton_ = nullptr;
    QPushButton* exchangeButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QGroupBox* formationGroup_ = nullptr;
    QLabel* frontRowCaption_ = nullptr;
    std::array<QRadioButton*, 10> cells_{}; // RadioButton1..10 = cells 0..9
    QButtonGroup* cellGroup_ = nullptr;
    QLabel* stockCaption_ = nullptr;
    QListWidget* stockList_ = nullptr;
    QPushButton* addStockButton_ = nullptr;
    QPushButton* removeStockButton_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* stockAllButton_ = nullptr;
};

} // namespace valgard
