#include "store/PosixFileStore.h"

#include "model/Checksum.h"
#include "editor/SaveSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <cstdio>
#include <unistd.h>

using namespace valgard;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Status = FileStore::SaveResult::Status;

constexpr uid_t kNobody = 65534;

Bytes Pattern(std::size_t size, int seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return bytes;
}

// Runs `body` in a child process as the user nobody and returns its exit
// status; the parent test stays root. Without root the test runs as the
// user it already is.
int AsNobody(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PosixFileStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PosixFileStore store;

    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    static void put(const std::string& name, const Bytes& bytes)
    {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << name << ": " << std::strerror(errno);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    static Bytes get(const std::string& name)
    {
        QFile f(QFile::decodeName(QByteArray::fromStdString(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray data = f.readAll();
        return {data.begin(), data.end()};
    }

    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    FileStore::SaveResult save(const std::string& file, const Bytes& bytes, const Bytes* expected, bool backup)
    {
        FileStore::SaveRequest request;
        request.bytes = bytes;
        request.expected = expected;
        request.backup = backup;
        return store.save(file, request);
    }

    // Lets nobody into the test's folder (QTemporaryDir makes it 0700).
    void openFolderToAll() { ::chmod(dir.path().toLocal8Bit().constData(), 0777); }
};

// Runs a call on another thread; a call that waits on a pipe fails the test
// instead of hanging it.
template <typename Call>
auto WithinSeconds(Call call, const std::string& fifo)
{
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "waited for something to write to " << fifo;
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ::close(fd);
    }
    return done.get();
}

// Every extended attribute of a file the caller can see, by name.
std::map<std::string, std::string> Attributes(const std::string& name)
{
    std::map<std::string, std::string> found;
    char list[4096];
    const ssize_t size = ::listxattr(name.c_str(), list, sizeof list);
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(list + at)) + 1) {
        char value[1024];
        const ssize_t n = ::getxattr(name.c_str(), list + at, value, sizeof value);
        found[list + at] = n < 0 ? std::string("?") : std::string(value, static_cast<std::size_t>(n));
    }
    return found;
}

// An access control list in the kernel's form (version 2, then tag,
// permissions and id of each entry, sorted by tag): the owner rw, the user
// nobody rw, the group r, the mask rw, others r.
std::string AclLettingNobodyWrite()
{
    std::string acl;
    const auto add = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    add(2, 4);
    const struct {
        std::uint16_t tag, perm;
        std::uint32_t id;
    } entries[] = {{0x01, 6, ~0u}, {0x02, 6, kNobody}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    for (const auto& e : entries) {
        add(e.tag, 2);
        add(e.perm, 2);
        add(e.id, 4);
    }
    return acl;
}

} // namespace

TEST_F(PosixFileStoreTest, ReadTakesOnlyAPlainFileAndNeverWaits)
{
    const auto file = path("a.srm");
    put(file, Pattern(100, 1));
    const auto fifo = path("pipe.srm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    using S = FileStore::ReadResult::Status;
    struct Case {
        const char* name;
        std::string path;
        std::size_t max;
        S status;
        const char* reason;
    };
    const Case cases[] = {
        {"a plain file", file, 100, S::Ok, nullptr},
        {"one byte too long", file, 99, S::TooLarge, nullptr},
        {"missing", path("none.srm"), 100, S::Missing, nullptr},
        {"a folder", dir.path().toStdString(), 100, S::Failed, "フォルダです"},
        {"a device", "/dev/zero", 8192, S::Failed, "通常のファイルではありません"},
        {"a named pipe", fifo, 8192, S::Failed, "通常のファイルではありません"},
        {"under a plain file", file + "/x", 100, S::Failed, "Not a directory"},
        {"a name too long", path(std::string(300, 'n')), 100, S::Failed, "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = WithinSeconds([&] { return store.read(c.path, c.max); }, fifo);
        EXPECT_EQ(read.status, c.status) << read.error;
        if (c.reason) {
            EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        }
    }
    // An input document may come through a pipe; a device is still cut at the cap.
    EXPECT_EQ(store.readStream("/dev/zero", 8192).status, S::TooLarge);
    auto fromPipe = std::async(std::launch::async, [&] { return store.readStream(fifo, 100); });
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_EQ(::write(writer, "{}", 2), 2);
    ::close(writer);
    EXPECT_EQ(fromPipe.get().bytes, (Bytes{'{', '}'}));
}

TEST_F(PosixFileStoreTest, NamesAreBytesNotText)
{
    // A name that is not valid UTF-8 is read and saved under its own bytes.
    const std::string file = path("save\xff\xfe.srm");
    const auto old = Pattern(8192, 1);
    put(file, old);
    EXPECT_EQ(store.read(file, 8192).bytes, old);
    const auto next = Pattern(8192, 2);
    ASSERT_EQ(save(file, next, &old, true).status, Status::Saved);
    EXPECT_EQ(get(file), next);
    EXPECT_EQ(get(file + ".bak1"), old);
}

TEST_F(PosixFileStoreTest, SaveComparesThenReplacesAndLeavesNothingBehind)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 1);
    const auto next = Pattern(8192, 2);
    put(file, old);
    const auto other = Pattern(8192, 3);
    EXPECT_EQ(save(file, next, &other, true).status, Status::Changed);
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(entries(), QStringList{"a.srm"});

    const auto saved = save(file, next, &old, false);
    ASSERT_EQ(saved.status, Status::Saved) << saved.error;
    EXPECT_FALSE(saved.inPlace);
    EXPECT_EQ(get(file), next);
    EXPECT_EQ(entries(), QStringList{"a.srm"});

    ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));
    EXPECT_EQ(save(file, next, &next, false).status, Status::Deleted);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(save(file, next, nullptr, true).status, Status::Saved);
    EXPECT_EQ(get(file), next);
}

