#pragma once

#include "cli/ExitCode.h"

#include <stdexcept>
#include <string>

namespace valgard {

// A failure that ends the command: the message for standard error and the
// exit status it stands for.
class CliError : public std::runtime_error {
public:
    CliError(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}

    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

} // namespace valgard
