// The open file written by another program while the editor runs: a second
// process writes it plainly, by rename, by deleting and writing again, and
// in bursts; the editor shows the new values within a second, reloads once
// per burst, and with a typed value offers a bar instead of discarding it.
// Reload from the menu, the recent files and a backup taken back.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "model/Checksum.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/FileWatch.h"
#include "ui/MainWindow.h"
#include "ui/NumberField.h"
#include "ui/RestoreBackupDialog.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

using namespace valgard;
using namespace valgard::test;

namespace {

// r of the Lv of roster entry 0.
constexpr int kLv0 = 306;

SaveImage withLv(int lv)
{
    SaveImage image = SaveFiles::image({0, 1});
    image.setU8(SlotIndex(0), kLv0, static_cast<std::uint8_t>(lv));
    UpdateSlotChecksums(image);
    return image;
}

} // namespace

class FileWatchTest : public QObject, private MainWindowHarness {
    Q_OBJECT

    int reloads_ = 0;

    NumberField* lvField() { return child<NumberField>(w(), "ExEditChara1"); }
    QToolBar* bar() { return child<QToolBar>(w(), "FileChangedBar"); }
    QString save() const { return path(QStringLiteral("a.srm")); }

    void open(int lv)
    {
        openImage(withLv(lv));
        showWindow();
        reloads_ = 0;
        connect(w().statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
            if (text.startsWith(QStringLiteral("ファイルが更新されたため再読み込みしました")))
                ++reloads_;
        });
    }

    // A second process runs script in the folder; the images it copies
    // are written there first as lv<N>.img.
    void runWriter(const QString& script, std::initializer_list<int> lvs)
    {
        for (int lv : lvs)
            QVERIFY(SaveFiles::write(path(QStringLiteral("lv%1.img").arg(lv)), withLv(lv)));
        QProcess writer;
        writer.setWorkingDirectory(path(QString()));
        writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        QVERIFY(writer.waitForFinished(5000));
        QCOMPARE(writer.exitCode(), 0);
    }

