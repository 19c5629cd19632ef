// The options of the main window through the settings file: read at start
// (with the auto-read), written when the window goes away.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "ui/MessageText.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/MainWindow.h"

#include <QFile>
#include <QSettings>

#include <memory>

using namespace valgard;
using namespace valgard::test;

// The windows are made by the tests themselves, on their own settings files.
class MainWindowSettingsTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // The settings file every window in these tests is built on; stored() reads the same path
    // back, so a check sees exactly what the window last wrote there.
    QString ini() const { return path("valgard-editor.ini"); }

    // Writes raw text, so a start case can hand the window malformed or foreign values; the file
    // closes when it leaves scope, before the caller builds a window on it.
    void writeIni(const QByteArray& text)
    {
        QFile file(ini());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A fresh QSettings per call reads the file as it is on disk now; keys sit under the Option
    // group and come back as strings, so a stored true reads "1".
    QString stored(const char* key) const
    {
        return QSettings(ini(), QSettings::IniFormat).value(QStringLiteral("Option/") + key).toString();
    }

    struct Checks {
        bool autoRead;
        bool backUp;
        bool dblClick;
    };
    // Maps "srm1" to autoRead, "N4" to backUp and "N5" to dblClick; the tests read these checked
    // states to see what the window took from the file.
    static Checks checks(MainWindow& w)
    {
        return {actionNamed(w, "srm1")->isChecked(), actionNamed(w, "N4")->isChecked(),
                actionNamed(w, "N5")->isChecked()};
    }

private slots:
    void initTestCase() { AppFont::install(); }

    // Runs before each test function and each data row, so no settings file carries over between
    // them.
    void init() { setUpFolder(); }
    void cleanup() { tearDown(); }

    // A first start on no file gives auto-read off, backup off and double-click on; triggering
    // each checkable action flips it, and the file opened becomes the one to auto-read.
    void optionsRoundTripAndTheFileIsReadAgain()
    {
        const QString file = path("a.srm");
        QVERIFY(SaveFiles::write(file, {1}));
        {
            // The window is destroyed at the end of this block, and that is when the options are
            // written for the checks below.
            MainWindow w(ini());
            QCOMPARE(checks(w).autoRead, false);
            QCOMPARE(checks(w).backUp, false);
            QCOMPARE(checks(w).dblClick, true);
            actionNamed(w, "srm1")->trigger();
            actionNamed(w, "N4")->trigger();
            actionNamed(w, "N5")->trigger();
            QVERIFY(!w.dblClickOption());
            w.openPath(file);
        }
        QCOMPARE(stored("Version"), QStringLiteral("v1.11"));
        QCOMPARE(stored("AutoRead"), QStringLiteral("1"));
        QCOMPARE(stored("AutoReadFile"), file);
        QCOMPARE(stored("BackUp"), QStringLiteral("1"));
        QCOMPARE(stored("DblClick"), QStringLiteral("0"));

        // With AutoRead on, building the window alone loads AutoReadFile, and does so without any
        // prompt.
        MainWindow again(ini());
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(checks(again).autoRead, true);
        QCOMPARE(checks(again).backUp, true);
        QCOMPARE(checks(again).dblClick, false);
        QVERIFY(again.session().loaded());
        QCOMPARE(QString::fromStdString(again.session().fileName()), file);
        QVERIFY(actionNamed(again, "N21")->isChecked());
    }

    // An empty warning in a row means no warning is expected at all.
    void startCases_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("autoRead");
        QTest::addColumn<bool>("backUp");
        QTest::addColumn<bool>("dblClick");
        QTest::addColumn<QString>("warning");
        const QString missing = QString::fromUtf8(msg::kLastFileMissing);
        // A version other than v1.11 drops every stored value: the built-in options apply and no
        // auto-read is tried, so there is no warning.
        QTest::newRow("other version: built-in options")
            << QByteArray("[Option]\nVersion=v1.10\nAutoRead=1\nAutoReadFile=/nowhere.srm\nBackUp=1\nDblClick=0\n")
            << false << false << true << QString();
        QTest::newRow("no version: read")
            << QByteArray("[Option]\nAutoRead=0\nBackUp=1\nDblClick=0\n") << false << true << false << QString();
        // "0x1" counts as on, while "abc" is no number and leaves double-click at its default, on.
        QTest::newRow("0x1 is on, no number is the default")
            << QByteArray("[Option]\nVersion=v1.11\nBackUp=0x1\nDblClick=abc\n") << false << true << true << QString();
        // Auto-read on with an empty name still warns, with the bare message and no name after it.
        QTest::newRow("auto-read of an empty name")
            << QByteArray("[Option]\nVersion=v1.11\nAutoRead=1\nAutoReadFile=\n") << true << false << true << missing;
        // For a named file the warning is the message, a newline, then the path.
        QTest::newRow("auto-read of a missing file")
            << QByteArray("[Option]\nAutoRead=1\nAutoReadFile=/nowhere/gone.srm\nBackUp=1\n") << true << true << true
            << missing + "\n/nowhere/gone.srm";
    }

    void startCases()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, autoRead);
        QFETCH(bool, backUp);
        QFETCH(bool, dblClick);
        QFETCH(QString, warning);
        writeIni(text);
        {
            MainWindow w(ini());
            QCOMPARE(checks(w).autoRead, autoRead);
            QCOMPARE(checks(w).backUp, backUp);
            QCOMPARE(checks(w).dblClick, dblClick);
            QCOMPARE(prompts().warnings(), warning.isEmpty() ? QStringList() : QStringList{warning});
            // No row loads a file: each auto-read target is empty or absent.
            QVERIFY(!w.session().loaded());
        }
        // Rewritten at exit in the current version, whatever was read.
        QCOMPARE(stored("Version"), QStringLiteral("v1.11"));
        // BackUp is written from the checked state, so "0x1" read in comes back as "1".
        QCOMPARE(stored("BackUp"), backUp ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Writing an empty list gives a file with no save data: the open warns, yet its path is still
    // stored as AutoReadFile.
    void pathWithoutSaveDataIsStillRemembered()
    {
        const QString empty = path("empty.srm");
        QVERIFY(SaveFiles::write(empty, {}));
        {
            MainWindow w(ini());
            w.openPath(empty);
            QCOMPARE(prompts().warnings(), QStringList{QString::fromUtf8(msg::kNoSaveData)});
        }
        QCOMPARE(stored("AutoReadFile"), empty);
    }

    // An open that fails keeps the loaded file, and that file, not the
    // name that failed, is the one the next start reads.
    void failedOpenRemembersTheFileStillLoaded()
    {
        const QString file = path("a.srm");
        QVERIFY(SaveFiles::write(file, {0}));
        const QString missing = path("gone.srm");
        {
            MainWindow w(ini());
            // Auto-read on, so the second start reads whatever name is stored.
            actionNamed(w, "srm1")->trigger();
            w.openPath(file);
            w.openPath(missing);
            QVERIFY(w.session().loaded());
            actionNamed(w, "Save1")->trigger();
        }
        QCOMPARE(stored("AutoReadFile"), file);
        // Cleared so that only prompts from the second start are checked.
        prompts().clear();
        MainWindow again(ini());
        QVERIFY(prompts().shown().isEmpty());
        QVERIFY(again.session().loaded());
    }

    void unwritableSettingsDoNotStopTheExit()
    {
        // A plain file named blocker stands where the settings folder would have to be, so the
        // settings path under it cannot be written.
        QFile blocker(path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto w = std::make_unique<MainWindow>(path("blocker/valgard-editor.ini"));
        QString error;
        // writeSettings reports the failure through its return value and an error text naming the
        // path; destroying the window afterwards shows no prompt.
        QVERIFY(!w->writeSettings(&error));
        QVERIFY(error.contains(QStringLiteral("blocker")));
        w.reset();
        QVERIFY(prompts().shown().isEmpty());
    }
};

QTEST_MAIN(MainWindowSettingsTest)
#include "MainWindowSettingsTest.moc"