TEST_F(PosixFileStoreTest, SaveKeepsModeAndOwnerOnTheFileAndItsBackups)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    // Root saves a user's private save (as through sudo).
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 1);
    put(file, old);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const auto next = Pattern(8192, 2);
    const auto saved = save(file, next, &old, true);
    ASSERT_EQ(saved.status, Status::Saved) << saved.error;
    EXPECT_FALSE(saved.inPlace) << "root can give the new file the owner";
    for (const std::string& name : {file, file + ".bak1"}) {
        SCOPED_TRACE(name);
        struct stat info {};
        ASSERT_EQ(::stat(name.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kNobody);
        EXPECT_EQ(info.st_gid, kNobody);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_EQ(get(file + ".bak1"), old);
}

TEST_F(PosixFileStoreTest, LinkedOrForeignFilesAndClosedFoldersAreWrittenInPlace)
{
    const auto old = Pattern(8192, 1);
    const auto next = Pattern(8192, 2);

    // A hard link: both names see the save.
    const auto file = path("a.srm");
    const auto twin = path("twin.srm");
    put(file, old);
    ASSERT_EQ(::link(file.c_str(), twin.c_str()), 0);
    const auto linked = save(file, next, &old, true);
    ASSERT_EQ(linked.status, Status::Saved) << linked.error;
    EXPECT_TRUE(linked.inPlace);
    EXPECT_EQ(get(twin), next);
    EXPECT_EQ(get(file + ".bak1"), old);

    if (::geteuid() != 0 && ::geteuid() != kNobody)
        GTEST_SKIP() << "the cases of another owner need root to run as nobody";
    openFolderToAll();
    // Another user's file that nobody may write (a shared group save), and
    // a file nobody owns in a folder nobody may not write to.
    const auto shared = path("shared.srm");
    put(shared, old);
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    const QString closed = dir.filePath("closed");
    ASSERT_TRUE(QDir().mkdir(closed));
    const std::string inClosed = (closed + "/b.srm").toStdString();
    put(inClosed, old);
    ASSERT_EQ(::chown(inClosed.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(closed.toLocal8Bit().constData(), 0755), 0);

    for (const std::string& name : {shared, inClosed}) {
        SCOPED_TRACE(name);
        struct stat before {};
        ASSERT_EQ(::stat(name.c_str(), &before), 0);
        const int status = AsNobody([&] {
            PosixFileStore mine;
            FileStore::SaveRequest request{next, &old, false};
            const auto result = mine.save(name, request);
            return result.status == Status::Saved && result.inPlace ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(get(name), next);
        struct stat after {};
        ASSERT_EQ(::stat(name.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
    }
    EXPECT_EQ(QDir(closed).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"b.srm"});
}

TEST_F(PosixFileStoreTest, ARefusedSaveLeavesNoBackup)
{
    const auto old = Pattern(8192, 1);
    const auto next = Pattern(8192, 2);
    // A read-only save (for its owner), and a name with no room for ".bak1".
    if (::geteuid() != 0 && ::geteuid() != kNobody)
        GTEST_SKIP() << "needs root to run as nobody";
    openFolderToAll();
    const auto readOnly = path("ro.srm");
    put(readOnly, old);
    ASSERT_EQ(::chown(readOnly.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const int status = AsNobody([&] {
        PosixFileStore mine;
        FileStore::SaveRequest request{next, &old, true};
        const auto result = mine.save(readOnly, request);
        return result.status == Status::WriteFailed && result.error.find("権限がありません") != std::string::npos ? 0
                                                                                                          : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(get(readOnly), old);

    const auto longName = path(std::string(253, 'g'));
    put(longName, old);
    const auto refused = save(longName, next, &old, true);
    EXPECT_EQ(refused.status, Status::BackupFailed);
    EXPECT_NE(refused.error.find(".bak1: 名前が長すぎます"), std::string::npos) << refused.error;
    EXPECT_EQ(get(longName), old);
    // Without a backup the long name saves: its temporary name is shortened.
    ASSERT_EQ(save(longName, next, &old, false).status, Status::Saved);
    EXPECT_EQ(get(longName), next);
    EXPECT_EQ(entries(), (QStringList{QString::fromStdString(std::string(253, 'g')), "ro.srm"}));
}

TEST_F(PosixFileStoreTest, BackupsTakeTheFirstFreeNumberAndKilledSavesAreCleanedUp)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 3);
    put(file, old);
    put(file + ".bak1", {1});
    QDir(dir.path()).mkdir("a.srm.bak2"); // a folder holds the next name
    ASSERT_EQ(::symlink(path("elsewhere").c_str(), (file + ".bak3").c_str()), 0);
    // What a save killed half-way leaves: its new image and its backup copy.
    put(PosixFileStore::temporaryName(file, "new"), {9});
    put(PosixFileStore::temporaryName(file, "backup"), {9});

    const auto next = Pattern(8192, 4);
    const auto first = save(file, next, &old, true);
    ASSERT_EQ(first.status, Status::Saved) << first.error;
    EXPECT_EQ(first.backupPath, file + ".bak4");
    EXPECT_EQ(get(first.backupPath), old);
    EXPECT_EQ(get(file + ".bak1"), Bytes{1});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("elsewhere"))));
    EXPECT_EQ(entries(), (QStringList{"a.srm", "a.srm.bak1", "a.srm.bak2", "a.srm.bak3", "a.srm.bak4"}));

    EXPECT_EQ(save(file, old, &next, true).backupPath, file + ".bak5");

    // A save without a backup cleans up a killed backup's copy as well.
    put(PosixFileStore::temporaryName(file, "backup"), {9});
    ASSERT_EQ(save(file, next, &old, false).status, Status::Saved);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(PosixFileStore::temporaryName(file, "backup"))));
}

TEST_F(PosixFileStoreTest, AnotherSaveOfTheFileIsWaitedForButAKilledOneIsNot)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 1);
    put(file, old);
    // Another process holds the save's lock, as during its save.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        char c = 1;
        // A child that cannot tell its parent ends; the parent's read fails.
        if (::write(ready[1], &c, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    store.setLockWait(std::chrono::milliseconds(200));
    const auto next = Pattern(8192, 2);
    const auto busy = save(file, next, &old, true);
    EXPECT_EQ(busy.status, Status::WriteFailed);
    EXPECT_NE(busy.error.find("保存中"), std::string::npos) << busy.error;
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(entries(), QStringList{"a.srm"});

    // Killed mid-save: its lock goes with it.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(save(file, next, &old, true).status, Status::Saved);
    EXPECT_EQ(get(file), next);
}

TEST_F(PosixFileStoreTest, FailedWriteLeavesTheOldFileWhole)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 1);
    put(file, old);
    store.setWriteHook([&](PosixFileStore::Written, int fd) {
        return ::write(fd, "partial", 7) < 0; // some bytes reach the disk, then it is full
    });
    const auto result = save(file, Pattern(8192, 2), &old, true);
    EXPECT_EQ(result.status, Status::WriteFailed);
    EXPECT_NE(result.error.find("ディスクの空き容量が足りません"), std::string::npos) << result.error;
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(entries(), QStringList{"a.srm"});
}

