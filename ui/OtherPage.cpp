#include "ui/OtherPage.h"

#include "ui/TForm1.h"

namespace valgard {

OtherPage::OtherPage(TForm1& form, QWidget& page) : QObject(&form), form_(form), page_(page) {}

void OtherPage::decodeTarot() {}

void OtherPage::decodeItems() {}

void OtherPage::decodeLeaderName() {}

void OtherPage::decodeSex() {}

void OtherPage::decodeFunds() {}

void OtherPage::decodeChaosFrame() {}

void OtherPage::decodeDays() {}

void OtherPage::commitSex() {}

void OtherPage::commitFunds() {}

void OtherPage::commitChaosFrame() {}

void OtherPage::commitDays() {}

} // namespace valgard
