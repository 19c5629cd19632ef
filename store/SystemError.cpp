/*
 * Turns errno values into reasons for messages, in a language held in one file-scope setting that
 * starts as Japanese and that SetReasonLanguage overwrites. ReasonText and DescribeSystemError
 * read the setting on every call, so a switch changes every later message.
 */
#include "store/SystemError.h"

#include <cerrno>
#include <cstring>

namespace valgard {

namespace {

ReasonLanguage reasonLanguage = ReasonLanguage::Japanese;

const char* CommonReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return "権限がありません";
    case ENOSPC:
    case EDQUOT: return "ディスクの空き容量が足りません";
    case EROFS: return "読み込み専用のファイルシステムです";
    case ENOENT: return "ファイルまたはフォルダがありません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case ENOTDIR: return "途中の名前がフォルダではありません";
    case EISDIR: return "フォルダです";
    case ELOOP: return "シンボリックリンクが多すぎます";
    case ETXTBSY:
    case EBUSY: return "使用中です";
    case EIO: return "入出力エラーです";
    default: return nullptr;
    }
}

} // namespace

void SetReasonLanguage(ReasonLanguage language) { reasonLanguage = language; }

std::string ReasonText(const char* japanese, const char* english)
{
    return reasonLanguage == ReasonLanguage::English ? english : japanese;
}

std::string DescribeSystemError(int error)
{
    const std::string system = std::strerror(error);
    if (reasonLanguage == ReasonLanguage::English)
        return system;
    const char* common = CommonReason(error);
    // ENOSPC gives the disk-full text followed by strerror's text in brackets, while an errno the
    // switch leaves out, such as EINTR, gives strerror's text alone.
    return common ? std::string(common) + " (" + system + ")" : system;
}

} // namespace valgard