private slots:
    void initTestCase() { AppFont::install(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void writesOfAnotherProgramAreShownWithinASecondOncePerBurst_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("plain write") << QStringLiteral("cat lv42.img > a.srm");
        QTest::newRow("write, then rename over") << QStringLiteral("cp lv42.img a.srm.tmp && mv a.srm.tmp a.srm");
        QTest::newRow("delete, then write") << QStringLiteral("rm a.srm && sleep 0.05 && cp lv42.img a.srm");
        QTest::newRow("burst within 100 ms")
            << QStringLiteral("cp lv40.img a.srm; sleep 0.02; cp lv41.img a.tmp; mv a.tmp a.srm; sleep 0.02; "
                              "chmod 600 a.srm; cat lv42.img > a.srm");
    }
    void writesOfAnotherProgramAreShownWithinASecondOncePerBurst()
    {
        QFETCH(QString, script);
        open(10);
        QCOMPARE(lvField()->value(), 10);
        runWriter(script, {40, 41, 42});
        QTRY_COMPARE_WITH_TIMEOUT(lvField()->value(), 42, 1000);
        // Let any further look happen before counting.
        QTest::qWait(2 * FileWatch::kSettleMs + 100);
        QCOMPARE(reloads_, 1);
        QVERIFY(!w().isWindowModified());
        QVERIFY(!w().session().modified());
        QVERIFY(bar()->isHidden());
        QVERIFY(w().statusBar()->currentMessage().contains(QStringLiteral("変更 1 項目")));
        QVERIFY(w().statusBar()->toolTip().contains(QStringLiteral("42")));
        // The reload is a step: undo shows what was there before.
        QVERIFY(w().session().undo());
        QCOMPARE(lvField()->value(), 10);
    }

    void ownSaveIsNoChangeOfAnotherProgram()
    {
        open(10);
        retype(lvField(), QStringLiteral("12"));
        w().save();
        QTest::qWait(2 * FileWatch::kSettleMs + 100);
        QCOMPARE(reloads_, 0);
        QVERIFY(bar()->isHidden());
        QCOMPARE(lvField()->value(), 12);
    }

    void typedValueGetsTheBarAndIgnoreKeepsIt()
    {
        open(10);
        retype(lvField(), QStringLiteral("77"));
        runWriter(QStringLiteral("cp lv42.img a.tmp && mv a.tmp a.srm"), {42});
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 1000);
        QCOMPARE(child<QLabel>(*bar(), "FileChangedText")->text(), QStringLiteral("ファイルが他のプログラムによって変更されました"));
        QCOMPARE(lvField()->value(), 77);
        QCOMPARE(reloads_, 0);

        click(child<QPushButton>(*bar(), "FileChangedIgnore"));
        QVERIFY(bar()->isHidden());
        QCOMPARE(lvField()->value(), 77);
        // The save still asks before it overwrites the other program's file.
        prompts().clear();
        w().save();
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(SaveFiles::read(save()), SaveFiles::bytes(withLv(42)));
        QCOMPARE(lvField()->value(), 77);
    }

    void reloadInTheBarShowsTheDiskAsOneStep()
    {
        open(10);
        retype(lvField(), QStringLiteral("77"));
        runWriter(QStringLiteral("cat lv42.img > a.srm"), {42});
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 1000);
        click(child<QPushButton>(*bar(), "FileChangedReload"));
        QVERIFY(bar()->isHidden());
        QCOMPARE(lvField()->value(), 42);
        QVERIFY(!w().session().modified());
        QVERIFY(w().session().undo());
        // The typed value comes back with one undo.
        QCOMPARE(lvField()->value(), 77);
    }

    void reloadInTheBarAsksWhenTheLengthChanged()
    {
        // A file of another length cannot be stepped back to: the bar asks
        // before the reload takes the unsaved edits for good.
        open(10);
        retype(lvField(), QStringLiteral("77"));
        QByteArray longer = SaveFiles::bytes(withLv(42));
        longer.append(8192, '\0');
        QFile file(path(QStringLiteral("long.img")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(longer);
        file.close();
        runWriter(QStringLiteral("cp long.img a.tmp && mv a.tmp a.srm"), {});
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 1000);
        prompts().clear();
        click(child<QPushButton>(*bar(), "FileChangedReload")); // answered "いいえ"
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(lvField()->value(), 77);
        QVERIFY(!bar()->isHidden());
        prompts().answerQuestion(true);
        click(child<QPushButton>(*bar(), "FileChangedReload"));
        QCOMPARE(lvField()->value(), 42);
        QVERIFY(bar()->isHidden());
    }

    void fileThatStaysNoSaveIsSaid()
    {
        // Another program leaves a file with no slot in use: said in the
        // bar once it stays so, with nothing to reload; the values stay.
        open(10);
        QVERIFY(SaveFiles::write(save(), SaveFiles::image({})));
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 3000);
        QVERIFY(child<QLabel>(*bar(), "FileChangedText")->text().contains(QStringLiteral("セーブデータとして読めなく")));
        QVERIFY(child<QPushButton>(*bar(), "FileChangedReload")->isHidden());
        QCOMPARE(lvField()->value(), 10);
        // A save written whole again is taken as any change is.
        QVERIFY(SaveFiles::write(save(), withLv(42)));
        QTRY_COMPARE_WITH_TIMEOUT(lvField()->value(), 42, 3000);
        QVERIFY(bar()->isHidden());
    }

    void reloadMessageIsNotCoveredByTheChecksumNotice()
    {
        // The file comes back with a wrong checksum in slot 2: the reload
        // message has the status bar to itself, the notice follows it.
        open(10);
        SaveImage bad = withLv(42);
        bad.setU8(SlotIndex(1), 2729, static_cast<std::uint8_t>(bad.u8(SlotIndex(1), 2729) + 1));
        QVERIFY(SaveFiles::write(save(), bad));
        QTRY_COMPARE_WITH_TIMEOUT(lvField()->value(), 42, 1000);
        auto* notice = child<QLabel>(w(), "ChecksumNotice");
        QTest::qWait(50); // the status bar lays its widgets out again
        QVERIFY(!w().statusBar()->currentMessage().isEmpty());
        QVERIFY(!notice->isVisible());
        w().statusBar()->clearMessage();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("スロット2のチェックサム不一致"));
    }

    void deletedFileIsSaidAndNothingIsWritten()
    {
        open(10);
        retype(lvField(), QStringLiteral("77"));
        QVERIFY(QFile::remove(save()));
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isHidden(), 1000);
        QVERIFY(child<QLabel>(*bar(), "FileChangedText")->text().contains(QStringLiteral("削除")));
        QVERIFY(child<QPushButton>(*bar(), "FileChangedReload")->isHidden());
        QVERIFY(!QFile::exists(save()));
        QCOMPARE(lvField()->value(), 77);
    }

    void reloadFromTheMenuAsksWhenUnsaved()
    {
        open(10);
        QAction* reload = actionNamed(w(), "Reload1");
        QVERIFY(reload);
        QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
        retype(lvField(), QStringLiteral("77"));
        QVERIFY(SaveFiles::write(save(), withLv(42)));
        prompts().clear();
        reload->trigger(); // answered "いいえ"
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(lvField()->value(), 77);
        prompts().answerQuestion(true);
        reload->trigger();
        QCOMPARE(lvField()->value(), 42);
        QVERIFY(!w().session().modified());
        // Asked for, the reload is not said to follow a change on disk.
        QCOMPARE(w().statusBar()->currentMessage(), QStringLiteral("再読み込みしました（変更 1 項目）"));
    }

    void recentFilesSurviveARestartAreCappedAndDropMissingOnes()
    {
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("s%1.srm").arg(i);
            QVERIFY(SaveFiles::write(path(name), {0}));
            w().openPath(path(name));
        }
        closeWindow();
        setWindow(std::make_unique<MainWindow>(path(QStringLiteral("settings.ini"))));
        const QStringList recent = w().recentFiles();
        QCOMPARE(recent.size(), 10);
        QCOMPARE(recent.first(), path(QStringLiteral("s11.srm")));
        QCOMPARE(recent.last(), path(QStringLiteral("s2.srm")));
        auto* menu = child<QMenu>(w(), "RecentFiles1");
        QCOMPARE(menu->actions().size(), 10);

        // Chosen: opened as "開く" does.
        actionNamed(w(), "RecentFile3")->trigger();
        QCOMPARE(QString::fromStdString(w().session().loadedPath()), path(QStringLiteral("s9.srm")));
        QCOMPARE(w().recentFiles().first(), path(QStringLiteral("s9.srm")));

        // Gone: said, and off the list.
        QVERIFY(QFile::remove(path(QStringLiteral("s5.srm"))));
        prompts().clear();
        const int at = static_cast<int>(w().recentFiles().indexOf(path(QStringLiteral("s5.srm"))));
        actionNamed(w(), qPrintable(QStringLiteral("RecentFile%1").arg(at + 1)))->trigger();
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(prompts().warnings().first().contains(path(QStringLiteral("s5.srm"))));
        QVERIFY(!w().recentFiles().contains(path(QStringLiteral("s5.srm"))));
        QCOMPARE(menu->actions().size(), 9);
        QCOMPARE(QString::fromStdString(w().session().loadedPath()), path(QStringLiteral("s9.srm")));
    }

    void backupTakenBackAndUndoneGivesTheExactBytes()
    {
        open(10);
        retype(lvField(), QStringLiteral("20"));
        w().session().commitPending();
        const SaveImage before = w().session().workingImage();
        // A backup that differs from the edited save in its Lv only.
        SaveImage backup = before;
        backup.setU8(SlotIndex(0), kLv0, 33);
        UpdateSlotChecksums(backup);
        QVERIFY(SaveFiles::write(path(QStringLiteral("a.srm.bak1")), backup));
        QFile junk(path(QStringLiteral("a.srm.bak2")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a save");
        junk.close();

        QStringList rows;
        bool junkTakeable = true;
        prompts().answerDialogByClicks([&](QDialog& dialog) {
            auto& box = dynamic_cast<RestoreBackupDialog&>(dialog);
            QTreeWidget& list = box.list();
            for (int i = 0; i < list.topLevelItemCount(); ++i)
                rows.append(list.topLevelItem(i)->text(0) + QLatin1Char('|') + list.topLevelItem(i)->text(2));
            junkTakeable = list.topLevelItem(0)->flags() & Qt::ItemIsEnabled;
            // The junk cannot be chosen; the save can.
            const auto clickRow = [&](int row) {
                QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list.visualItemRect(list.topLevelItem(row)).center());
            };
            clickRow(0);
            QVERIFY(!child<QPushButton>(box, "TakeBackup")->isEnabled());
            clickRow(1);
            click(child<QPushButton>(box, "TakeBackup"));
        });
        actionNamed(w(), "RestoreBackup1")->trigger();
        QCOMPARE(rows, QStringList({QStringLiteral("a.srm.bak2|セーブデータではありません"),
                                    QStringLiteral("a.srm.bak1|1 項目")}));
        QVERIFY(!junkTakeable);
        QCOMPARE(lvField()->value(), 33);
        QVERIFY(w().session().modified());
        // Only a save writes it.
        QCOMPARE(SaveFiles::read(save()), SaveFiles::bytes(withLv(10)));
        QVERIFY(w().session().undo());
        QCOMPARE(w().session().workingImage(), before);
    }
};

QTEST_MAIN(FileWatchTest)
#include "FileWatchTest.moc"
