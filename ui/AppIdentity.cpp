#include "ui/AppIdentity.h"

#include "ui/AppIconPixels.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace valgard {

QIcon AppIdentity::icon()
{
    // The renderings are compiled in as pixels: decoding PNG here, with the
    // search for image plugins it starts, cost some 4 M instructions a start.
    QIcon result;
    for (const IconPixels& rendering : AppIconRenderings()) {
        const QImage image(reinterpret_cast<const uchar*>(rendering.argb), rendering.side, rendering.side,
                           QImage::Format_ARGB32_Premultiplied);
        result.addPixmap(QPixmap::fromImage(image));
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
