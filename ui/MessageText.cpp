/*
 * Turns the editor's warning codes and slot lists into interface text. warningText maps each
 * Warning to its untranslated msg constant, messageText translates that in the "Messages" context,
 * and outcomeText adds the failing path and the system's reason after it.
 */
#include "ui/MessageText.h"

#include <QCoreApplication>
#include <QStringList>

namespace valgard {

QString messageText(const char* text) { return QCoreApplication::translate("Messages", text); }

const char* warningText(Warning warning)
{
    switch (warning) {
    case Warning::None: return "";
    case Warning::FileMissing: return msg::kFileMissing;
    case Warning::NoSaveData: return msg::kNoSaveData;
    case Warning::NotOpen: return msg::kNotOpen;
    case Warning::TooShort: return msg::kTooShort;
    case Warning::TooLong: return msg::kTooLong;
    case Warning::ReadFailed: return msg::kReadFailed;
    case Warning::WriteFailed: return msg::kWriteFailed;
    case Warning::BackupFailed: return msg::kBackupFailed;
    case Warning::ChangedOnDisk: return msg::kChangedOnDisk;
    case Warning::DeletedOnDisk: return msg::kDeletedOnDisk;
    }
    // Reached only for a value that matches none of the listed enumerators; it reads as no
    // warning.
    return "";
}

QString outcomeText(const Outcome& outcome)
{
    QString text = messageText(warningText(outcome.warning));
    // Without a detail the path is dropped too, and the text stays a single line.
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
    // The separator goes through the translator too, so another language can join with ", ".
    return texts.join(QCoreApplication::translate("Messages", "、"));
}

} // namespace valgard
