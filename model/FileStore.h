#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace valgard {

// The file operations the save sequences need. The editor and the
// command-line tool use the POSIX implementation; tests use fakes that fail
// on demand. Paths are byte strings (UTF-8 where they come from the editor).
// Error texts give the reason only, never the path of the file asked for:
// the caller names it once. A path other than that one (a backup's name, the
// folder) is named in the text.
class FileStore {
public:
    virtual ~FileStore() = default;

    struct ReadResult {
        enum class Status { Ok, Missing, TooLarge, Failed };
        Status status = Status::Failed;
        std::vector<std::uint8_t> bytes;
        std::string error; // the reason when Failed
    };

    struct Result {
        bool ok = false;
        std::string error; // the reason when !ok
    };

    struct SaveRequest {
        std::span<const std::uint8_t> bytes;
        // The file as last read or written. When set, the save writes
        // nothing unless the file on disk still holds exactly these bytes;
        // when null, whatever is on disk is replaced (the user said so).
        const std::vector<std::uint8_t>* expected = nullptr;
        // Copy the file on disk to the first free FILE.bakN first.
        bool backup = false;
    };

    struct SaveResult {
        enum class Status { Saved, Changed, Deleted, BackupFailed, WriteFailed };
        Status status = Status::WriteFailed;
        std::string error;      // the reason for BackupFailed and WriteFailed
        std::string backupPath; // the backup made, if any
        bool inPlace = false;   // the file was overwritten in place, not replaced
    };

    // Reads a save: only a plain file, never waiting on a pipe or device;
    // refuses (TooLarge) anything above maxSize bytes before reading it.
    virtual ReadResult read(const std::string& path, std::size_t maxSize) = 0;
    // Reads an input document: a named pipe is fine here (it may block until
    // a writer comes); still at most maxSize bytes.
    virtual ReadResult readStream(const std::string& path, std::size_t maxSize) = 0;
    // Saves over an existing save (or creates it when expected is null).
    // Never leaves a half-written file under the save's name or a backup's.
    virtual SaveResult save(const std::string& path, const SaveRequest& request) = 0;
    // Writes a new or replaces an existing plain file atomically (an export).
    virtual Result writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
};

} // namespace valgard
