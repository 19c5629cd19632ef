#pragma once

#include "model/SlotPages.h"
#ifndef Q_MOC_RUN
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
class TExEdit;
class TForm1;

namespace valgard {

// The third page, "その他": the campaign state (tarot cards, items, the opinion
// leader, funds, chaos frame, days, cleared stages).
// The main window forwards the decode and commit steps of this page here.
//
// Funds, elapsed days, chaos frame and the leader's sex live in their
// controls from a decode until the next commit; every other edit of the page
// is written into the working image at once and shown from the same value.
class OtherPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    static constexpr std::int32_t FundsPreset = static_cast<std::int32_t>(kFundsMax);
    static constexpr std::int32_t DaysPreset = 65'535;
    static constexpr std::int32_t ChaosFramePreset = 99;
    // Grid rows below the header: one per inventory entry.
    static constexpr int ItemRows = 62;
    static constexpr int TarotRows = 14;

    OtherPage(TForm1& form, QWidget& page);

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

    TForm1& form() { return form_; }
    QWidget& page() { return page_; }

    // The page's events, named after their controls.
    void ExEditEx1DblClick();
    void ExEditEx2DblClick();
    void ExEditEx3DblClick();
    void ExEditEx4DblClick();
    void ButtonEx1Click();
    void ButtonEx2Click();
    void ButtonEx3Click();
    void Button2Click();
    void ListBoxEx1DblClick();
    void StringGrid1DblClick();

private:
    void buildControls();
    void registerHints();
    void showItemRow(int row, const QString& item, const QString& count);

    TForm1& form_;
    QWidget& page_;

    TExEdit* ExEditEx1 = nullptr;
    TExEdit* ExEditEx2 = nullptr;
    TExEdit* ExEditEx3 = nullptr;
    TExEdit* ExEditEx4 = nullptr;
    QPushButton* ButtonEx1 = nullptr;
    QPushButton* ButtonEx2 = nullptr;
    QPushButton* ButtonEx3 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label33 = nullptr;
    QRadioButton* RadioButton11 = nullptr;
    QRadioButton* RadioButton12 = nullptr;
    QListWidget* ListBoxEx1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
};

} // namespace valgard
