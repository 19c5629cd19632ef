#include "ui/MessageText.h"

#include <QCoreApplication>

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

} // namespace valgard