TEST_F(PosixFileStoreTest, ExportRefusesWhatIsNoPlainFile)
{
    const auto plain = path("plain");
    put(plain, Pattern(4, 0));
    EXPECT_FALSE(store.writeAtomic(plain + "/x.json", Pattern(10, 0)).ok);
    // A device is never replaced by a renamed temporary file.
    const auto full = store.writeAtomic("/dev/full", Pattern(10, 0));
    EXPECT_FALSE(full.ok);
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    EXPECT_FALSE(store.writeAtomic(dir.path().toStdString(), Pattern(10, 0)).ok);
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    ASSERT_TRUE(store.writeAtomic(plain, Pattern(10, 5)).ok);
    EXPECT_EQ(get(plain), Pattern(10, 5));

    // Links that lead nowhere or in a loop, and a link to what is no plain
    // file, stay links; the reason is the system's.
    ASSERT_EQ(::symlink(path("loop2").c_str(), path("loop1").c_str()), 0);
    ASSERT_EQ(::symlink(path("loop1").c_str(), path("loop2").c_str()), 0);
    ASSERT_EQ(::symlink(path("nothing").c_str(), path("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", path("device").c_str()), 0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(path("fifo").c_str(), path("to-fifo").c_str()), 0);
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"loop1", "Too many levels of symbolic links"},
                   {"dangling", "No such file or directory"},
                   {"device", "通常のファイルではありません"},
                   {"to-fifo", "通常のファイルではありません"},
                   {"fifo", "通常のファイルではありません"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto result = WithinSeconds([&] { return store.writeAtomic(path(c.name), Pattern(10, 0)); }, path("fifo"));
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        struct stat info {};
        ASSERT_EQ(::lstat(path(c.name).c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode));
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("nothing"))));
    // Through a link to a plain file, that file is replaced; the link stays.
    ASSERT_EQ(::symlink(plain.c_str(), path("to-plain").c_str()), 0);
    ASSERT_TRUE(store.writeAtomic(path("to-plain"), Pattern(10, 6)).ok);
    EXPECT_EQ(get(plain), Pattern(10, 6));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("to-plain"))).isSymLink());
}

