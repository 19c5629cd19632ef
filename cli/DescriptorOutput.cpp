/*
 * Implements the buffered descriptor stream and the end-of-run check that turns a failed
 * standard-output write into a message and an exit status. Both overflow and sync go through
 * drain, which writes out the buffer and keeps the first errno. FinishOutput flushes the stream
 * and then reads that record.
 */
#include "cli/DescriptorOutput.h"

#include "cli/CliLanguage.h"

#include "cli/ExitCode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace valgard {

bool DescriptorOutput::drain()
{
    const char* at = pbase();
    // The loop retries partial writes and EINTR. Once an error is recorded, later drains write
    // nothing and only empty the buffer.
    while (at < pptr() && error_ == 0) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error_ = n < 0 ? errno : EIO;
        else
            at += n;
    }
    // What could not go out is dropped: the error stands for it.
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
    // Returning eof makes the ostream set badbit, which FinishOutput also checks.
    if (!drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

int FinishOutput(std::ostream& out, const DescriptorOutput& buffer, std::ostream& err, int status,
                 const std::vector<std::string>& written)
{
    out.flush();
    // Success needs both no recorded errno and a good stream state, so a failed stream with no
    // errno is reported with EIO.
    if (buffer.error() == 0 && out)
        return status;
    err << "valgard-srm: "
        << Say("standard output: {}; the output is incomplete", {std::strerror(buffer.error() ? buffer.error() : EIO)});
    if (written.empty()) {
        err << "\n";
        return std::max(status, static_cast<int>(ExitCode::File));
    }
    for (std::size_t i = 0; i < written.size(); ++i)
        err << (i == 0 ? Say(", but these files were written: ") : ", ") << written[i];
    err << "\n";
    // A run that succeeded but saved files gives Unreported, so it is not repeated; a failed run
    // keeps the higher of its status and File.
    return status == 0 ? static_cast<int>(ExitCode::Unreported) : std::max(status, static_cast<int>(ExitCode::File));
}

} // namespace valgard
