/*
 * Checks what stands under a save's name, first with lstat and then with stat, and gives a
 * translatable message for anything that is not a regular file. sameSaveFile compares device and
 * inode and falls back to absolute paths.
 */
#include "ui/SaveTargetText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace valgard {

namespace {

class SaveTargetText {
    Q_DECLARE_TR_FUNCTIONS(SaveTargetText)
public:
    static QString problem(const std::string& path)
    {
        const QString name = QString::fromStdString(path);
        struct stat link {};
        // Nothing at all under the name, not even a dangling link, gives an empty result.
        if (::lstat(path.c_str(), &link) != 0)
            return {};
        struct stat info {};
        // lstat found the name but stat cannot follow it, so the name is a symbolic link; ELOOP
        // marks a loop, and any other failure is reported as a deleted target.
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ELOOP)
                return tr("保存できません。保存先のシンボリックリンクが循環しています\n%1").arg(name);
            return tr("保存できません。保存先のシンボリックリンクが指すファイルは削除されています\n%1").arg(name);
        }
        if (S_ISREG(info.st_mode))
            return {};
        if (S_ISDIR(info.st_mode))
            return tr("保存できません。保存先の名前がフォルダになっています\n%1").arg(name);
        if (S_ISFIFO(info.st_mode))
            return tr("保存できません。保存先の名前が名前付きパイプになっています\n%1").arg(name);
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return tr("保存できません。保存先の名前がデバイスを指しています\n%1").arg(name);
        return tr("保存できません。保存先の名前が通常のファイルではなくなっています\n%1").arg(name);
    }
};

} // namespace

QString saveTargetProblem(const std::string& path) { return SaveTargetText::problem(path); }

bool sameSaveFile(const QString& a, const QString& b)
{
    struct stat first {}, second {};
    // Both names must exist; equal st_dev and st_ino mean one file, even when reached through a
    // hard or symbolic link.
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // If either name has nothing under it, only equal absolute paths count as the same file.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace valgard