TEST_F(PosixFileStoreTest, AFileItsOwnerMayNotWriteIsNeverWrittenNotEvenByRoot)
{
    const auto old = Pattern(8192, 1);
    const auto next = Pattern(8192, 2);
    const auto file = path("ro.srm");
    const auto twin = path("twin.srm"); // a hard link: the save would go in place
    put(file, old);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(::link(file.c_str(), path("ro-linked.srm").c_str()), 0);
    const auto exported = path("ro.json");
    put(exported, Pattern(10, 1));
    ASSERT_EQ(::chmod(exported.c_str(), 0444), 0);
    // The caller is root in CI, who passes every permission check.
    for (const std::string& name : {file, path("ro-linked.srm")}) {
        SCOPED_TRACE(name);
        const auto result = save(name, next, &old, true);
        EXPECT_EQ(result.status, Status::WriteFailed);
        EXPECT_NE(result.error.find("所有者に書き込み権限がありません"), std::string::npos) << result.error;
        EXPECT_EQ(get(name), old);
    }
    EXPECT_EQ(save(file, next, nullptr, false).status, Status::WriteFailed) << "not even when forced";
    const auto export_ = store.writeAtomic(exported, Pattern(10, 2));
    EXPECT_FALSE(export_.ok);
    EXPECT_NE(export_.error.find("所有者に書き込み権限がありません"), std::string::npos) << export_.error;
    EXPECT_EQ(get(exported), Pattern(10, 1));
    EXPECT_EQ(entries(), (QStringList{"ro-linked.srm", "ro.json", "ro.srm"}));
}

