#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace valgard {

// An output stream buffer over a file descriptor that keeps the first write
// error. Standard output may be a file on a full disk or a device that takes
// nothing; the tool must say so and fail instead of exiting 0.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorOutput() override { sync(); }
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first failed write, 0 when all went out.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    int fd_;
    int error_ = 0;
    char buffer_[8192];
};

// Flushes `out` and turns a failed write into status 3 with a message on
// `err`; otherwise returns status. When the run saved files (`written`),
// the message names them as written, and a run that had otherwise
// succeeded ends with status 5 instead: the files must not be written again.
int FinishOutput(std::ostream& out, const DescriptorOutput& buffer, std::ostream& err, int status,
                 const std::vector<std::string>& written = {});

} // namespace valgard
