// What stands between the tool and a lost save: fix-checksums, the check for
// a file changed on disk since it was read, and failing writes.
#include "CliFixture.h"
#include "ToolRun.h"

#include "cli/SrmTool.h"
#include "store/PosixFileStore.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

namespace valgard::test {
namespace {

// A file store that lets "another program" change the file between the
// tool's read and its save.
class ChangingStore : public PosixFileStore {
public:
    std::function<void()> beforeSave;

    SaveResult save(const std::string& path, const SaveRequest& request) override
    {
        if (beforeSave)
            beforeSave();
        return PosixFileStore::save(path, request);
    }
};

struct InProcess {
    int status;
    std::string out;
    std::string err;
};

InProcess RunIn(FileStore& store, const std::vector<std::string>& args)
{
    std::istringstream in;
    std::ostringstream out, err;
    SrmTool tool(store, in, out, err);
    const int status = tool.run(args);
    return {status, out.str(), err.str()};
}

SaveImage OtherProgramsSave()
{
    SaveImage image = BaseSave();
    image.setU8(At(1, r::kChaos), 99);
    UpdateSlotChecksums(image);
    return image;
}

TEST(CliSaveGuard, ChangedOnDiskIsRefusedWithStatus3UnlessForced)
{
    const std::vector<std::vector<std::string>> commands = {
        {"edit", "funds=1"},
        {"fix-checksums"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        SaveImage start = BaseSave();
        start.setU8(At(1, 2729), start.u8(At(1, 2729)) ^ 1); // gives fix-checksums work
        for (const bool force : {false, true}) {
            SaveDir dir(start);
            ChangingStore store;
            store.beforeSave = [&] { WriteSave(dir.save(), OtherProgramsSave()); };
            std::vector<std::string> args = {command[0], dir.save()};
            args.insert(args.end(), command.begin() + 1, command.end());
            if (force)
                args.push_back("--force");
            const auto run = RunIn(store, args);
            const auto onDisk = ReadBytes(dir.save());
            if (!force) {
                EXPECT_EQ(run.status, 3);
                EXPECT_NE(run.err.find("changed on disk"), std::string::npos) << run.err;
                EXPECT_EQ(onDisk, OtherProgramsSave().bytes()) << "the other program's file stays";
            } else {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(onDisk[At(1, r::kChaos)], 40) << "the tool's image replaced it";
            }
        }
    }
}

// Opens a FIFO for writing once the tool opens it for reading; false after
// ten seconds without a reader.
int OpenWhenRead(const std::string& fifo)
{
    for (int i = 0; i < 1000; ++i) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

TEST(CliSaveGuard, ImportNoticesAChangeWhileItWaitsForItsInput)
{
    // The tool reads the save, then the JSON from a named pipe; while it
    // waits there, another program writes the save.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        SaveDir dir;
        const std::string fifo = dir.path("in.json");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> args = {"import", dir.save(), fifo};
        if (force)
            args.push_back("--force");
        ToolProcess tool(dir.root(), args);
        const int fd = OpenWhenRead(fifo);
        ASSERT_GE(fd, 0) << "the tool never opened its input";
        WriteSave(dir.save(), OtherProgramsSave());
        const std::string json = R"({"funds": 1})";
        ASSERT_EQ(::write(fd, json.data(), json.size()), static_cast<ssize_t>(json.size()));
        ::close(fd);
        const auto run = tool.wait();

        const auto onDisk = ReadBytes(dir.save());
        if (!force) {
            EXPECT_EQ(run.status, 3);
            EXPECT_NE(run.err.find("changed on disk"), std::string::npos) << run.err;
            EXPECT_EQ(onDisk, OtherProgramsSave().bytes());
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(onDisk[At(1, r::kFunds)], 1);
            EXPECT_EQ(onDisk[At(1, r::kChaos)], 40);
        }
    }
}

TEST(CliSaveGuard, TwoWritersAtOnceNeverLoseAnEditUnreported)
{
    // Two tools edit different fields of one save at the same moment. Each
    // one that reports success must find its edit in the file; one that
    // finds the other's save first refuses with status 3.
    int bothSaved = 0;
    for (int pair = 0; pair < 24; ++pair) {
        SCOPED_TRACE(pair);
        SaveDir dir;
        const std::string funds = "funds=" + std::to_string(1000 + pair);
        const std::string days = "days=" + std::to_string(200 + pair);
        const std::string left = dir.path("left"), right = dir.path("right");
        std::filesystem::create_directory(left);
        std::filesystem::create_directory(right);
        ToolProcess a(left, {"edit", dir.save(), funds});
        ToolProcess b(right, {"edit", dir.save(), days});
        const auto ra = a.wait();
        const auto rb = b.wait();
        const auto onDisk = ReadBytes(dir.save());
        SaveImage image(onDisk);
        for (const auto* run : {&ra, &rb}) {
            EXPECT_TRUE(run->status == 0 || run->status == 3) << run->err;
            if (run->status == 3) {
                EXPECT_NE(run->err.find("changed on disk"), std::string::npos) << run->err;
            }
        }
        EXPECT_TRUE(ra.status == 0 || rb.status == 0) << "one of them gets through";
        if (ra.status == 0) {
            EXPECT_EQ(image.u32(At(1, r::kFunds)), 1000u + pair) << "a reported save is on disk";
        }
        if (rb.status == 0) {
            EXPECT_EQ(image.u16(At(1, r::kDays)), 200u + pair) << "a reported save is on disk";
        }
        bothSaved += ra.status == 0 && rb.status == 0;
    }
    std::printf("both saved in %d of 24 pairs (one after the other)\n", bothSaved);
}

TEST(CliSaveGuard, AKillAtAnyMomentLeavesWholeFilesAndTheNextSaveCleansUp)
{
    // Saves with a backup, killed after 0 to ~20 ms: the save is the old or
    // the new image, every backup is a whole copy of the old one, and what a
    // killed save left is gone after the next save.
    SaveImage edited = BaseSave();
    edited.setU32(At(1, r::kFunds), 1);
    UpdateSlotChecksums(edited);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        SaveDir dir;
        ToolProcess tool(dir.root(), {"edit", dir.save(), "funds=1", "--backup"});
        std::this_thread::sleep_for(std::chrono::microseconds(500 * round));
        tool.kill();
        tool.wait();
        const auto onDisk = ReadBytes(dir.save());
        EXPECT_TRUE(onDisk == BaseSave().bytes() || onDisk == edited.bytes());
        for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".bak") != std::string::npos && name.find("valgard") == std::string::npos) {
                EXPECT_EQ(ReadBytes(entry.path().string()), BaseSave().bytes()) << name;
            }
        }
        const auto next = RunTool(dir.root(), {"edit", dir.save(), "days=7", "--force"});
        EXPECT_EQ(next.status, 0) << next.err;
        for (const auto& entry : std::filesystem::directory_iterator(dir.root()))
            EXPECT_EQ(entry.path().filename().string().find("valgard-"), std::string::npos) << entry.path();
    }
}

