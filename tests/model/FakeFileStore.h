/*
 * Implements FileStore in memory, backed by a path-to-bytes map, so tests of the save sequences
 * can run without a disk and can make reads, writes or backups fail on demand. Reads report a
 * missing file, a failure, a file that is too large, or the bytes. save runs a fixed order of
 * checks: an optional compare with the expected bytes, then the write check, then an optional
 * backup to the first free numbered name, then the replace. Tests set the public flags before a
 * call and then inspect files and writes afterwards.
 */
#pragma once

#include "model/FileStore.h"

#include <map>
#include <string>
#include <vector>

namespace valgard::test {

// An in-memory disk for the save sequences, with failures on demand.
class FakeFileStore : public FileStore {
public:
    // The whole simulated disk; backups are stored here under their own names too.
    std::map<std::string, std::vector<std::uint8_t>> files;
    bool failWrites = false;
    bool failBackups = false;
    bool failReads = false;
    // Counts only successful replaces, by save or writeAtomic.
    int writes = 0;

    bool exists(const std::string& path) const { return files.count(path) != 0; }

    ReadResult read(const std::string& path, std::size_t maxSize) override
    {
        ReadResult r;
        auto it = files.find(path);
        // A missing file is reported as Missing even when failReads is set.
        if (it == files.end()) {
            r.status = ReadResult::Status::Missing;
        } else if (failReads) {
            r.status = ReadResult::Status::Failed;
            r.error = "Permission denied";
        } else if (it->second.size() > maxSize) {
            r.status = ReadResult::Status::TooLarge;
        } else {
            r.status = ReadResult::Status::Ok;
            r.bytes = it->second;
        }
        return r;
    }

    // Streaming reads behave exactly like read, limits and failures included.
    ReadResult readStream(const std::string& path, std::size_t maxSize) override { return read(path, maxSize); }

    // The real store's order: compare, new image, backup, replace.
    SaveResult save(const std::string& path, const SaveRequest& request) override
    {
        SaveResult r;
        const auto it = files.find(path);
        // The compare runs only when the request carries expected bytes; without them, a missing
        // file is simply created.
        if (request.expected) {
            if (it == files.end()) {
                r.status = SaveResult::Status::Deleted;
                return r;
            }
            // A failed read sets only the error text and keeps the result's default status.
            if (failReads) {
                r.error = "Permission denied";
                return r;
            }
            if (it->second != *request.expected) {
                r.status = SaveResult::Status::Changed;
                return r;
            }
        }
        // The write failure is checked before the backup, so a failed write leaves no backup
        // behind.
        if (failWrites) {
            r.error = "No space left on device";
            return r;
        }
        // There is nothing to back up when the file does not exist yet.
        if (request.backup && it != files.end()) {
            if (failBackups) {
                r.status = SaveResult::Status::BackupFailed;
                r.error = "Read-only file system";
                return r;
            }
            // Takes the first name from .bak1 upward that is not in use, so earlier backups are
            // never overwritten.
            for (int n = 1;; ++n) {
                const std::string name = path + ".bak" + std::to_string(n);
                if (!exists(name)) {
                    files[name] = it->second;
                    r.backupPath = name;
                    break;
                }
            }
        }
        files[path].assign(request.bytes.begin(), request.bytes.end());
        ++writes;
        r.status = SaveResult::Status::Saved;
        return r;
    }

    // Only failWrites affects this call; there is no compare or backup, and the file is created if
    // it is missing.
    Result writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        Result r;
        if (failWrites) {
            r.error = "No space left on device";
            return r;
        }
        files[path].assign(bytes.begin(), bytes.end());
        ++writes;
        r.ok = true;
        return r;
    }
};

} // namespace valgard::test
