#pragma once

#include "model/SlotPages.h"

#include <QObject>

class QWidget;
class TForm1;

namespace valgard {

// The second page, "ユニット": one unit's formation and the stock list.
// The main window forwards the decode and commit steps of this page here.
class UnitPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    UnitPage(TForm1& form, QWidget& page);

    void disUnit() override;
    void decodeStock() override;

    TForm1& form() { return form_; }
    QWidget& page() { return page_; }

private:
    TForm1& form_;
    QWidget& page_;
};

} // namespace valgard
