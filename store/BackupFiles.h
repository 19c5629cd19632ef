#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace valgard {

// A numbered backup of a save: FILE.bakN beside FILE, as a save with the
// backup option leaves them.
struct BackupFile {
    std::string path;
    std::string name; // the file name without the folder
    unsigned long number = 0;
    std::time_t modified = 0;
    long modifiedNanoseconds = 0; // within the second, to order backups made in one
};

// The backups of the save at savePath, newest first: by the time they were
// written, not by number (a save takes the first free number, so after a
// backup was deleted the newest can have the lowest), then the highest
// number first. Only
// plain files named exactly FILE.bak followed by decimal digits count; a
// folder that cannot be read has none.
std::vector<BackupFile> ListBackups(const std::string& savePath);

} // namespace valgard
