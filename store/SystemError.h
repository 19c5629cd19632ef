#pragma once

#include <string>

namespace valgard {

// The language of the reasons the store gives. The default is Japanese;
// the editor and the command-line tool switch once at start when they
// speak English.
enum class ReasonLanguage { Japanese, English };
void SetReasonLanguage(ReasonLanguage language);

// One of the store's own reasons in the current language.
std::string ReasonText(const char* japanese, const char* english);

// A failed system call's reason for a message. In Japanese: a Japanese text
// for the common cases a user can act on (no permission, disk full,
// read-only file system, missing, name too long), then the system's own text
// in brackets. In English: the system's text alone.
std::string DescribeSystemError(int error);

} // namespace valgard
