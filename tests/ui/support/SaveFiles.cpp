/*
 * Builds fixture save images through MakeSave, turns them into raw bytes, and writes or reads them
 * as files for the window tests.
 */
#include "support/SaveFiles.h"

#include "tests/model/SaveFixture.h"

#include <QFile>

namespace valgard::test {

SaveImage SaveFiles::image(std::initializer_list<int> slotsInUse) { return MakeSave(slotsInUse); }

QByteArray SaveFiles::bytes(const SaveImage& image)
{
    // Copies exactly image.size() bytes from the image's buffer.
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), static_cast<qsizetype>(image.size()));
}

bool SaveFiles::write(const QString& path, const SaveImage& image)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = bytes(image);
    // False on a short write or a failed flush.
    return file.write(data) == data.size() && file.flush();
}

bool SaveFiles::write(const QString& path, std::initializer_list<int> slotsInUse)
{
    return write(path, image(slotsInUse));
}

QByteArray SaveFiles::read(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which cannot be told apart from an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace valgard::test
