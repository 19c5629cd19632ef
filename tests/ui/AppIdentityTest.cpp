// The editor's identity on the desktop: the icon compiled into the program
// and the desktop file name that ties its windows to the installed entry.
#include <QTest>

#include "ui/AppIdentity.h"

#include <QApplication>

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
        QVERIFY(!icon.pixmap(32, 32).isNull());
    }
};

QTEST_MAIN(AppIdentityTest)
#include "AppIdentityTest.moc"
