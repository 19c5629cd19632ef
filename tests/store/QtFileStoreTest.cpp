/*
 * Tests QtFileStore's size-capped reads, its atomic replace through a temporary file, its numbered
 * backups, and how SaveSession uses that store when saving. Each test gets a fresh QTemporaryDir,
 * which is deleted with its contents when the test ends, and a QtFileStore. Files are seeded and
 * checked through raw QFile helpers, so the store is never used to check itself. setWriteHook lets
 * a test make a write fail after some bytes have already reached the temporary file.
 */
#include "store/QtFileStore.h"

#include "model/Checksum.h"
#include "model/SaveSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace valgard;

namespace {

// Byte i is i*13+seed, kept to 8 bits. With seed 1 the bytes are 1, 14, 27 and so on, and with
// seed 2 they are 2, 15, 28. Two seeds give equal sizes but differ at every position, so a test
// can tell which write landed.
std::vector<std::uint8_t> Pattern(std::size_t size, int seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return bytes;
}

class QtFileStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QtFileStore store;

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // The ASSERT inside this void helper only returns from put. The calling test keeps running,
    // and its later checks fail instead.
    void put(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        QFile f(QString::fromStdString(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // A failed open is only an EXPECT that names the file, and the function then returns an empty
    // vector, so the comparison that follows also fails.
    std::vector<std::uint8_t> get(const std::string& name)
    {
        QFile f(QString::fromStdString(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray data = f.readAll();
        return {data.begin(), data.end()};
    }
};

} // namespace

TEST_F(QtFileStoreTest, ReadRefusesWhatIsNoSaveFile)
{
    const auto file = path("a.srm");
    put(file, Pattern(100, 1));
    // The cap is an inclusive maximum: a 100-byte file is Ok with a cap of 100 and TooLarge with a
    // cap of 99.
    EXPECT_EQ(store.read(file, 100).status, FileStore::ReadResult::Status::Ok);
    EXPECT_EQ(store.read(file, 99).status, FileStore::ReadResult::Status::TooLarge);
    EXPECT_EQ(store.read(path("none.srm"), 100).status, FileStore::ReadResult::Status::Missing);

    // A directory is reported as Failed with a message, which is different from Missing.
    const auto folder = store.read(dir.path().toStdString(), 100);
    EXPECT_EQ(folder.status, FileStore::ReadResult::Status::Failed);
    EXPECT_FALSE(folder.error.empty());
    // A device of endless bytes is cut at the cap, never read whole.
    EXPECT_EQ(store.read("/dev/zero", 8192).status, FileStore::ReadResult::Status::TooLarge);
}

TEST_F(QtFileStoreTest, AtomicWriteReplacesAndKeepsPermissions)
{
    const auto file = path("a.srm");
    put(file, Pattern(8192, 1));
    const QString qfile = QString::fromStdString(file);
    QFile::setPermissions(qfile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const auto before = QFile::permissions(qfile);
    const auto next = Pattern(8192, 2);
    ASSERT_TRUE(store.writeAtomic(file, next).ok);
    EXPECT_EQ(get(file), next);
    EXPECT_EQ(QFile::permissions(qfile), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left behind
}

TEST_F(QtFileStoreTest, FailedWriteLeavesTheOldFileWhole)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 1);
    put(file, old);
    int calls = 0;
    // The hook gets the temporary device. Counting calls shows that one writeAtomic call runs the
    // hook exactly once and does not retry after it returns false.
    store.setWriteHook([&](QIODevice& device) {
        ++calls;
        device.write("partial", 7); // some bytes reach the temporary file, then the disk is full
        return false;
    });
    const auto result = store.writeAtomic(file, Pattern(8192, 2));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(calls, 1);
    // The original bytes survive, and the folder still holds a single file, so the half-written
    // temporary was removed.
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(QtFileStoreTest, WriteFailuresThatRootCannotBypass)
{
    // A parent that is a regular file, and a device that is always full.
    const auto plain = path("plain");
    put(plain, Pattern(4, 0));
    // The parent path is a regular file, so creating anything under it fails no matter what
    // permissions the process has.
    const auto underFile = store.writeAtomic(plain + "/x.srm", Pattern(10, 0));
    EXPECT_FALSE(underFile.ok);
    EXPECT_FALSE(underFile.error.empty());
    // A device is never replaced by a renamed temporary file.
    if (QFileInfo("/dev/full").exists()) {
        const auto full = store.writeAtomic("/dev/full", Pattern(10, 0));
        EXPECT_FALSE(full.ok);
        // The target must still be a device after the attempt, not a regular file.
        EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    }
    // A directory as the target fails, and the directory is left in place.
    const auto folder = store.writeAtomic(dir.path().toStdString(), Pattern(10, 0));
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST_F(QtFileStoreTest, BackupsTakeTheFirstFreeNumber)
{
    const auto file = path("a.srm");
    const auto bytes = Pattern(8192, 3);
    put(file, bytes);
    put(file + ".bak1", {1});
    QDir(dir.path()).mkdir("a.srm.bak2"); // a folder holds the next name

    // bak1 is taken by a file and bak2 by a folder, so the first free name is bak3. bak1 is not
    // touched.
    const auto first = store.makeBackup(file);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.path, file + ".bak3");
    EXPECT_EQ(get(first.path), bytes);
    EXPECT_EQ(get(file + ".bak1"), std::vector<std::uint8_t>{1});

    const auto second = store.makeBackup(file);
    // bak3 now exists, so the next free number is 4.
    EXPECT_EQ(second.path, file + ".bak4");
}

TEST_F(QtFileStoreTest, BackupOfAMissingFileFailsAtOnce)
{
    const auto result = store.makeBackup(path("gone.srm"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The failure comes before any backup name is claimed.
    EXPECT_FALSE(QFile::exists(dir.filePath("gone.srm.bak1")));
}

TEST_F(QtFileStoreTest, FailedBackupWriteLeavesNoBackupAndNoSave)
{
    const auto file = path("a.srm");
    // Slot 0 is marked in use and the checksums are updated, so the image opens in SaveSession.
    SaveImage image(8192);
    image.setU16(SlotIndex(0), kMarkerOffset, kSlotInUseMarker);
    UpdateSlotChecksums(image);
    put(file, image.bytes());

    SaveSession session(store);
    ASSERT_TRUE(session.SRMFileOpen(file).ok());
    session.WorkingImage().setU8(SlotIndex(0), 20, 7);
    // Every write fails, so the backup fails first. Save1Click then reports BackupFailed and
    // leaves the save file and the pristine image as they were.
    store.setWriteHook([](QIODevice&) { return false; });
    const Outcome out = session.Save1Click({.backup = true});
    EXPECT_EQ(out.warning, Warning::BackupFailed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".bak1")));
    EXPECT_EQ(get(file), image.bytes());
    EXPECT_EQ(session.PristineImage(), image);

    // An empty hook brings normal writes back. bak1 gets the old bytes, and the save file gets the
    // edit, with byte 20 set to 7.
    store.setWriteHook({});
    ASSERT_TRUE(session.Save1Click({.backup = true}).ok());
    EXPECT_EQ(get(file + ".bak1"), image.bytes());
    EXPECT_EQ(get(file), session.PristineImage().bytes());
    EXPECT_EQ(get(file)[20], 7);
}
