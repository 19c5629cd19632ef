#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/SlotPages.h"
#include "model/Campaign.h"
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

class NumberField;
class MainWindow;

// The third page, "その他": the campaign state (tarot cards, items, the opinion
// leader, funds, chaos frame, days, cleared stages).
// The main window forwards the decode and commit steps of this page here.
//
// Funds, elapsed days, chaos frame and the leader's sex live in their
// controls from a decode until the next commit; every other edit of the page
// is written into the working image at once and shown from the same value.
class CampaignPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    static constexpr std::int32_t FundsPreset = static_cast<std::int32_t>(kFundsMax);
    static constexpr std::int32_t DaysPreset = 65'535;
    static constexpr std::int32_t ChaosFramePreset = 99;
    // Grid rows below the header: one per inventory entry.
    static constexpr int ItemRows = 62;
    static constexpr int TarotRows = 14;

    CampaignPage(MainWindow& form, QWidget& page);

    void decodeTarot() override;
    void decodeItems() override;
    void decodeLeaderName() override;
    void decodeSex() override;
    void decodeFunds() override;
    void decodeChaosFrame() override;
    void decodeDays() override;
    void commitSex() override;
    void commitFunds() override;
    void commitChaosFrame() override;
    void commitDays() override;

    // The double-click cycle of a numeric field: a field at 0 returns to the
    // stored value when there is one; otherwise it jumps to its preset, and
    // from the preset to 0. Returns the value the field shows next.
    static std::int32_t ValueCycle(std::int32_t shown, std::int32_t preset, std::int32_t stored);

    MainWindow& form() { return form_; }
    QWidget& page() { return page_; }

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

private:
    void buildControls();
    void registerHints();
    void showItemRow(int row, const QString& item, const QString& count);

    MainWindow& form_;
    QWidget& page_;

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
