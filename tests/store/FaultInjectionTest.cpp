// Saves that fail on a real disk: a write that breaks off part-way, a full
// file system, a read-only folder, a file replaced or removed behind the
// editor's back, backup names that are taken. Whatever fails, the file on
// disk stays whole and as it was, the session's pristine image still equals
// it, the edit waits in the working image for a retry, and the message
// names the failure and the system's reason.
#include "store/PosixFileStore.h"

#include "model/Checksum.h"
#include "editor/SaveSession.h"
#include "tests/model/SaveFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace valgard;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(const QString& name, const Bytes& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
    ASSERT_EQ(f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

std::optional<Bytes> Get(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

// A mount that lasts for one test. Mounting needs privileges the machine
// may not grant; then `reason` says why and the test skips.
class ScopedMount {
public:
    static std::unique_ptr<ScopedMount> tmpfs(const QString& at, const char* options, std::string& reason)
    {
#ifdef __linux__
        const QByteArray target = QFile::encodeName(at);
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, options) == 0)
            return std::unique_ptr<ScopedMount>(new ScopedMount(target));
        reason = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
#else
        Q_UNUSED(at);
        Q_UNUSED(options);
        reason = "mounting a small file system is only done on Linux";
#endif
        return nullptr;
    }

    static std::unique_ptr<ScopedMount> readOnlyView(const QString& from, const QString& at, std::string& reason)
    {
#ifdef __linux__
        const QByteArray source = QFile::encodeName(from);
        const QByteArray target = QFile::encodeName(at);
        if (::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr) == 0) {
            auto mounted = std::unique_ptr<ScopedMount>(new ScopedMount(target));
            if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
                return mounted;
        }
        reason = std::string("cannot mount a read-only view of a folder here: ") + std::strerror(errno);
#else
        Q_UNUSED(from);
        Q_UNUSED(at);
        reason = "read-only bind mounts are only made on Linux";
#endif
        return nullptr;
    }

    ~ScopedMount()
    {
#ifdef __linux__
        ::umount2(target_.constData(), MNT_DETACH);
#endif
    }

private:
    explicit ScopedMount(QByteArray target) : target_(std::move(target)) {}
    QByteArray target_;
};

bool IsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

class FaultInjectionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PosixFileStore store;
    SaveSession session{store};
    const Bytes original = test::MakeSave({0, 2}).bytes();
    QString file;

    // The save at `folder`/game.srm (written there unless it is already),
    // opened, with one edit not yet saved.
    void openIn(const QString& folder, bool write = true)
    {
        file = QDir(folder).filePath(QStringLiteral("game.srm"));
        if (write)
            Put(file, original);
        ASSERT_TRUE(session.open(file.toStdString()).ok());
        session.workingImage().setU8(SlotIndex(0), 40, 0x5A);
        ASSERT_NE(original[40], 0x5A);
    }

    // What every failed save must leave: the message, the file, the images.
    void expectNothingLost(const Outcome& out, Warning warning, const char* reason)
    {
        EXPECT_EQ(out.warning, warning) << out.detail;
        EXPECT_FALSE(out.detail.empty());
        if (reason) {
            EXPECT_NE(out.detail.find(reason), std::string::npos) << out.detail;
        }
        EXPECT_EQ(Get(file), original);
        EXPECT_EQ(session.pristineImage().bytes(), original);
        EXPECT_EQ(session.workingImage().u8(SlotIndex(0), 40), 0x5A);
    }

    // The save goes through once the fault is gone: the file holds the edit
    // and equals the pristine image.
    void expectRetrySaves(const SaveOptions& options = {})
    {
        const Outcome out = session.save(options);
        ASSERT_TRUE(out.ok()) << out.detail;
        const auto now = Get(file);
        ASSERT_TRUE(now);
        EXPECT_EQ(*now, session.pristineImage().bytes());
        EXPECT_EQ((*now)[40], 0x5A);
    }

    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(FaultInjectionTest, WriteBreakingOffPartWay)
{
    struct Case {
        const char* name;
        bool backup;
        PosixFileStore::Written failing;
        Warning warning;
        QStringList left; // the folder afterwards
    };
    const Case cases[] = {
        {"the save itself", false, PosixFileStore::Written::Save, Warning::WriteFailed, {"game.srm"}},
        // The new image is written first: its failure leaves no backup.
        {"the save before its backup", true, PosixFileStore::Written::Save, Warning::WriteFailed, {"game.srm"}},
        {"the backup", true, PosixFileStore::Written::Backup, Warning::BackupFailed, {"game.srm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        openIn(folder.path());
        store.setWriteHook([&](PosixFileStore::Written what, int fd) {
            if (what != c.failing)
                return true;
            // Part of it reaches the disk, then the device gives out.
            return ::write(fd, original.data(), 3000) < 0;
        });
        expectNothingLost(session.save({.backup = c.backup}), c.warning, nullptr);
        EXPECT_EQ(entries(folder.path()), c.left);

        store.setWriteHook({});
        expectRetrySaves();
    }
}

TEST_F(FaultInjectionTest, FullFileSystem)
{
    const QString small = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(small));
    std::string reason;
    const auto mount = ScopedMount::tmpfs(small, "size=64k", reason);
    if (!mount)
        GTEST_SKIP() << reason;
    openIn(small);

    // Fill what is left, page by page, until the disk refuses.
    const QString fillerName = QDir(small).filePath(QStringLiteral("filler"));
    {
        QFile filler(fillerName);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        for (int i = 0; i < 64 && filler.write(page) == page.size(); ++i) {
        }
    }

    for (bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        expectNothingLost(session.save({.backup = backup}),
                          Warning::WriteFailed, std::strerror(ENOSPC));
        // No half-written backup or temporary file takes the space.
        EXPECT_EQ(entries(small), (QStringList{"filler", "game.srm"}));
    }

    ASSERT_TRUE(QFile::remove(fillerName));
    expectRetrySaves({.backup = true});
    EXPECT_EQ(Get(QDir(small).filePath("game.srm.bak1")), original);
}

TEST_F(FaultInjectionTest, ReadOnlyFileSystem)
{
    // A folder the user may not write to is saved in place (see the store's
    // tests); a read-only mount stops everyone, root included.
    if (!IsRoot())
        GTEST_SKIP() << "mounting a read-only view needs root";
    const QString writable = dir.filePath(QStringLiteral("rw"));
    const QString view = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(writable) && QDir().mkpath(view));
    Put(QDir(writable).filePath("game.srm"), original);
    std::string reason;
    const auto mount = ScopedMount::readOnlyView(writable, view, reason);
    if (!mount)
        GTEST_SKIP() << reason;
    openIn(view, false);

    for (bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        expectNothingLost(session.save({.backup = backup}), Warning::WriteFailed, std::strerror(EROFS));
        EXPECT_EQ(entries(writable), QStringList{"game.srm"});
    }
}

