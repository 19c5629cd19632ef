#include "store/PosixFileStore.h"

#include "store/SystemError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace valgard {

namespace {

std::string NotPlainReason() { return ReasonText("通常のファイルではありません", "not a plain file"); }
std::string FolderReason() { return ReasonText("フォルダです", "is a folder"); }
std::string ReadOnlyReason()
{
    return ReasonText("読み込み専用です（所有者に書き込み権限がありません）",
                      "the file is read-only (its owner has no write permission)");
}
std::string BusyReason() { return ReasonText("他のプログラムがこのファイルを保存中です", "another program is saving this file"); }
std::string HeldOpenReason()
{
    return ReasonText("他のプログラムがこのファイルに書き込み中です", "another program is writing to this file");
}

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.fd_, -1));
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports what the close reported (a network file system
    // may only tell of a failed write here).
    int close()
    {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

std::string Folder(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// After a rename or link the folder's entry itself must reach the disk, or a
// crash can bring back the old name.
void SyncFolder(const std::string& path)
{
    Descriptor folder(::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        ::fsync(folder.get());
}

// Reads from the current position up to `limit` bytes; 0 or the errno.
int ReadUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return 0;
}

FileStore::ReadResult ReadFile(const std::string& path, std::size_t maxSize, bool plainOnly)
{
    using Status = FileStore::ReadResult::Status;
    FileStore::ReadResult result;
    const auto failed = [&](std::string error) {
        result.status = Status::Failed;
        result.error = std::move(error);
        return result;
    };
    if (path.empty()) {
        result.status = Status::Missing;
        return result;
    }
    // Look before opening: opening a named pipe waits for a writer, and a
    // device can be endless.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return failed(DescribeSystemError(errno));
        result.status = Status::Missing;
        return result;
    }
    if (S_ISDIR(info.st_mode))
        return failed(FolderReason());
    if (plainOnly && !S_ISREG(info.st_mode))
        return failed(NotPlainReason());
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxSize) {
        result.status = Status::TooLarge;
        return result;
    }
    // The name may lead to something else by now: open without waiting and
    // look again at what was opened.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | (plainOnly ? O_NONBLOCK : 0)));
    if (!file) {
        if (errno != ENOENT)
            return failed(DescribeSystemError(errno));
        result.status = Status::Missing;
        return result;
    }
    if (::fstat(file.get(), &info) != 0)
        return failed(DescribeSystemError(errno));
    if (S_ISDIR(info.st_mode))
        return failed(FolderReason());
    if (plainOnly && !S_ISREG(info.st_mode))
        return failed(NotPlainReason());
    // One byte past the cap tells a file that grew, or an endless device.
    if (const int error = ReadUpTo(file.get(), maxSize + 1, result.bytes))
        return failed(DescribeSystemError(error));
    if (result.bytes.size() > maxSize) {
        result.bytes.clear();
        result.status = Status::TooLarge;
        return result;
    }
    result.status = Status::Ok;
    return result;
}

// Writes bytes at an offset of an open file; 0 or the errno.
using Writer = std::function<int(int fd, std::span<const std::uint8_t> bytes, off_t at)>;

struct LockedFile {
    Descriptor fd;
    struct stat info {};
};

enum class LockStatus { Locked, Missing, NotPlain, Busy, Failed };

// Opens the save without waiting and takes its lock. A save that renamed a
// new file over the name meanwhile leaves the old file locked and nameless:
// then the file that has the name now is locked instead. The lock goes with
// the descriptor, so a killed process never leaves it behind.
LockStatus LockSave(const std::string& path, std::chrono::milliseconds wait, LockedFile& locked, int& error)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd) {
            error = errno;
            return error == ENOENT ? LockStatus::Missing : LockStatus::Failed;
        }
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0) {
            error = errno;
            return LockStatus::Failed;
        }
        if (!S_ISREG(info.st_mode))
            return LockStatus::NotPlain;
        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            // A file system without locks: go on as the single writer.
            if (errno != EWOULDBLOCK)
                break;
            if (std::chrono::steady_clock::now() >= deadline)
                return LockStatus::Busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
            ::fstat(fd.get(), &locked.info);
            locked.fd = std::move(fd);
            return LockStatus::Locked;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return LockStatus::Busy;
    }
}

