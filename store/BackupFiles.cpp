/*
 * Scans the save's folder for entries named FILE.bak followed by one to nine decimal digits, keeps
 * only those that lstat reports as regular files, and returns them sorted newest first by
 * modification time with nanoseconds, then by highest number.
 */
#include "store/BackupFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace valgard {

std::vector<BackupFile> ListBackups(const std::string& savePath)
{
    namespace fs = std::filesystem;
    std::vector<BackupFile> out;
    const fs::path save(savePath);
    // For "game.sav" the prefix is "game.sav.bak", so "game.sav.bak3" matches with number 3.
    const std::string prefix = save.filename().string() + ".bak";
    fs::path folder = save.parent_path();
    // A bare file name has an empty parent, so the current folder is scanned.
    if (folder.empty())
        folder = ".";
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The strict size check skips a bare FILE.bak with no digits.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // More digits than a number holds are no backup of ours either.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        struct stat info {};
        // lstat: a link named like a backup is not one we wrote.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Nine digits always fit an unsigned long, so stoul cannot overflow here.
        out.push_back({it->path().string(), name, std::stoul(digits), info.st_mtim.tv_sec, info.st_mtim.tv_nsec});
    }
    std::sort(out.begin(), out.end(), [](const BackupFile& a, const BackupFile& b) {
        // Comparing the tuples with > sorts in descending order.
        return std::tie(a.modified, a.modifiedNanoseconds, a.number) > std::tie(b.modified, b.modifiedNanoseconds, b.number);
    });
    return out;
}

} // namespace valgard
