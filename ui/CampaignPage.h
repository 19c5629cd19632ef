#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#include "ui/PageContext.h"
#include "ui/RoomLayout.h"
#endif

#include <QObject>

#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace valgard {

class CampaignForm;
class NumberField;

// The third page, "その他": the campaign state (tarot cards, items, the opinion
// leader, funds, chaos frame, days, cleared stages), drawn from the
// session's CampaignForm. Funds, elapsed days, chaos frame and the leader's
// sex go into the form as they are typed or chosen and wait there for the
// commit; every other edit is written at once.
class CampaignPage : public QObject {
    Q_OBJECT
public:
    // Grid rows below the header: one per inventory entry.
    static constexpr int ItemRows = 62;
    static constexpr int TarotRows = 14;

    CampaignPage(const PageContext& context, QWidget& page);

    // Draws the form into every control.
    void redraw();

    QWidget& page() { return page_; }
    // The item grid grows into the room a larger window gives; the right
    // column keeps to the right edge, the count row to the grid's foot.
    void layOut(QSize room);

    // The page's events, named after their controls.
    void cycleFunds();
    void cycleDays();
    void cycleChaosFrame();
    void presetItemCount();
    void chooseClearedStages();
    void chooseLeaderName();
    void setAllItemCounts();
    void resetScenario();
    void chooseTarotCard();
    void chooseItem();

protected:
    // Enter, Space and F2 on the tarot list and the item grid open their picker.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void registerHints();
    CampaignForm& form();
    void showItemRows();
    void showNumbers();
    // The item column takes the grid's width beside the count column.
    void fitGridColumns();

    PageContext context_;
    QWidget& page_;
    RoomLayout layout_;

    NumberField* fundsField_ = nullptr;
    NumberField* daysField_ = nullptr;
    NumberField* chaosFrameField_ = nullptr;
    NumberField* itemCountField_ = nullptr;
    QPushButton* stagesButton_ = nullptr;
    QPushButton* leaderNameButton_ = nullptr;
    QPushButton* allCountsButton_ = nullptr;
    QPushButton* newGameButton_ = nullptr;
    QGroupBox* leaderGroup_ = nullptr;
    QLabel* leaderNameLabel_ = nullptr;
    QRadioButton* maleButton_ = nullptr;
    QRadioButton* femaleButton_ = nullptr;
    QListWidget* tarotList_ = nullptr;
    QTableWidget* itemGrid_ = nullptr;
};

} // namespace valgard