// Gives a new file the old one's owner, group and mode. False when the
// owner or group cannot be given (a user saving another user's file).
bool TakeOver(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// What a temporary name cut to fit (see temporaryName) keeps of the whole
// base name: "~" and a hash of it, which tells the cut names apart.
std::string CutNameMark(const std::string& base)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : base)
        hash = (hash ^ c) * 1099511628211ull;
    char mark[24];
    std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(hash));
    return mark;
}

// The names of a file's extended attributes, each ending in a NUL; false
// when they cannot be listed. A file system without them has none.
bool AttributeNames(int fd, std::vector<char>& names)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool AttributeValue(int fd, const char* name, std::vector<char>& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

std::vector<std::string> SplitNames(const std::vector<char>& list)
{
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        names.emplace_back(list.data() + at);
        at += names.back().size() + 1;
    }
    return names;
}

// Gives the new file exactly the old one's extended attributes: its access
// control list (system.posix_acl_access) and any other the user can see.
// Attributes the new file got on its own (a folder's default ACL) go. An
// attribute that is already right is left alone (a security label the
// system gave). False when one cannot be given.
bool CopyAttributes(int from, int to)
{
    std::vector<char> fromList, toList;
    if (!AttributeNames(from, fromList) || !AttributeNames(to, toList))
        return false;
    const auto wanted = SplitNames(fromList);
    for (const std::string& name : SplitNames(toList))
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    std::vector<char> value, present;
    for (const std::string& name : wanted) {
        if (!AttributeValue(from, name.c_str(), value))
            return false;
        if (AttributeValue(to, name.c_str(), present) && present == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

std::string PosixFileStore::temporaryName(const std::string& path, const char* purpose)
{
    const auto slash = path.rfind('/');
    const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string suffix = std::string(".valgard-") + purpose;
    std::string name = "." + base + suffix;
    if (name.size() > NAME_MAX) {
        // Too long for a file name: cut, and tell the cut names apart by a
        // hash of the whole name.
        const std::string tail = CutNameMark(base) + suffix;
        name = "." + base.substr(0, NAME_MAX - 1 - tail.size()) + tail;
    }
    return prefix + name;
}

FileStore::ReadResult PosixFileStore::read(const std::string& path, std::size_t maxSize)
{
    return ReadFile(path, maxSize, true);
}

FileStore::ReadResult PosixFileStore::readStream(const std::string& path, std::size_t maxSize)
{
    return ReadFile(path, maxSize, false);
}

int PosixFileStore::writeAll(Written what, int fd, std::span<const std::uint8_t> bytes, off_t at)
{
    if (hook_ && !hook_(what, fd))
        return ENOSPC;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// A backup: the locked file copied to a temporary name beside the backups
// and synced, then given the first free name FILE.bakN by link(), which
// never replaces a name. So an existing backup, or one that another program
// took meanwhile, is never touched, and no backup name ever holds a cut copy.
struct BackupMaker {
    const std::string& path;
    int source;
    const struct stat& info;
    const Writer& write;
    std::string made;
    std::string error;

    bool make()
    {
        const std::string temp = PosixFileStore::temporaryName(path, "backup");
        ::unlink(temp.c_str()); // what a killed save left
        Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out) {
            error = Folder(path) + ": " + DescribeSystemError(errno);
            return false;
        }
        const auto fail = [&](std::string why) {
            out.reset();
            ::unlink(temp.c_str());
            error = std::move(why);
            return false;
        };
        std::vector<std::uint8_t> chunk(1 << 20);
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(source, chunk.data(), chunk.size(), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fail(DescribeSystemError(errno));
            if (n == 0)
                break;
            if (const int e = write(out.get(), {chunk.data(), static_cast<std::size_t>(n)}, at))
                return fail(Folder(path) + ": " + DescribeSystemError(e));
            at += n;
        }
        // Never more open than the save: the copy takes the save's owner,
        // mode and access control list (without the list, the mode's group
        // bits would open it to the owning group); one that cannot be given
        // all of them is kept for its owner only.
        if (!TakeOver(out.get(), info) || !CopyAttributes(source, out.get()))
            ::fchmod(out.get(), info.st_mode & 0700);
        if (::fsync(out.get()) != 0)
            return fail(Folder(path) + ": " + DescribeSystemError(errno));
        if (const int e = out.close())
            return fail(Folder(path) + ": " + DescribeSystemError(e));

        for (int n = 1; n < 1000000; ++n) {
            const std::string name = path + ".bak" + std::to_string(n);
            if (::link(temp.c_str(), name.c_str()) == 0) {
                made = name;
                break;
            }
            int e = errno;
            if (e == EPERM || e == EOPNOTSUPP || e == EMLINK) {
                // No hard links here (a memory card's FAT): a rename that
                // refuses an existing name does the same.
                if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
                    made = name;
                    break;
                }
                e = errno;
            }
            if (e == EEXIST)
                continue;
            ::unlink(temp.c_str());
            error = name + ": " + DescribeSystemError(e);
            return false;
        }
        ::unlink(temp.c_str());
        if (made.empty()) {
            error = path + ".bak1 ... .bak999999: " + ReasonText("空いている名前がありません", "no free name");
            return false;
        }
        SyncFolder(made);
        return true;
    }
};

using SaveStatus = FileStore::SaveResult::Status;

FileStore::SaveResult Outcome(SaveStatus status, std::string error = {})
{
    FileStore::SaveResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

FileStore::SaveResult WriteFailed(int error) { return Outcome(SaveStatus::WriteFailed, DescribeSystemError(error)); }

// What a save has made and must take back if it fails: its temporary new
// image and its backup. Both go when the save ends, except a backup the
// save keeps (once the save file itself is, or may be, changed).
class SaveRollback {
public:
    SaveRollback() = default;
    ~SaveRollback()
    {
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        if (!backup_.empty() && !keepBackup_)
            ::unlink(backup_.c_str());
    }
    SaveRollback(const SaveRollback&) = delete;
    SaveRollback& operator=(const SaveRollback&) = delete;

    void madeTemporary(std::string name) { temporary_ = std::move(name); }
    void temporaryGone() { temporary_.clear(); }
    void madeBackup(std::string name) { backup_ = std::move(name); }
    void keepBackup() { keepBackup_ = true; }
    std::string keptBackup() const { return keepBackup_ ? backup_ : std::string(); }

private:
    std::string temporary_;
    std::string backup_;
    bool keepBackup_ = false;
};

// Whether the locked file still holds exactly the bytes last read or
// written; 0 or the errno of the read.
int SameAsExpected(int fd, const std::vector<std::uint8_t>& expected, bool& same)
{
    same = false;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (static_cast<std::uintmax_t>(info.st_size) != expected.size())
        return 0;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    std::vector<std::uint8_t> disk;
    if (const int e = ReadUpTo(fd, expected.size() + 1, disk))
        return e;
    same = disk == expected;
    return 0;
}

// Writes the new image to a temporary file beside the save, gives it the
// save's owner, group, mode and extended attributes, and syncs it.
// Replacing the file would split a hard link, hand the file to another
// owner or drop attributes the new file cannot be given, a folder may take
// no new file, and a program that keeps the file open for writing would go
// on writing to the old one: then `fresh` stays closed and the save is
// written in place.
int WriteNewImage(const Writer& write, const std::string& target, const LockedFile& locked, bool keptOpen,
                  std::span<const std::uint8_t> bytes, Descriptor& fresh, SaveRollback& rollback)
{
    if (locked.info.st_nlink > 1 || keptOpen)
        return 0;
    const std::string temp = PosixFileStore::temporaryName(target, "new");
    fresh.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fresh)
        return 0;
    rollback.madeTemporary(temp);
    const auto dropped = [&](int error) {
        fresh.reset();
        ::unlink(temp.c_str());
        rollback.temporaryGone();
        return error;
    };
    if (const int e = write(fresh.get(), bytes, 0))
        return dropped(e);
    if (!TakeOver(fresh.get(), locked.info) || !CopyAttributes(locked.fd.get(), fresh.get()))
        return dropped(0);
    if (::fsync(fresh.get()) != 0)
        return dropped(errno);
    return 0;
}

// Whether another program changed the locked file since it was read (an
// emulator writes in place, by name, and takes no lock): a Changed or
// WriteFailed outcome, or nothing when it is as expected or no compare was
// asked for.
std::optional<FileStore::SaveResult> ChangedMeanwhile(int fd, const std::vector<std::uint8_t>* expected)
{
    if (!expected)
        return std::nullopt;
    bool same = false;
    if (const int e = SameAsExpected(fd, *expected, same))
        return WriteFailed(e);
    if (!same)
        return Outcome(SaveStatus::Changed);
    return std::nullopt;
}

// How long a save waits for another program to close the file it is
// writing to; an emulator's write by name takes microseconds.
constexpr auto kWriterWait = std::chrono::milliseconds(200);

enum class Writers { None, Present, Unknown };

// Whether another program holds the file open for writing. The system grants
// a read lease only while nobody does; it is given back at once. A lease
// broken in that moment signals the holder, so the signal is one that is
// ignored unless asked for. Unknown where leases are not to be had (another
// owner's file, a network file system).
Writers OtherWriters(int fd)
{
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return Writers::Unknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return Writers::None;
    }
    return errno == EAGAIN ? Writers::Present : Writers::Unknown;
}

// Waits until no other program holds the file open for writing, so that a
// compare after it sees every write that program made through the name it
// opened. False when one still does after kWriterWait: a program that keeps
// its save open.
bool AwaitNoOtherWriters(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + kWriterWait;
    while (OtherWriters(fd) == Writers::Present) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool NoExchangeHere(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Puts the synced temporary file in the save's place. The file is compared
// once more right before: everything slow (the new image, the backup, their
// syncs) is done by then. The names are exchanged rather than the old file
// dropped, so that a write that reached the old file after that compare is
// still seen: a program that opened the old file by name before the
// exchange is waited for until it closes it, then the old file is compared
// again; when it changed, the exchange is undone and the save refused as
// changed. A file system that cannot exchange names (FAT) gets a plain
// rename.
FileStore::SaveResult Replace(const std::string& target, const LockedFile& locked,
                              const std::vector<std::uint8_t>* expected, Descriptor& fresh, SaveRollback& rollback)
{
    if (const int e = fresh.close())
        return WriteFailed(e);
    const std::string temp = PosixFileStore::temporaryName(target, "new");
    if (auto changed = ChangedMeanwhile(locked.fd.get(), expected))
        return *changed;
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // The old file has the temporary name now.
        std::optional<FileStore::SaveResult> refused;
        if (!AwaitNoOtherWriters(locked.fd.get()))
            refused = Outcome(SaveStatus::WriteFailed, HeldOpenReason());
        else
            refused = ChangedMeanwhile(locked.fd.get(), expected);
        if (refused) {
            if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
                return *refused;
            // Cannot happen on a file system that just exchanged them; keep
            // the old file under its temporary name rather than lose it.
            rollback.temporaryGone();
            rollback.keepBackup();
            return Outcome(SaveStatus::WriteFailed, temp + ": " + DescribeSystemError(errno));
        }
        ::unlink(temp.c_str());
        rollback.temporaryGone();
    } else if (!NoExchangeHere(errno) || ::rename(temp.c_str(), target.c_str()) != 0) {
        return WriteFailed(errno);
    } else {
        rollback.temporaryGone();
    }
    rollback.keepBackup();
    SyncFolder(target);
    return Outcome(SaveStatus::Saved);
}

// Overwrites the locked file itself with the new image. Not atomic: once
// the first byte is written the backup, if any, stays, as it holds all of
// the old file.
FileStore::SaveResult WriteInPlace(const Writer& write, const std::string& target, const LockedFile& locked,
                                   const std::vector<std::uint8_t>* expected, std::span<const std::uint8_t> bytes,
                                   bool keptOpen, SaveRollback& rollback)
{
    // A write another program is making by name ends before the compare.
    if (!keptOpen)
        AwaitNoOtherWriters(locked.fd.get());
    Descriptor out(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!out)
        return WriteFailed(errno);
    struct stat opened {};
    if (::fstat(out.get(), &opened) != 0 || opened.st_dev != locked.info.st_dev || opened.st_ino != locked.info.st_ino)
        return WriteFailed(ESTALE);
    // The last compare, right before the first byte goes out.
    if (auto changed = ChangedMeanwhile(locked.fd.get(), expected))
        return *changed;
    rollback.keepBackup();
    if (const int e = write(out.get(), bytes, 0))
        return WriteFailed(e);
    if (static_cast<std::uintmax_t>(locked.info.st_size) != bytes.size()
        && ::ftruncate(out.get(), static_cast<off_t>(bytes.size())) != 0)
        return WriteFailed(errno);
    if (::fsync(out.get()) != 0)
        return WriteFailed(errno);
    if (const int e = out.close())
        return WriteFailed(e);
    FileStore::SaveResult result = Outcome(SaveStatus::Saved);
    result.inPlace = true;
    return result;
}

} // namespace

// A save in the five steps the README describes: lock, compare, new image,
// backup, replace (or write in place).
FileStore::SaveResult PosixFileStore::save(const std::string& path, const SaveRequest& request)
{
    if (path.empty())
        return WriteFailed(ENOENT);
    // Through a symbolic link, the file it leads to is saved; the link stays.
    std::string target = path;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }

    // 1. Lock. From here to the replace nobody else saves this file.
    LockedFile locked;
    int error = 0;
    switch (LockSave(target, lockWait_, locked, error)) {
    case LockStatus::Locked: break;
    case LockStatus::Missing:
        return request.expected ? Outcome(SaveStatus::Deleted) : create(target, request.bytes);
    case LockStatus::NotPlain:
        return request.expected ? Outcome(SaveStatus::Changed) : Outcome(SaveStatus::WriteFailed, NotPlainReason());
    case LockStatus::Busy: return Outcome(SaveStatus::WriteFailed, BusyReason());
    case LockStatus::Failed: return WriteFailed(error);
    }

    // 2. Compare (and again right before the replace).
    if (auto changed = ChangedMeanwhile(locked.fd.get(), request.expected))
        return *changed;
    // A file its owner made read-only stays unwritten, by root as well, who
    // passes every permission check.
    if (!(locked.info.st_mode & S_IWUSR))
        return Outcome(SaveStatus::WriteFailed, ReadOnlyReason());
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return WriteFailed(errno);

    // A program that keeps the save open for writing (an emulator writing
    // through a descriptor or a mapping) would go on writing to the old file
    // after a replace, unseen: such a file is written in place.
    const bool keptOpen = !AwaitNoOtherWriters(locked.fd.get());

    // Under the lock no other save of this file is running: temporary files
    // of its names are what a killed save left.
    ::unlink(temporaryName(target, "new").c_str());
    ::unlink(temporaryName(path, "backup").c_str());

    // 3. New image, to a temporary file; none when the file must be written
    // in place. A failure here leaves neither a backup nor a changed save.
    const Writer writeSave = [this](int fd, std::span<const std::uint8_t> bytes, off_t at) {
        return writeAll(Written::Save, fd, bytes, at);
    };
    SaveRollback rollback;
    Descriptor fresh;
    if (const int e = WriteNewImage(writeSave, target, locked, keptOpen, request.bytes, fresh, rollback))
        return WriteFailed(e);

    // 4. Backup.
    if (request.backup) {
        const Writer writeBackup = [this](int fd, std::span<const std::uint8_t> bytes, off_t at) {
            return writeAll(Written::Backup, fd, bytes, at);
        };
        BackupMaker backup{path, locked.fd.get(), locked.info, writeBackup, {}, {}};
        if (!backup.make())
            return Outcome(SaveStatus::BackupFailed, backup.error);
        rollback.madeBackup(backup.made);
    }

    // 5. Replace.
    SaveResult result = fresh ? Replace(target, locked, request.expected, fresh, rollback)
                              : WriteInPlace(writeSave, target, locked, request.expected, request.bytes, keptOpen, rollback);
    result.backupPath = rollback.keptBackup();
    return result;
}

