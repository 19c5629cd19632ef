/*
 * Constructs CharaPage as a child of the main form, holding that form and its page.
 */
#include "ui/CharaPage.h"

#include "ui/TForm1.h"

namespace valgard {

CharaPage::CharaPage(TForm1& form, QWidget& page) : QObject(&form), form_(form), page_(page) {}

void CharaPage::disChara() {}

void CharaPage::decodeRosterNames() {}

void CharaPage::saveChara() {}

} // namespace valgard
