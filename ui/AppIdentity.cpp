#include "ui/AppIdentity.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace valgard {

QIcon AppIdentity::icon()
{
    // Each rendering sits in a folder named after its size. A window icon is
    // drawn at 64 pixels at the most; QIcon decodes every file it is given,
    // and the 128 and 256 pixel renderings (for the launcher, which has the
    // installed copies) would be nine tenths of that work at every start.
    constexpr int kLargestWindowIcon = 64;
    QIcon result;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).dir().dirName().toInt() <= kLargestWindowIcon)
            result.addFile(path);
    }
    return result;
}

void AppIdentity::install()
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(icon());
}

} // namespace valgard