TEST_F(PosixFileStoreTest, AnExportRemovesWhatKilledExportsLeft)
{
    // A process id above the system's largest is no process.
    long pidMax = 4194304;
    if (FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r")) {
        if (std::fscanf(f, "%ld", &pidMax) != 1)
            pidMax = 4194304;
        std::fclose(f);
    }
    const std::string target = path("out.json");
    const std::string gone = path(".out.json.valgard-export-" + std::to_string(pidMax) + "-0");
    const std::string alive = path(".out.json.valgard-export-1-0"); // process 1 always runs
    const std::string other = path(".other.json.valgard-export-" + std::to_string(pidMax) + "-0");
    // A name too long to take the suffix whole is cut, and known by a hash.
    const std::string longTarget = path(std::string(250, 'n') + ".json");
    const std::string goneLong
        = PosixFileStore::temporaryName(longTarget, ("export-" + std::to_string(pidMax) + "-3").c_str());
    ASSERT_NE(goneLong.find('~'), std::string::npos);
    for (const std::string& name : {gone, alive, other, goneLong})
        put(name, Pattern(10, 1));

    ASSERT_TRUE(store.writeAtomic(target, Pattern(10, 2)).ok);
    ASSERT_TRUE(store.writeAtomic(longTarget, Pattern(10, 2)).ok);
    EXPECT_EQ(get(target), Pattern(10, 2));
    EXPECT_EQ(::access(goneLong.c_str(), F_OK), -1) << "a cut name of a process that is gone";
    EXPECT_EQ(::access(gone.c_str(), F_OK), -1) << "left by a process that is gone";
    EXPECT_EQ(::access(alive.c_str(), F_OK), 0) << "another export may still be writing it";
    EXPECT_EQ(::access(other.c_str(), F_OK), 0) << "another target's";
}

TEST_F(PosixFileStoreTest, AReplacedSaveKeepsItsAclAndExtendedAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the cases of another owner need root";
    openFolderToAll();
    const auto old = Pattern(8192, 1);
    const auto next = Pattern(8192, 2);
    const std::string acl = AclLettingNobodyWrite();
    struct Case {
        const char* name;
        uid_t owner;
        bool savedByNobody;
        const char* attribute; // besides the ACL
        bool inPlace;
    };
    const Case cases[] = {
        {"root's own file", 0, false, "user.emulator", false},
        {"a user's file saved by root", kNobody, false, "trusted.backup-tool", false},
        {"a user's own file", kNobody, true, "user.emulator", false},
        // A label the user cannot give a new file: the file is written in place.
        {"a label only root may set", kNobody, true, "security.valgard-test", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = path(std::string(c.name) + ".srm");
        put(file, old);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0
            || ::setxattr(file.c_str(), c.attribute, "keep", 4, 0) != 0)
            GTEST_SKIP() << "this file system takes no ACL or attribute: " << std::strerror(errno);
        const auto before = Attributes(file);
        struct stat was {};
        ASSERT_EQ(::stat(file.c_str(), &was), 0);

        const auto run = [&] {
            PosixFileStore mine;
            FileStore::SaveRequest request{next, &old, true};
            const auto result = mine.save(file, request);
            return result.status != Status::Saved ? 1 : result.inPlace != c.inPlace ? 2 : 0;
        };
        EXPECT_EQ(c.savedByNobody ? AsNobody(run) : run(), 0);
        EXPECT_EQ(get(file), next);
        EXPECT_EQ(Attributes(file), before);
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_mode, was.st_mode);
        EXPECT_EQ(now.st_uid, c.owner);
        EXPECT_EQ(now.st_ino == was.st_ino, c.inPlace);
        // The user the ACL lets write still can.
        EXPECT_EQ(AsNobody([&] {
                      const int fd = ::open(file.c_str(), O_WRONLY);
                      return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
                  }),
                  0);
        // The backup is never more open than the save: it has the save's
        // ACL, or, where it cannot be given all of the save's attributes,
        // it is its owner's alone (the ACL's mask, the mode's group bits, 0).
        const std::string backup = file + ".bak1";
        struct stat copy {};
        ASSERT_EQ(::stat(backup.c_str(), &copy), 0);
        if (c.inPlace)
            EXPECT_EQ(copy.st_mode & 077, 0u);
        else
            EXPECT_EQ(Attributes(backup), before);
    }
}

