// The editor's identity on the desktop: the icon compiled into the program
// and the desktop file name that ties its windows to the installed entry.
#include <QTest>

#include "ui/AppIdentity.h"

#include <QApplication>
#include <QImage>

class AppIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void iconAndDesktopEntryAreSet()
    {
        valgard::AppIdentity::install();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.valgard_editor.ValgardEditor"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("valgard-editor"));
        const QIcon icon = QApplication::windowIcon();
        // Every size a window draws is there, so none is scaled up.
        const QList<QSize> sizes = icon.availableSizes();
        for (int side : {16, 24, 32, 48, 64})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        // The compiled-in pixels are those of the installed renderings.
        const QString icons = qEnvironmentVariable("VALGARD_SOURCE_DIR") + QStringLiteral("/packaging/icons/");
        for (int side : {16, 24, 32, 48, 64}) {
            const QImage installed =
                QImage(icons + QStringLiteral("%1/%2.png").arg(side).arg(QGuiApplication::desktopFileName()))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(!installed.isNull(), qPrintable(QString::number(side)));
            const QImage shown = icon.pixmap(QSize(side, side)).toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(shown == installed, qPrintable(QString::number(side)));
        }
    }
};

QTEST_MAIN(AppIdentityTest)
#include "AppIdentityTest.moc"
