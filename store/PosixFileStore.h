#pragma once

#include "model/FileStore.h"

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace valgard {

// Files on disk, in plain POSIX. Reads check the kind and size of a file
// before opening it and never wait on a pipe. A save is one transaction
// under an advisory lock on the save (flock, taken by the editor and the
// command-line tool alike): compare the file with what was read, write the
// new image to a temporary file with the old one's owner, mode and extended
// attributes (its ACL), copy the old one to a backup, compare again, then
// exchange the new one with it. A linked or foreign-owned file, or one whose
// attributes cannot be copied, is overwritten in place at the end instead.
// A file its owner may not write is never written. An export is written to
// a new file renamed over the target.
class PosixFileStore : public FileStore {
public:
    ReadResult read(const std::string& path, std::size_t maxSize) override;
    ReadResult readStream(const std::string& path, std::size_t maxSize) override;
    SaveResult save(const std::string& path, const SaveRequest& request) override;
    Result writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes) override;

    // How long a save waits for another program's save of the same file.
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // Test seam: called with the open file before every write of a save's
    // new image (Save), a backup or an export; returning false makes that
    // write fail as a full disk would.
    enum class Written { Save, Backup, Export };
    using WriteHook = std::function<bool(Written what, int fd)>;
    void setWriteHook(WriteHook hook) { hook_ = std::move(hook); }

    // The names of the temporary files a save of `path` uses: the new image
    // beside the file, the backup's copy beside the backups. A file of that
    // name is left only by a save that was killed; the next save removes it.
    static std::string temporaryName(const std::string& path, const char* purpose);

private:
    SaveResult create(const std::string& path, std::span<const std::uint8_t> bytes);
    int writeAll(Written what, int fd, std::span<const std::uint8_t> bytes, off_t at);

    WriteHook hook_;
    std::chrono::milliseconds lockWait_{10000};
};

} // namespace valgard
