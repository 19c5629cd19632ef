// What the tool reports and writes when the outcome is not a plain success:
// output that cannot be written, edits that change nothing, the slot an
// import goes to, and messages that name the file and the reason.
#include "CliFixture.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <chrono>
#include <filesystem>

namespace valgard::test {
namespace {

TEST(CliOutcome, OutputThatCannotBeWrittenIsStatus3)
{
    // /dev/full refuses every write with ENOSPC, which gives the "No space left on device" message
    // the test looks for.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    SaveDir dir;
    // These commands write only to standard output; they include a dry run and both help screens.
    // A failed write there must end with status 3 and name standard output.
    const std::vector<std::vector<std::string>> commands = {
        {"info", dir.save()},
        {"dump", dir.save()},
        {"export", dir.save()},
        {"edit", dir.save(), "funds=1", "--dry-run"},
        {"--help"},
        {"edit", "--help"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        // The fourth argument names the file given to the tool as its standard output.
        const auto run = ToolProcess(dir.root(), args, {}, "/dev/full").wait();
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find("standard output: No space left on device"), std::string::npos) << run.err;
    }
    // None of these commands touched the save: its bytes are still the base save's.
    EXPECT_EQ(ReadBytes(dir.save()), BaseSave().bytes());
}

// Runs the tool with its standard output on a pipe whose reader has gone.
ToolResult RunIntoClosedPipe(const SaveDir& dir, const std::vector<std::string>& args)
{
    // The read end is closed before the fork, so no process can read the pipe. The tool's first
    // write then raises SIGPIPE, or fails with EPIPE where that signal is ignored.
    int pipe[2];
    // If the pipe cannot be made, a default ToolResult comes back, and the caller's status check
    // then fails.
    if (::pipe(pipe) != 0)
        return {};
    ::close(pipe[0]);
    // The child's standard error goes to this file inside the save's folder; it is read back once
    // the child has ended.
    const std::string errPath = dir.path(".err");
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(pipe[1], 1);
        ::dup2(err, 2);
        // As a shell started from a terminal leaves it: SIGPIPE kills.
        ::signal(SIGPIPE, SIG_DFL);
        // execv takes non-const char pointers, so the arguments are copied into strings that stay
        // alive until execv replaces the process.
        std::vector<std::string> copy = args;
        // The tool's path doubles as argv[0].
        std::vector<char*> argv{const_cast<char*>(VALGARD_SRM)};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        UseToolEnvironment();
        ::execv(VALGARD_SRM, argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolResult r;
    // A child killed by a signal is reported as 128 plus the signal number, as shells report it.
    // For example, SIGPIPE (13) gives 141.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = Slurp(errPath);
    return r;
}

TEST(CliOutcome, ASaveWhoseReportCannotGetOutSaysItWasWrittenWithStatus5)
{
    // The file is saved; only the line that says so is lost. A script that
    // retried on failure would apply the edit twice (a swap undoes itself).
    struct Case {
        const char* name;
        std::vector<std::string> args; // after the save's name
        bool closedPipe;
    };
    // For the import case, in.json is written with this text and replaces the "IN" placeholder.
    const std::string json = "{\"funds\": 1234}";
    // The empty second argument stands for the save and is filled in per case, because each case
    // gets a fresh SaveDir.
    const Case cases[] = {
        {"edit to a full disk", {"edit", "", "funds=1234"}, false},
        {"edit to a closed pipe", {"edit", "", "funds=1234", "--backup"}, true},
        {"import to a full disk", {"import", "", "IN"}, false},
        {"fix-checksums to a closed pipe", {"fix-checksums", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Full-disk cases are skipped where /dev/full is missing; closed-pipe cases always run.
        if (!c.closedPipe && !std::filesystem::exists("/dev/full"))
            continue;
        SaveImage image = BaseSave();
        // fix-checksums writes only when some checksum is wrong, so the stored byte is bumped by
        // one. The cast wraps 255 to 0, which still differs from the original.
        if (c.args[0] == "fix-checksums")
            image.setU8(At(1, r::kChecksum), static_cast<std::uint8_t>(image.u8(At(1, r::kChecksum)) + 1));
        SaveDir dir(image);
        auto args = c.args;
        args[1] = dir.save();
        if (args.back() == "IN") {
            std::ofstream(dir.path("in.json")) << json;
            args.back() = dir.path("in.json");
        }
        const auto run = c.closedPipe ? RunIntoClosedPipe(dir, args) : ToolProcess(dir.root(), args, {}, "/dev/full").wait();
        // Status 5 means the files were written but the report about them was lost, which is
        // distinct from a failure with nothing written.
        EXPECT_EQ(run.status, 5) << run.err;
        EXPECT_NE(run.err.find("the output is incomplete, but these files were written: " + dir.save()),
                  std::string::npos)
            << run.err;
        // The file is compared with this case's own starting image, so any difference proves the
        // tool wrote it.
        EXPECT_NE(ReadBytes(dir.save()), image.bytes()) << "the file was saved";
    }
    // Nothing saved: a lost report is a failure as before.
    SaveDir dir;
    // A dry run writes no file, so losing its report is a plain failure with status 3, and the
    // save keeps its base bytes.
    const auto dryRun = RunIntoClosedPipe(dir, {"edit", dir.save(), "funds=1", "--dry-run"});
    EXPECT_EQ(dryRun.status, 3) << dryRun.err;
    EXPECT_EQ(ReadBytes(dir.save()), BaseSave().bytes());
}

TEST(CliOutcome, AnEditThatChangesNothingWritesNothing)
{
    SaveDir dir;
    // The modification time is set a day back, so any rewrite of the save during the test, even
    // with identical bytes, would leave a newer time.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(dir.save(), old);
    // The values the slot already holds.
    for (const std::string op : {"funds=5000", "days=120"}) {
        SCOPED_TRACE(op);
        const auto run = RunTool(dir.root(), {"edit", dir.save(), op, "--backup"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, dir.save() + ": no change; nothing written\n");
    }
    // Both no-op edits left the time as it was and made no backup, even though --backup was given.
    EXPECT_EQ(std::filesystem::last_write_time(dir.save()), old);
    EXPECT_FALSE(std::filesystem::exists(dir.save() + ".bak1"));
    // A real change is written, with its backup.
    const auto changed = RunTool(dir.root(), {"edit", dir.save(), "funds=5001", "--backup"});
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_TRUE(std::filesystem::exists(dir.save() + ".bak1"));
}

TEST(CliOutcome, ImportGoesToTheSlotTheDocumentNames)
{
    // The source save is the base save with slot 3's funds set to 7777 and its checksums
    // recomputed. The lambda is called at once, so slot3 holds the finished image.
    const auto slot3 = [] {
        SaveImage image = BaseSave();
        image.setU32(At(3, r::kFunds), 7777);
        UpdateSlotChecksums(image);
        return image;
    }();
    struct Case {
        const char* name;
        std::string edit; // applied to the exported text of slot 3
        std::vector<std::string> options;
        int status;
        const char* said;
        int changedSlot; // 0: none
    };
    const Case cases[] = {
        {"back to its own slot", "", {}, 0, "imported slot 3", 3},
        {"into the slot asked for", "", {"--slot", "1"}, 0, "imported the document's slot 3 into slot 1", 1},
        {"a slot not in use, filled by the whole slot", "\"slot\": 2", {}, 0, "imported slot 2", 2},
        {"no such slot", "\"slot\": 99", {}, 2, "\"slot\" must be 1, 2 or 3", 0},
        {"not a number", "\"slot\": \"3\"", {}, 2, "\"slot\" must be 1, 2 or 3", 0},
        // Numbers beyond any int, checked before they are converted.
        {"far too large", "\"slot\": 1e10", {}, 2, "\"slot\" must be 1, 2 or 3", 0},
        {"far too small", "\"slot\": -1e300", {}, 2, "\"slot\" must be 1, 2 or 3", 0},
        {"not whole", "\"slot\": 2.5", {}, 2, "\"slot\" must be 1, 2 or 3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDir source(slot3);
        // Each case exports slot 3 from its own source folder and imports the text into a fresh
        // target folder, so no case sees another's result.
        const auto exported = RunTool(source.root(), {"export", source.save(), "--slot", "3"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        std::string json = exported.out;
        if (!c.edit.empty())
            json.replace(json.find("\"slot\": 3"), 9, c.edit);
        SaveDir target;
        std::ofstream(target.path("in.json")) << json;
        std::vector<std::string> args = {"import", target.save(), target.path("in.json")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto run = RunTool(target.root(), args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << run.out << run.err;
        // Only slots 1 and 3 are compared. The slot named by changedSlot must hold 7777, and the
        // other keeps its base value: 5000 for slot 1, 7000 for slot 3. For example, "into the
        // slot asked for" expects 7777 in slot 1 and 7000 in slot 3.
        const SaveImage after(ReadBytes(target.save()));
        for (int slot : {1, 3})
            EXPECT_EQ(after.u32(At(slot, r::kFunds)), slot == c.changedSlot ? 7777u : (slot == 1 ? 5000u : 7000u))
                << "slot " << slot;
    }
}

TEST(CliOutcome, MessagesNameThePathOnceAndTheReason)
{
    SaveDir dir;
    const std::string fifo = dir.path("pipe.srm");
    // A FIFO is no plain file; reading it as a save must be refused, not block.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A 300-character name exceeds the system's limit on one name, so opening it fails with
    // ENAMETOOLONG. Only the tail of the message is checked because the path is long.
    const std::string longName = dir.path(std::string(300, 'x') + ".srm");
    // This path goes through the save, which is a file, so the system answers ENOTDIR.
    const std::string underFile = dir.save() + "/inner.srm";
    // A save its owner made read-only: not written, root included.
    const std::string readOnly = dir.path("read-only.srm");
    WriteSave(readOnly, BaseSave());
    ::chmod(readOnly.c_str(), 0444);
    // Export targets that are no plain file or new name.
    const std::string loop = dir.path("loop.json");
    // A link to itself cannot be resolved, which gives ELOOP.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const std::string dangling = dir.path("dangling.json");
    // This link points into a folder that does not exist, so its target is missing.
    ASSERT_EQ(::symlink(dir.path("nowhere/x.json").c_str(), dangling.c_str()), 0);
    struct Case {
        std::vector<std::string> args;
        std::string said;
        int status;
    };
    const Case cases[] = {
        {{"info", dir.path("gone.srm")}, dir.path("gone.srm") + ": the file does not exist", 3},
        {{"edit", dangling, "funds=1"}, dangling + ": the file does not exist: the name is a symbolic link to nothing", 3},
        {{"dump", dangling}, dangling + ": the file does not exist: the name is a symbolic link to nothing", 3},
        {{"dump", fifo}, fifo + ": the file cannot be read: not a plain file\n", 3},
        {{"edit", fifo, "funds=1"}, fifo + ": the file cannot be read: not a plain file\n", 3},
        {{"info", longName}, ".srm: the file cannot be read: File name too long\n", 3},
        {{"info", underFile}, "inner.srm: the file cannot be read: Not a directory\n", 3},
        {{"export", dir.save(), "-o", ""}, "-o: the file name is empty", 2},
        {{"edit", readOnly, "funds=1"}, readOnly + ": ", 3},
        {{"edit", readOnly, "funds=1", "--force"}, "the file is read-only (its owner has no write permission)", 3},
        {{"export", dir.save(), "-o", loop}, loop + ": Too many levels of symbolic links\n", 3},
        {{"export", dir.save(), "-o", dangling}, dangling + ": a symbolic link to nothing (No such file", 3},
        {{"export", dir.save(), "-o", "/dev/null"}, "/dev/null: not a plain file\n", 3},
    };
    // Each expected text may appear anywhere in standard error, so the cases with a partial text
    // pass on any message that contains it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const auto run = RunTool(dir.root(), c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    // The refused runs left the read-only save unchanged and the links still links, and no export
    // created the missing folder.
    EXPECT_EQ(ReadBytes(readOnly), BaseSave().bytes());
    for (const auto& link : {loop, dangling})
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
    EXPECT_FALSE(std::filesystem::exists(dir.path("nowhere")));
    // A folder the user may not search names the reason, not a missing file.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the folder without search permission needs root to run as another user";
    const std::string closed = dir.path("closed");
    std::filesystem::create_directory(closed);
    WriteSave(closed + "/game.srm", BaseSave());
    ::chmod(dir.root().c_str(), 0755);
    ::chmod(closed.c_str(), 0700);
    const std::string errors = dir.path("errors.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        // The error file is opened before the ids change, while the process can still create it.
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(err, 2);
        // The group is dropped before the user, because after setuid the process could no longer
        // change its group. Exit 90 marks a failed switch, which then fails the status check.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(90);
        UseToolEnvironment();
        ::execl(VALGARD_SRM, VALGARD_SRM, "info", (closed + "/game.srm").c_str(), "--json", (char*)nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The file does exist, so the tool must report "Permission denied", not a missing file.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_NE(Slurp(errors).find("game.srm: the file cannot be read: Permission denied\n"),
              std::string::npos)
        << Slurp(errors);
}

} // namespace
} // namespace valgard::test
