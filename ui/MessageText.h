#pragma once

#include "model/FileOutcome.h"
#include "model/BoundedIndex.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace valgard {

// The editor's warnings that several windows show, in the context
// "Messages"; messageText() gives them in the interface's language.
namespace msg {

inline constexpr const char* kWarningCaption = QT_TRANSLATE_NOOP("Messages", "警告");
inline constexpr const char* kFileMissing = QT_TRANSLATE_NOOP("Messages", "ファイルが存在しません");
// Only the start-up read of the remembered file says "last".
inline constexpr const char* kLastFileMissing = QT_TRANSLATE_NOOP("Messages", "前回開いたファイルが存在しません");
inline constexpr const char* kNoSaveData = QT_TRANSLATE_NOOP("Messages", "セーブデータがありません");
inline constexpr const char* kNotOpen = QT_TRANSLATE_NOOP("Messages", "現在ファイルを開いていません");
inline constexpr const char* kCannotOpen = QT_TRANSLATE_NOOP("Messages", "そのファイルは開けません");
inline constexpr const char* kTooShort =
    QT_TRANSLATE_NOOP("Messages", "ファイルが小さすぎます（8192バイト未満）。セーブデータではありません");
inline constexpr const char* kTooLong =
    QT_TRANSLATE_NOOP("Messages", "ファイルが大きすぎます（1MiB超）。セーブデータではありません");
inline constexpr const char* kReadFailed = QT_TRANSLATE_NOOP("Messages", "ファイルを読み込めません");
inline constexpr const char* kWriteFailed =
    QT_TRANSLATE_NOOP("Messages", "ファイルを保存できませんでした。元のファイルは変更されていません");
inline constexpr const char* kBackupFailed =
    QT_TRANSLATE_NOOP("Messages", "バックアップファイルを作成できないため、保存を中止しました");
inline constexpr const char* kChangedOnDisk =
    QT_TRANSLATE_NOOP("Messages", "ファイルが他のプログラムによって変更されています。上書きしますか？");
inline constexpr const char* kDeletedOnDisk =
    QT_TRANSLATE_NOOP("Messages", "ファイルが他のプログラムによって削除されています。保存して作り直しますか？");
// A slot clear or a value taken that would leave no slot in use.
inline constexpr const char* kNoSlotLeft =
    QT_TRANSLATE_NOOP("Messages", "使用中のスロットがなくなるため、この操作はできません。"
                                  "セーブデータのないファイルはこのツールで開けなくなります");

// The refusals of the unit edits: placing, removing and the stock.
inline constexpr const char* kNotSelected = QT_TRANSLATE_NOOP("Messages", "選択されていません");
inline constexpr const char* kUnitFull = QT_TRANSLATE_NOOP("Messages", "それ以上キャラクタを追加できません");
inline constexpr const char* kCellEmpty = QT_TRANSLATE_NOOP("Messages", "そこにはキャラクタがいません");
inline constexpr const char* kStockFull = QT_TRANSLATE_NOOP("Messages", "これ以上追加できません");

// The opinion leader's sex.
inline constexpr const char* kMale = QT_TRANSLATE_NOOP("Messages", "男性");
inline constexpr const char* kFemale = QT_TRANSLATE_NOOP("Messages", "女性");

} // namespace msg

QString messageText(const char* text);
// The text of a warning a file command gave; empty for none.
const char* warningText(Warning warning);
// A session's warning in the interface's language, with the system's
// reason on the next line.
QString outcomeText(const Outcome& outcome);
// Slot numbers as the menu shows them, joined for a message: "1、3" ("1, 3").
QString slotNumbersText(const std::vector<SlotIndex>& numbers);

} // namespace valgard
