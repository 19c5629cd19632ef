// The first open of a save in a fresh process, as any program of the
// editor's makes it: everything the catalogues need at their first use is
// paid here. The save comes from an in-memory disk, so the number is the
// model's and the vocabulary's, not the file system's.
//
//   valgard_first_open           runs itself RUNS (21) times and prints the
//   valgard_first_open RUNS      median and the least CPU time of the open
//   valgard_first_open --once    one open: prints its CPU time in µs
#include "DemoSave.h"

#include "editor/SaveSession.h"
#include "tests/model/FakeFileStore.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace valgard;

namespace {

double CpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

int Once()
{
    const std::string path = "/saves/demo.srm";
    test::FakeFileStore disk;
    disk.files[path] = fuzz::DemoSave().bytes();
    SaveSession session(disk);

    const double start = CpuMicroseconds();
    const Outcome outcome = session.open(path);
    const double end = CpuMicroseconds();
    if (!outcome.ok() || session.characterForm().names()[0].empty()) {
        std::fprintf(stderr, "valgard_first_open: the demo save did not open\n");
        return 1;
    }
    std::printf("%.1f\n", end - start);
    return 0;
}

// One run of this program with --once; its number, or a negative one after
// saying what went wrong.
double Child(const char* self)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char once[] = "--once";
    char* argv[] = {const_cast<char*>(self), once, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0) {
        std::fprintf(stderr, "valgard_first_open: cannot start %s: %s\n", self, std::strerror(spawned));
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "valgard_first_open: a run ended with status %d\n", status);
        return -1;
    }
    return std::atof(text.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--once")
        return Once();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t = Child("/proc/self/exe");
        if (t < 0)
            return 1;
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    std::printf("first open in a fresh process, CPU time over %d runs: median %.1f µs, least %.1f µs\n", runs,
                times[times.size() / 2], times.front());
    return 0;
}
