#pragma once

namespace valgard {

// The tool's exit statuses. A failing run has written nothing: every change
// is made on an image in memory and saved once. The one exception is
// Unreported: the save was made, only its report did not get out.
enum class ExitCode {
    Done = 0,
    Reported = 1, // the check found something, a checksum is wrong, or the saves differ
    Usage = 2,    // bad arguments or a value out of range
    File = 3,     // a file that cannot be read, is no save, or cannot be written
    Refused = 4,  // the model refused an operation (unit full, empty cell, ...)
    Unreported = 5, // written, but the report on standard output is incomplete
};

} // namespace valgard
