#pragma once

#include <string>

// The editor's own texts (UTF-8), shared by the window and the command line.
namespace valgard::msg {

inline constexpr const char* kWarningCaption = "警告";
inline constexpr const char* kFileMissing = "ファイルが存在しません";
// Only the start-up read of the remembered file says "last".
inline constexpr const char* kLastFileMissing = "前回開いたファイルが存在しません";
inline constexpr const char* kNoSaveData = "セーブデータがありません";
inline constexpr const char* kNotOpen = "現在ファイルを開いていません";
inline constexpr const char* kCannotOpen = "そのファイルは開けません";
inline constexpr const char* kTooShort = "ファイルが小さすぎます（8192バイト未満）。セーブデータではありません";
inline constexpr const char* kTooLong = "ファイルが大きすぎます（1MiB超）。セーブデータではありません";
inline constexpr const char* kReadFailed = "ファイルを読み込めません";
inline constexpr const char* kWriteFailed = "ファイルを保存できませんでした。元のファイルは変更されていません";
inline constexpr const char* kBackupFailed = "バックアップファイルを作成できないため、保存を中止しました";
inline constexpr const char* kChangedOnDisk =
    "ファイルが他のプログラムによって変更されています。上書きしますか？";
inline constexpr const char* kDeletedOnDisk =
    "ファイルが他のプログラムによって削除されています。保存して作り直しますか？";

// Slots in use whose stored checksum is not their byte sum ("2", or "1、3");
// the editor asks before a save writes the right ones.
inline std::string ChecksumMismatch(const std::string& slotNumbers)
{
    return "スロット" + slotNumbers + "のチェックサムが一致しません";
}
inline std::string ChecksumQuestion(const std::string& slotNumbers)
{
    return ChecksumMismatch(slotNumbers) + "。正しい値で保存しますか？";
}
inline std::string ChecksumMismatch(int slotNumber) { return ChecksumMismatch(std::to_string(slotNumber)); }
inline std::string ChecksumQuestion(int slotNumber) { return ChecksumQuestion(std::to_string(slotNumber)); }

// The refusals of the unit edits: placing, removing and the stock.
inline constexpr const char* kNotSelected = "選択されていません";
inline constexpr const char* kUnitFull = "それ以上キャラクタを追加できません";
inline constexpr const char* kCellEmpty = "そこにはキャラクタがいません";
inline constexpr const char* kStockFull = "これ以上追加できません";

// The opinion leader's sex, as the page offers it and the listing prints it.
inline constexpr const char* kMale = "男性";
inline constexpr const char* kFemale = "女性";

} // namespace valgard::msg
