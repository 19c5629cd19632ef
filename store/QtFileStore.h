#pragma once

#include "model/FileStore.h"

#include <QtGlobal>

#include <functional>

class QIODevice;

namespace valgard {

// Files on disk through QtCore: QFile to read (size checked first),
// QSaveFile to replace atomically, QIODevice::NewOnly for backups.
class QtFileStore : public FileStore {
public:
    bool exists(const std::string& path) override;
    ReadResult read(const std::string& path, std::size_t maxSize) override;
    Result writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes) override;
    Result makeBackup(const std::string& path) override;

    // Test seam: called with the open device before every write of the save
    // or a backup; returning false makes that write fail as a full disk would.
    using WriteHook = std::function<bool(QIODevice&)>;
    void setWriteHook(WriteHook hook) { hook_ = std::move(hook); }

private:
    bool writeAll(QIODevice& device, const char* data, qint64 size);

    WriteHook hook_;
};

} // namespace valgard
