#pragma once

#include <string>

namespace valgard {

// A failed system call's reason for a message: a Japanese text for the
// common cases a user can act on (no permission, disk full, read-only file
// system, missing, name too long), then the system's own text in brackets.
std::string DescribeSystemError(int error);

} // namespace valgard
