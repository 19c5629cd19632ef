/*
 * Tests ListBackups on a temporary folder. For a save path it lists only plain regular files named
 * "<save>.bak" followed by a number. They are ordered newest modification first, and a tie goes to
 * the higher number. Each entry carries its name, number, full path and modification time.
 */
#include "store/BackupFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

using namespace valgard;

TEST(BackupFilesTest, ListsOnlyNumberedPlainBackupsOfTheSaveNewestFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    // The names rejected here have no number, a non-digit or a suffix after the number, or belong
    // to a different save name. Together with the directory bak6 and the symlink bak7, this leaves
    // bak1, bak2 and bak10.
    for (const char* name : {"a.srm", "a.srm.bak1", "a.srm.bak2", "a.srm.bak10", "a.srm.bak", "a.srm.bakx",
                             "a.srm.bak3.tmp", "b.srm.bak4", "xa.srm.bak5"})
        touch(QString::fromLatin1(name));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.srm.bak6")));
    ASSERT_EQ(::symlink("a.srm", dir.filePath(QStringLiteral("a.srm.bak7")).toLocal8Bit().constData()), 0);

    // Written in the order 1, 2, 10 (one second apart); bak1 then written
    // again, as a save does after the old bak1 was deleted: newest first.
    const auto age = [&](const char* name, std::time_t when) {
        // The access and modification times are both set to the given whole second.
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.filePath(QString::fromLatin1(name)).toLocal8Bit().constData(), times, 0), 0);
    };
    // With bak1 oldest and bak10 newest, newest first gives 10, 2, 1.
    age("a.srm.bak2", 1'000'000'001);
    age("a.srm.bak10", 1'000'000'002);
    age("a.srm.bak1", 1'000'000'000);
    auto backups = ListBackups(dir.filePath(QStringLiteral("a.srm")).toStdString());
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0].name, "a.srm.bak10");
    EXPECT_EQ(backups[2].name, "a.srm.bak1");
    age("a.srm.bak1", 1'000'000'003);
    backups = ListBackups(dir.filePath(QStringLiteral("a.srm")).toStdString());
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0].name, "a.srm.bak1");
    EXPECT_EQ(backups[1].name, "a.srm.bak10");
    EXPECT_EQ(backups[2].name, "a.srm.bak2");
    // Written within one second: the highest number first.
    for (const char* name : {"a.srm.bak1", "a.srm.bak2", "a.srm.bak10"})
        age(name, 1'000'000'000);
    backups = ListBackups(dir.filePath(QStringLiteral("a.srm")).toStdString());
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0].name, "a.srm.bak10");
    EXPECT_EQ(backups[0].number, 10u);
    EXPECT_EQ(backups[1].name, "a.srm.bak2");
    EXPECT_EQ(backups[2].name, "a.srm.bak1");
    EXPECT_EQ(backups[2].path, dir.filePath(QStringLiteral("a.srm.bak1")).toStdString());
    EXPECT_GT(backups[0].modified, 0);

    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ListBackups(dir.filePath(QStringLiteral("missing/a.srm")).toStdString()).empty());
}
