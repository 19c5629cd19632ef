#pragma once

#include "model/SlotPages.h"

#include <QObject>

class QWidget;
class TForm1;

namespace valgard {

// The third page, "その他": the campaign state (tarot cards, items, the opinion
// leader, funds, chaos frame, days, cleared stages).
// The main window forwards the decode and commit steps of this page here.
class OtherPage : public QObject, public SlotPages {
    Q_OBJECT
public:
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

    TForm1& form() { return form_; }
    QWidget& page() { return page_; }

private:
    TForm1& form_;
    QWidget& page_;
};

} // namespace valgard
