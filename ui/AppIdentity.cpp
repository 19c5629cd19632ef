#include "ui/AppIdentity.h"

#include <QApplication>
#include <QDirIterator>

namespace valgard {

QIcon AppIdentity::icon()
{
    QIcon result;
    QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        result.addFile(it.next());
    return result;
}

void AppIdentity::install()
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(icon());
}

} // namespace valgard