FileStore::SaveResult PosixFileStore::create(const std::string& path, std::span<const std::uint8_t> bytes)
{
    SaveResult result;
    const std::string temp = temporaryName(path, "new");
    ::unlink(temp.c_str());
    Descriptor fresh(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    int e = fresh ? writeAll(Written::Save, fresh.get(), bytes, 0) : errno;
    if (!e && ::fsync(fresh.get()) != 0)
        e = errno;
    if (!e)
        e = fresh.close();
    if (!e && ::rename(temp.c_str(), path.c_str()) != 0)
        e = errno;
    if (e) {
        fresh.reset();
        ::unlink(temp.c_str());
        result.error = DescribeSystemError(e);
        return result;
    }
    SyncFolder(path);
    result.status = SaveResult::Status::Saved;
    return result;
}

namespace {

// Removes the temporary files that exports to `path` left when their
// process was killed before the rename. Each export names its own file by
// its process id (see temporaryName), so no later export ever takes such a
// name over; one whose process no longer exists is left over for good. (An
// export running where this process cannot see it, on another machine or
// in another process namespace sharing the folder, would lose its file and
// fail with a reason; nothing under the target's own name is touched.)
void RemoveStaleExports(const std::string& path)
{
    static constexpr std::string_view kMark = ".valgard-export-";
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name before the mark: "." and the base name, or, cut to fit, a
    // start of that and "~" with the base name's hash.
    const std::string whole = "." + base;
    const std::string hash = CutNameMark(base);
    const auto isOurs = [&](std::string_view head) {
        if (head == whole)
            return true;
        const std::string_view tail = hash;
        return head.size() > tail.size() && head.ends_with(tail)
               && std::string_view(whole).starts_with(head.substr(0, head.size() - tail.size()));
    };
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const auto mark = name.rfind(kMark);
        if (mark == std::string_view::npos || !isOurs(name.substr(0, mark)))
            continue;
        // The rest is "PID-N".
        const std::string rest(name.substr(mark + kMark.size()));
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (errno != 0 || end == rest.c_str() || !std::isdigit(static_cast<unsigned char>(rest[0])) || *end != '-'
            || pid <= 0 || pid == ::getpid())
            continue;
        const char* count = end + 1;
        if (*count == '\0' || std::strspn(count, "0123456789") != std::strlen(count))
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

FileStore::Result PosixFileStore::writeAtomic(const std::string& requested, std::span<const std::uint8_t> bytes)
{
    Result result;
    const auto failed = [&](std::string error) {
        result.error = std::move(error);
        return result;
    };
    // The export is renamed over the target: an existing name must lead to
    // a plain file its owner lets be written. Through a symbolic link the
    // file it leads to is replaced and the link stays; a link that leads
    // nowhere, or in a loop, is refused with the system's reason.
    std::string path = requested;
    struct stat info {};
    bool exists = false;
    if (::lstat(requested.c_str(), &info) == 0) {
        if (::stat(requested.c_str(), &info) != 0) {
            const int e = errno;
            return failed(e == ENOENT ? ReasonText("シンボリックリンクの先がありません", "a symbolic link to nothing") + " ("
                                            + std::strerror(e) + ")"
                                      : DescribeSystemError(e));
        }
        if (!S_ISREG(info.st_mode))
            return failed(S_ISDIR(info.st_mode) ? FolderReason() : NotPlainReason());
        if (!(info.st_mode & S_IWUSR))
            return failed(ReadOnlyReason());
        if (::access(requested.c_str(), W_OK) != 0)
            return failed(DescribeSystemError(errno));
        if (char* real = ::realpath(requested.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
        exists = true;
    } else if (errno != ENOENT) {
        return failed(DescribeSystemError(errno));
    }

    // A new file of a name of its own beside the target (exports take no
    // lock), renamed over it once whole and synced. It takes the mode of the
    // file it replaces; a new one gets the usual 0666 less the umask.
    RemoveStaleExports(path);
    std::string temp;
    Descriptor out;
    for (unsigned n = 0; !out && n < 1000; ++n) {
        temp = temporaryName(path, ("export-" + std::to_string(::getpid()) + "-" + std::to_string(n)).c_str());
        out.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!out && errno != EEXIST)
            return failed(DescribeSystemError(errno));
    }
    if (!out)
        return failed(DescribeSystemError(EEXIST));
    int e = writeAll(Written::Export, out.get(), bytes, 0);
    if (!e && exists && ::fchmod(out.get(), info.st_mode & 07777) != 0)
        e = errno;
    if (!e && ::fsync(out.get()) != 0)
        e = errno;
    if (!e)
        e = out.close();
    if (!e && ::rename(temp.c_str(), path.c_str()) != 0)
        e = errno;
    if (e) {
        out.reset();
        ::unlink(temp.c_str());
        return failed(DescribeSystemError(e));
    }
    SyncFolder(path);
    result.ok = true;
    return result;
}

} // namespace valgard
