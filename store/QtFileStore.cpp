#include "QtFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace valgard {

namespace {

QString qpath(const std::string& path) { return QString::fromStdString(path); }

// After a rename the directory entry itself must reach the disk, or a crash
// can bring back the old name.
void syncFolder(const QString& file)
{
#ifdef Q_OS_UNIX
    const QByteArray dir = QFile::encodeName(QFileInfo(file).absolutePath());
    int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(file);
#endif
}

std::string notAPlainFile(const QString& name)
{
    return QStringLiteral("%1: 通常のファイルではありません").arg(name).toStdString();
}

} // namespace

bool QtFileStore::exists(const std::string& path)
{
    return !path.empty() && QFileInfo::exists(qpath(path));
}

FileStore::ReadResult QtFileStore::read(const std::string& path, std::size_t maxSize)
{
    ReadResult result;
    const QString name = qpath(path);
    QFileInfo info(name);
    if (path.empty() || !info.exists()) {
        result.status = ReadResult::Status::Missing;
        return result;
    }
    if (info.isDir()) {
        result.status = ReadResult::Status::Failed;
        result.error = QStringLiteral("%1: フォルダです").arg(name).toStdString();
        return result;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadResult::Status::Failed;
        result.error = file.errorString().toStdString();
        return result;
    }
    // A device or a pipe reports size 0; read at most one byte past the cap
    // so that nothing unbounded is ever held in memory.
    if (!file.isSequential() && static_cast<std::size_t>(file.size()) > maxSize) {
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
    const QByteArray data = file.read(static_cast<qint64>(maxSize) + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadResult::Status::Failed;
        result.error = file.errorString().toStdString();
        return result;
    }
    if (static_cast<std::size_t>(data.size()) > maxSize) {
        result.status = ReadResult::Status::TooLarge;
        return result;
    }
    result.status = ReadResult::Status::Ok;
    result.bytes.assign(data.begin(), data.end());
    return result;
}

bool QtFileStore::writeAll(QIODevice& device, const char* data, qint64 size)
{
    if (hook_ && !hook_(device))
        return false;
    return device.write(data, size) == size;
}

FileStore::Result QtFileStore::writeAtomic(const std::string& path, std::span<const std::uint8_t> bytes)
{
    Result result;
    const QString name = qpath(path);
    // The save is renamed over the target: never do that to a device, a
    // folder or anything else that is not a plain file.
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        result.error = notAPlainFile(name);
        return result;
    }
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString().toStdString();
        return result;
    }
    if (!writeAll(file, reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))) {
        result.error = file.errorString().isEmpty() || file.error() == QFileDevice::NoError
                           ? std::string("write failed")
                           : file.errorString().toStdString();
        file.cancelWriting();
        return result;
    }
    // commit() renames the temporary file even when its own last flush fails
    // (a full disk), which would leave an empty or cut file under the save's
    // name: flush here and give up on any error, so only whole files get renamed.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        result.error = file.errorString().toStdString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString().toStdString();
        return result;
    }
    syncFolder(name);
    result.ok = true;
    return result;
}

FileStore::Result QtFileStore::makeBackup(const std::string& path)
{
    Result result;
    const QString source = qpath(path);
    // Only a plain file is copied: a device can be endless, and a pipe waits
    // for a writer.
    if (!QFileInfo(source).isFile()) {
        result.error = notAPlainFile(source);
        return result;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = in.errorString().toStdString();
        return result;
    }
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        result.error = in.errorString().toStdString();
        return result;
    }
    for (int n = 1; n < 1000000; ++n) {
        const QString name = source + QStringLiteral(".bak") + QString::number(n);
        if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
            continue;
        QFile out(name);
        // NewOnly fails instead of replacing a name that appeared meanwhile.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(name))
                continue; // lost a race for this name: try the next
            result.error = out.errorString().toStdString();
            return result;
        }
        if (!writeAll(out, data.constData(), data.size()) || !out.flush()) {
            result.error = out.errorString().toStdString();
            out.close();
            out.remove();
            return result;
        }
#ifdef Q_OS_UNIX
        ::fsync(out.handle());
#endif
        out.close();
        if (out.error() != QFileDevice::NoError) {
            result.error = out.errorString().toStdString();
            out.remove();
            return result;
        }
        result.ok = true;
        result.path = name.toStdString();
        return result;
    }
    result.error = "no free backup name";
    return result;
}

} // namespace valgard
