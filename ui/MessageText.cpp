#include "ui/MessageText.h"

#include <QCoreApplication>
#include <QStringList>

namespace valgard {

QString messageText(const char* text) { return QCoreApplication::translate("Messages", text); }

QString outcomeText(const Outcome& outcome)
{
    QString text = messageText(WarningText(outcome.warning));
    if (!outcome.detail.empty()) {
        text += QLatin1Char('\n');
        if (!outcome.path.empty())
            text += QString::fromStdString(outcome.path) + QStringLiteral(": ");
        text += QString::fromStdString(outcome.detail);
    }
    return text;
}

QString slotNumbersText(const std::vector<SlotIndex>& numbers)
{
    QStringList texts;
    for (const SlotIndex s : numbers)
        texts << QString::number(s.value() + 1);
    return texts.join(QCoreApplication::translate("Messages", "、"));
}

} // namespace valgard
