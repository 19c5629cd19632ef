#pragma once

#include "model/SaveImage.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace valgard::test {

// Save files for window tests: an 8,192-byte image filled with a pattern,
// the given slots (0..2) marked in use and every checksum right.
class SaveFiles {
public:
    static SaveImage image(std::initializer_list<int> slotsInUse);
    // False when the file could not be written.
    static bool write(const QString& path, const SaveImage& image);
    static bool write(const QString& path, std::initializer_list<int> slotsInUse);
    static QByteArray read(const QString& path);
    static QByteArray bytes(const SaveImage& image);
};

} // namespace valgard::test
