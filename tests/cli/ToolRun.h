#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace valgard::test {

// The locale variables a run sees: LANG=C unless a test says otherwise, so
// the tool speaks English whatever the machine's language.
using Environment = std::vector<std::pair<std::string, std::string>>;
inline Environment& ToolEnvironment()
{
    static Environment environment = {{"LANG", "C"}};
    return environment;
}

// In a child about to start the tool: its locale variables as set above.
inline void UseToolEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        unsetenv(name);
    for (const auto& [name, value] : ToolEnvironment())
        setenv(name.c_str(), value.c_str(), 1);
}

// Runs under other locale variables for as long as it lives.
class ScopedToolEnvironment {
public:
    explicit ScopedToolEnvironment(Environment environment) : saved_(std::move(ToolEnvironment()))
    {
        ToolEnvironment() = std::move(environment);
    }
    ~ScopedToolEnvironment() { ToolEnvironment() = std::move(saved_); }

private:
    Environment saved_;
};

// One run of the real valgard-srm executable.
struct ToolResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A started run: standard input, output and error are files in `dir`
// (standard output another file when `out` names one). `program` is the
// executable, the built one unless a test placed a copy elsewhere.
class ToolProcess {
public:
    ToolProcess(const std::string& dir, const std::vector<std::string>& args, const std::string& input = {},
                const std::string& out = {}, const std::string& program = VALGARD_SRM)
        : outPath_(out.empty() ? dir + "/.out" : out), errPath_(dir + "/.err"), program_(program)
    {
        const std::string inPath = dir + "/.in";
        std::ofstream(inPath, std::ios::binary) << input;
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open(inPath.c_str(), O_RDONLY);
            const bool device = outPath_.rfind("/dev/", 0) == 0;
            const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | (device ? 0 : O_TRUNC), 0600);
            const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0)
                _exit(126);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            UseToolEnvironment();
            std::vector<char*> argv;
            std::string program = program_;
            argv.push_back(program.data());
            std::vector<std::string> copy = args;
            for (auto& a : copy)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }

    // Ends the run at once, as a crash or a power cut would.
    void kill() const
    {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
    }

    ToolResult wait()
    {
        ToolResult r;
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
            r.status = WEXITSTATUS(status);
        pid_ = -1;
        if (outPath_.rfind("/dev/", 0) != 0)
            r.out = Slurp(outPath_);
        r.err = Slurp(errPath_);
        return r;
    }

    ~ToolProcess()
    {
        if (pid_ > 0)
            wait();
    }

private:
    pid_t pid_ = -1;
    std::string outPath_;
    std::string errPath_;
    std::string program_;
};

inline ToolResult RunTool(const std::string& dir, const std::vector<std::string>& args, const std::string& input = {})
{
    return ToolProcess(dir, args, input).wait();
}

} // namespace valgard::test