TEST(CliSaveGuard, FailedWritesLeaveTheFileAsItWas)
{
    for (const bool backup : {false, true}) {
        SCOPED_TRACE(backup);
        SaveDir dir;
        PosixFileStore store;
        store.setWriteHook([&](PosixFileStore::Written what, int) {
            return what != (backup ? PosixFileStore::Written::Backup : PosixFileStore::Written::Save);
        });
        std::vector<std::string> args = {"edit", dir.save(), "funds=1"};
        if (backup)
            args.push_back("--backup");
        const auto run = RunIn(store, args);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find(backup ? "the backup file could not be made" : "the file could not be saved"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadBytes(dir.save()), BaseSave().bytes());
        EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
    }
}

TEST(CliFixChecksums, RewritesOnlyTheFilesWhoseChecksumsAreWrong)
{
    SaveDir dir;
    SaveImage wrong = BaseSave();
    wrong.setU8(At(2, 2729), 0x12); // slot 2 is not in use: its sum counts all the same
    wrong.setU8(At(3, 100), 0x34);  // slot 3's sum no longer fits its bytes
    WriteSave(dir.path("wrong.srm"), wrong);
    WriteSave(dir.path("short.srm"), SaveImage(8191));
    // An old time stamp shows whether a file was rewritten.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(dir.save(), old);

    const auto run = RunTool(dir.root(), {"fix-checksums", dir.save(), dir.path("short.srm"), dir.path("wrong.srm"),
                                          "--backup"});
    EXPECT_EQ(run.status, 3) << "one file was no save";
    EXPECT_EQ(run.out, dir.save() + ": checksums are right\n" + dir.path("wrong.srm")
                           + ": fixed the checksum of slot 2, 3 (backup " + dir.path("wrong.srm") + ".bak1)\n");
    EXPECT_NE(run.err.find("short.srm: "), std::string::npos) << run.err;

    EXPECT_EQ(std::filesystem::last_write_time(dir.save()), old);
    EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
    EXPECT_EQ(ReadBytes(dir.path("wrong.srm.bak1")), wrong.bytes());
    SaveImage fixed = wrong;
    UpdateSlotChecksums(fixed);
    const auto after = ReadBytes(dir.path("wrong.srm"));
    EXPECT_EQ(after, fixed.bytes());
    for (const std::size_t offset : Differences(wrong.bytes(), after))
        EXPECT_TRUE(offset == At(2, 2729) || offset == At(2, 2730) || offset == At(3, 2729) || offset == At(3, 2730))
            << offset;
}

} // namespace
} // namespace valgard::test
