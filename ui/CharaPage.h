#pragma once

#include "model/SlotPages.h"

#include <QObject>

class QWidget;
class TForm1;

namespace valgard {

// The first page, "キャラクタ": the character shown in the roster list and its
// fields. Owns the roster list's texts (decodeRosterNames) and the numeric
// fields' commit (saveChara).
// The main window forwards the decode and commit steps of this page here.
class CharaPage : public QObject, public SlotPages {
    Q_OBJECT
public:
    CharaPage(TForm1& form, QWidget& page);

    void disChara() override;
    void decodeRosterNames() override;
    void saveChara() override;

    TForm1& form() { return form_; }
    QWidget& page() { return page_; }

private:
    TForm1& form_;
    QWidget& page_;
};

} // namespace valgard