TEST_F(PosixFileStoreTest, AWriteByAProgramWithoutALockIsNeverLostUnseen)
{
    // An emulator writes the save in place, by name, without a lock: open,
    // write a byte, close, at a random moment while the save runs. Either
    // the save sees the write and refuses (Changed), or the write lands on
    // the saved file; it never vanishes while the save reports success.
    const auto file = path("a.srm");
    const auto timed = [&] {
        const auto old = Pattern(8192, 0);
        put(file, old);
        const auto start = std::chrono::steady_clock::now();
        save(file, Pattern(8192, 1), &old, true);
        return std::chrono::steady_clock::now() - start;
    };
    auto longest = timed();
    for (int i = 0; i < 4; ++i)
        longest = std::max(longest, timed());
    std::mt19937 random(29);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(longest).count() * 5 / 4);
    int lost = 0, seen = 0, after = 0;
    for (int run = 0; run < 200; ++run) {
        const auto old = Pattern(8192, run);
        auto next = old;
        next[100] ^= 0xFF;
        const std::size_t at = 1000 + static_cast<std::size_t>(run);
        const std::uint8_t mark = static_cast<std::uint8_t>(old[at] ^ 0x5A);
        put(file, old);
        const auto delay = std::chrono::nanoseconds(moment(random));
        std::atomic<bool> go{false};
        std::thread emulator([&] {
            while (!go)
                ;
            const auto until = std::chrono::steady_clock::now() + delay;
            while (std::chrono::steady_clock::now() < until)
                ;
            const int fd = ::open(file.c_str(), O_WRONLY);
            if (::pwrite(fd, &mark, 1, static_cast<off_t>(at)) != 1)
                ADD_FAILURE() << "the emulator could not write";
            ::close(fd);
        });
        go = true;
        const auto result = save(file, next, &old, run % 2 == 0);
        emulator.join();
        const auto disk = get(file);
        if (disk.at(at) != mark)
            ++lost;
        else if (result.status == Status::Changed)
            ++seen;
        else if (result.status == Status::Saved && disk.at(100) == next[100])
            ++after;
        for (const QString& name : entries())
            if (name != "a.srm")
                QFile::remove(dir.filePath(name));
    }
    EXPECT_EQ(lost, 0);
    // The writes fell inside the saves: some were seen by the compares.
    EXPECT_GT(seen, 0);
    RecordProperty("seen", seen);
    RecordProperty("after", after);
}

// Whether this file system tells who holds a file open for writing (a
// read lease); without it a save cannot wait for such a program.
bool LeasesHere(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    const bool granted = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (fd >= 0)
        ::close(fd);
    return granted;
}

