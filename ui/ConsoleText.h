#pragma once

#include <QString>

#include <cstdio>

namespace valgard {

// The editor's few words on standard output and error, in the system's
// encoding. Written with stdio: a program that includes the C++ streams
// sets up their locale at every start, which pages in a good part of the
// C++ library for messages that are rarely printed.
inline void PrintText(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// One line on standard error.
inline void PrintError(const QString& line) { PrintText(stderr, line + QLatin1Char('\n')); }

} // namespace valgard