TEST_F(FaultInjectionTest, FileChangedBetweenOpenAndSave)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> change;
        bool confirmedSaveWorks; // after the user says yes
        Warning asked = Warning::ChangedOnDisk;
    };
    const Bytes theirs = test::MakeSave({1}).bytes();
    const Case cases[] = {
        {"replaced by another program", [&](const QString& f) {
             // As an emulator writes: a new file renamed over the old one.
             QSaveFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(reinterpret_cast<const char*>(theirs.data()), static_cast<qint64>(theirs.size()));
             ASSERT_TRUE(out.commit());
         }, true},
        {"cut short", [](const QString& f) { ASSERT_TRUE(QFile::resize(f, 100)); }, true},
        {"deleted", [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, true, Warning::DeletedOnDisk},
        {"replaced by a folder", [](const QString& f) {
             ASSERT_TRUE(QFile::remove(f));
             ASSERT_TRUE(QDir().mkdir(f));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        openIn(folder.path());
        c.change(file);
        const QFileInfo changed(file);
        const auto onDisk = Get(file);

        const Outcome asked = session.save({.backup = true});
        EXPECT_EQ(asked.warning, c.asked);
        EXPECT_TRUE(asked.detail.empty()) << asked.detail; // a question, with no reason
        EXPECT_EQ(QFileInfo(file).exists(), changed.exists());
        EXPECT_EQ(QFileInfo(file).isDir(), changed.isDir());
        EXPECT_EQ(Get(file), onDisk);
        EXPECT_EQ(session.pristineImage().bytes(), original);
        EXPECT_EQ(entries(folder.path()).size(), changed.exists() ? 1 : 0);

        const Outcome confirmed = session.save({.backup = true, .overwriteChanged = true});
        if (!c.confirmedSaveWorks) {
            // A folder is never replaced, and nothing was lost.
            EXPECT_EQ(confirmed.warning, Warning::WriteFailed) << confirmed.detail;
            EXPECT_TRUE(QFileInfo(file).isDir());
            EXPECT_EQ(session.pristineImage().bytes(), original);
            continue;
        }
        ASSERT_TRUE(confirmed.ok()) << confirmed.detail;
        EXPECT_EQ(Get(file), session.pristineImage().bytes());
        // What the other program left is kept as the backup.
        if (onDisk) {
            EXPECT_EQ(Get(QString::fromStdString(confirmed.backupPath)), onDisk);
        } else {
            EXPECT_TRUE(confirmed.backupPath.empty());
        }
    }
}

TEST_F(FaultInjectionTest, BackupNeverGoesThroughATakenName)
{
    openIn(dir.path());
    const QString outside = dir.filePath(QStringLiteral("outside.srm"));
    ASSERT_TRUE(QDir().mkdir(file + ".bak1"));
    ASSERT_TRUE(QFile::link(outside, file + ".bak2")); // a link to nothing yet
    Put(file + ".bak3", {1, 2, 3});

    const Outcome out = session.save({.backup = true});
    ASSERT_TRUE(out.ok()) << out.detail;
    EXPECT_EQ(out.backupPath, (file + ".bak4").toStdString());
    EXPECT_EQ(Get(file + ".bak4"), original);
    EXPECT_TRUE(QFileInfo(file + ".bak1").isDir());
    EXPECT_TRUE(QDir(file + ".bak1").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(Get(file + ".bak3"), (Bytes{1, 2, 3}));
}

TEST_F(FaultInjectionTest, SaveThroughALinkKeepsTheLink)
{
    const QString real = dir.filePath(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkdir(real));
    Put(QDir(real).filePath("game.srm"), original);
    const QString link = dir.filePath(QStringLiteral("game.srm"));
    ASSERT_TRUE(QFile::link(QDir(real).filePath("game.srm"), link));
    file = link;
    ASSERT_TRUE(session.open(link.toStdString()).ok());
    session.workingImage().setU8(SlotIndex(0), 40, 0x5A);

    expectRetrySaves({.backup = true});
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Get(QDir(real).filePath("game.srm")), session.pristineImage().bytes());
    EXPECT_EQ(Get(link + ".bak1"), original);
}

TEST_F(FaultInjectionTest, BackupCopiesOnlyAPlainFile)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "named pipes are made on Unix only";
#else
    // The save replaced by a named pipe, and the user says to save anyway.
    openIn(dir.path());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    // Should a save wait for a writer after all, one comes, and the test
    // fails instead of hanging.
    const auto withinSeconds = [this](auto call) {
        auto done = std::async(std::launch::async, call);
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "waited for something to write to " << file.toStdString();
            QFile writer(file);
            writer.open(QIODevice::WriteOnly);
        }
        return done.get();
    };
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with a backup" : "without a backup");
        const Outcome out =
            withinSeconds([&] { return session.save({.backup = backup, .overwriteChanged = true}); });
        EXPECT_EQ(out.warning, Warning::WriteFailed);
        EXPECT_FALSE(out.detail.empty());
        EXPECT_EQ(session.pristineImage().bytes(), original);
        EXPECT_FALSE(QFileInfo(file).isFile());
        EXPECT_FALSE(QFileInfo::exists(file + ".bak1"));
    }
#endif
}
