#pragma once

#include <QString>

#include <string>

namespace valgard {

// What stands under a save's name when it is no plain file any more: a
// folder, a named pipe, a device, or a link to a file that has been
// deleted. Such a save cannot be written, so the editor says what it found
// instead of asking whether to overwrite a changed file. Empty for a plain
// file, and for a name with nothing under it (the editor's question about a
// deleted file serves there).
QString saveTargetProblem(const std::string& path);

// Whether two names lead to one file: the same name, or another name of it
// (a symbolic or a hard link), as the system finds it now. A name with
// nothing under it is the same file only as the same absolute path.
bool sameSaveFile(const QString& a, const QString& b);

} // namespace valgard
