#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace valgard {

// The file operations the save sequences need. The editor and the
// command-line tool use the QtCore implementation; tests use fakes that fail
// on demand. Paths are UTF-8.
class FileStore {
public:
    virtual ~FileStore() = default;

    struct ReadResult {
        enum class Status { Ok, Missing, TooLarge, Failed };
        Status status = Status::Failed;
        std::vector<std::uint8_t> bytes;
        std::string error; // the system's reason when Failed
    };

    struct Result {
        bool ok = false;
        std::string error;  // the system's reason when !ok
        std::string path;   // the backup's name, for makeBackup
    };

    virtual bool exists(const std::string& path) = 0;
    // Reads the whole file, refusing (TooLarge) anything above maxSize bytes
    // before reading it.
    virtual ReadResult read(const std::string& path, std::size_t maxSize) = 0;
    // Replaces the file atomically: on failure the old file stays whole.
    virtual Result writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Copies the file as it is on disk to path + ".bak" + n for the first n
    // whose name is free; never replaces an existing file.
    virtual Result makeBackup(const std::string& path) = 0;
};

} // namespace valgard