// A program that opens the save by name while a save runs, before its new
// file takes the name: it writes (or not) and closes after `hold`, or keeps
// the file open. Each case ends as the save says it did.
TEST_F(PosixFileStoreTest, AProgramWritingTheOldFileWhileTheNewOneTakesItsNameIsWaitedFor)
{
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 3);
    auto next = old;
    next[100] ^= 0xFF;
    const std::uint8_t mark = old[1000] ^ 0x5A;
    put(file, old);
    if (!LeasesHere(file))
        GTEST_SKIP() << "this file system grants no lease";
    struct Case {
        const char* name;
        bool writes;
        bool closes;
        Status status;
    };
    const Case cases[] = {
        {"writes a byte, then closes", true, true, Status::Changed},
        {"closes without writing", false, true, Status::Saved},
        {"keeps the file open", false, false, Status::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(file, old);
        int held = -1;
        std::thread program;
        store.setWriteHook([&](PosixFileStore::Written what, int) {
            if (what == PosixFileStore::Written::Save && held < 0) {
                held = ::open(file.c_str(), O_WRONLY);
                if (c.closes)
                    program = std::thread([&] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                        if (c.writes && ::pwrite(held, &mark, 1, 1000) != 1)
                            ADD_FAILURE() << "the program could not write";
                        ::close(held);
                    });
            }
            return true;
        });
        const auto result = save(file, next, &old, false);
        if (program.joinable())
            program.join();
        store.setWriteHook({});
        EXPECT_EQ(result.status, c.status) << result.error;
        auto expected = c.status == Status::Saved ? next : old;
        if (c.writes)
            expected[1000] = mark;
        EXPECT_EQ(get(file), expected);
        if (!c.closes) {
            EXPECT_NE(result.error.find("書き込み中"), std::string::npos) << result.error;
            // What the program writes now still lands in the file.
            ASSERT_EQ(::pwrite(held, &mark, 1, 1000), 1);
            ::close(held);
            EXPECT_EQ(get(file).at(1000), mark);
        }
        EXPECT_EQ(entries(), QStringList{"a.srm"});
    }
}

TEST_F(PosixFileStoreTest, AFileAProgramKeepsOpenForWritingIsSavedInPlace)
{
    // An emulator that writes its save through a descriptor it keeps open:
    // a new file in its place would take the emulator's next writes away.
    const auto file = path("a.srm");
    const auto old = Pattern(8192, 4);
    const auto next = Pattern(8192, 5);
    put(file, old);
    if (!LeasesHere(file))
        GTEST_SKIP() << "this file system grants no lease";
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0);
    const int emulator = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(emulator, 0);
    const auto result = save(file, next, &old, true);
    EXPECT_EQ(result.status, Status::Saved) << result.error;
    EXPECT_TRUE(result.inPlace);
    EXPECT_EQ(get(file), next);
    EXPECT_EQ(get(file + ".bak1"), old);
    const std::uint8_t mark = next[7] ^ 1;
    ASSERT_EQ(::pwrite(emulator, &mark, 1, 7), 1);
    ::close(emulator);
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(get(file).at(7), mark);
}

TEST_F(PosixFileStoreTest, FailedBackupWriteLeavesNoBackupAndNoSave)
{
    const auto file = path("a.srm");
    SaveImage image(8192);
    image.setU16(SlotIndex(0), kMarkerOffset, kSlotInUseMarker);
    UpdateSlotChecksums(image);
    put(file, image.bytes());

    SaveSession session(store);
    ASSERT_TRUE(session.open(file).ok());
    session.workingImage().setU8(SlotIndex(0), 20, 7);
    store.setWriteHook([](PosixFileStore::Written what, int) { return what != PosixFileStore::Written::Backup; });
    const Outcome out = session.save({.backup = true});
    EXPECT_EQ(out.warning, Warning::BackupFailed);
    EXPECT_EQ(entries(), QStringList{"a.srm"});
    EXPECT_EQ(get(file), image.bytes());
    EXPECT_EQ(session.pristineImage(), image);

    store.setWriteHook({});
    ASSERT_TRUE(session.save({.backup = true}).ok());
    EXPECT_EQ(get(file + ".bak1"), image.bytes());
    EXPECT_EQ(get(file), session.pristineImage().bytes());
    EXPECT_EQ(get(file)[20], 7);
}
