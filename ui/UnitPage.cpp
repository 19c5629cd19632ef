#include "ui/UnitPage.h"

#include "ui/TForm1.h"

namespace valgard {

UnitPage::UnitPage(TForm1& form, QWidget& page) : QObject(&form), form_(form), page_(page) {}

void UnitPage::disUnit() {}

void UnitPage::decodeStock() {}

} // namespace valgard
