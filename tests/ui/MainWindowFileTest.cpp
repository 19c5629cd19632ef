// The main window's file commands: open by menu, drop and command line,
// slot selection, revert and save, with every box answered through the seam.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "model/Checksum.h"
#include "ui/MessageText.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/AppFont.h"
#include "ui/EditorStart.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QSaveFile>
#include <QTabWidget>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace valgard;
using namespace valgard::test;

namespace {

// isHidden is used rather than isVisible, so a widget counts as shown while the window itself is
// not on screen; a null widget counts as not shown.
bool shown(QWidget* w) { return w && !w->isHidden(); }

} // namespace

// MainWindowHarness supplies the window w(), the prompt seam prompts() and path() inside the test
// folder. init and cleanup give each test a fresh window.
class MainWindowFileTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    QAction* item(const char* name) { return actionNamed(w(), name); }

    // qFatal is used because QVERIFY returns from the function and cannot be used in one that
    // returns a path.
    QString saveFile(const QString& name, std::initializer_list<int> inUse)
    {
        const QString p = path(name);
        if (!SaveFiles::write(p, inUse))
            qFatal("cannot write a fixture");
        return p;
    }

    // The state table of the main window: loaded with slot k, or no file.
    void verifyLoaded(int checkedSlot, std::initializer_list<int> inUse)
    {
        QVERIFY(w().session().loaded());
        QVERIFY(item("Save1")->isEnabled());
        QVERIFY(shown(&w().pageControl()));
        QVERIFY(shown(child<QPushButton>(w(), "Button6")));
        // The three slot items are taken in the order N11, N21, N31 for slots 0 to 2. Each is
        // enabled only if its slot is in use and checked only if it is the selected slot.
        const char* names[] = {"N11", "N21", "N31"};
        for (int s = 0; s < 3; ++s) {
            const bool used = std::find(inUse.begin(), inUse.end(), s) != inUse.end();
            QCOMPARE(item(names[s])->isEnabled(), used);
            QCOMPARE(item(names[s])->isChecked(), s == checkedSlot);
        }
        QCOMPARE(w().session().slotIndex().value(), checkedSlot);
    }

    void verifyNoFile()
    {
        QVERIFY(!w().session().loaded());
        QVERIFY(!item("Save1")->isEnabled());
        QVERIFY(!shown(&w().pageControl()));
        QVERIFY(!shown(&w().rosterList()));
        QVERIFY(!shown(child<QPushButton>(w(), "Button6")));
        for (const char* name : {"N11", "N21", "N31"}) {
            QVERIFY(!item(name)->isEnabled());
            QVERIFY(!item(name)->isChecked());
        }
    }

private slots:
    void initTestCase() { AppFont::install(); }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // A fresh window with nothing opened must already be in the no-file state.
    void startsWithNoFile() { verifyNoFile(); }

    void openByMenuUsesTheDialogAndProposesTheLastName()
    {
        const QString file = saveFile("a.srm", {0, 2});
        // The seam answers the open dialog with this path; the dialog itself is recorded in
        // prompts().shown().
        prompts().answerOpenFile(file);
        item("Open1")->trigger();

        QCOMPARE(prompts().shown().size(), 1);
        const auto& dialog = prompts().shown().first();
        QCOMPARE(dialog.kind, Prompt::Kind::OpenFile);
        QCOMPARE(dialog.filterText, QStringLiteral("SRM"));
        QCOMPARE(dialog.filterPattern, QStringLiteral("*.srm"));
        // On the first open no name has been used yet, so the dialog proposes none.
        QCOMPARE(dialog.proposedName, QString());
        verifyLoaded(0, {0, 2});
        QVERIFY(shown(&w().rosterList()));
        QCOMPARE(QString::fromStdString(w().session().fileName()), file);

        // Closing the dialog without a choice warns and changes nothing.
        prompts().clear();
        // After clear no answer is queued, so the dialog ends with no choice. It now proposes the
        // file opened before, and the loaded state must stay unchanged.
        item("Open1")->trigger();
        QCOMPARE(prompts().shown().first().proposedName, file);
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kCannotOpen)});
        QCOMPARE(prompts().shown().last().caption, text("警告"));
        verifyLoaded(0, {0, 2});
    }

    void firstSlotInUseIsSelected_data()
    {
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<int>("checked");
        QTest::newRow("all three") << QList<int>{0, 1, 2} << 0;
        QTest::newRow("only the third") << QList<int>{2} << 2;
        QTest::newRow("second and third") << QList<int>{1, 2} << 1;
    }

    void firstSlotInUseIsSelected()
    {
        QFETCH(QList<int>, inUse);
        QFETCH(int, checked);
        // Starting from an image with no slot in use, the in-use marker is written only into the
        // chosen slots. For {1, 2}, slot 1 is the first in use and is the one checked.
        SaveImage image = SaveFiles::image({});
        for (int s : inUse)
            image.setU16(SlotIndex(s), kMarkerOffset, kSlotInUseMarker);
        QVERIFY(SaveFiles::write(path("slots.srm"), image));
        w().openPath(path("slots.srm"));
        QVERIFY(prompts().shown().isEmpty());
        const char* names[] = {"N11", "N21", "N31"};
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(item(names[s])->isEnabled(), inUse.contains(s));
            QCOMPARE(item(names[s])->isChecked(), s == checked);
        }
        QCOMPARE(w().session().slotIndex().value(), checked);
    }

    void bigEndianMarkerIsNoSaveData()
    {
        SaveImage image = SaveFiles::image({});
        // The two marker bytes are written one at a time, in the order given, rather than as a
        // 16-bit value; the open must refuse the file as holding no save data.
        image.setU8(SlotIndex(0), kMarkerOffset, 0x0A);
        image.setU8(SlotIndex(0), kMarkerOffset + 1, 0xA7);
        QVERIFY(SaveFiles::write(path("be.srm"), image));
        w().openPath(path("be.srm"));
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kNoSaveData)});
        verifyNoFile();
    }

    void slotItemSelectsThatSlot()
    {
        w().openPath(saveFile("a.srm", {0, 2}));
        item("N31")->trigger();
        verifyLoaded(2, {0, 2});
        // The slot shown already: checked again, still shown.
        item("N31")->trigger();
        verifyLoaded(2, {0, 2});
        item("N11")->trigger();
        verifyLoaded(0, {0, 2});
    }

    void noSaveDataReturnsToNoFileAndForgetsTheDialogName()
    {
        prompts().answerOpenFile(saveFile("a.srm", {1}));
        item("Open1")->trigger();
        verifyLoaded(1, {1});

        const QString empty = saveFile("empty.srm", {});
        prompts().answerOpenFile(empty);
        item("Open1")->trigger();
        // The empty file gives the no-save-data warning and the window returns to no file. The
        // session still records the empty file's name.
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kNoSaveData)});
        verifyNoFile();
        QCOMPARE(QString::fromStdString(w().session().fileName()), empty);

        prompts().clear();
        item("Open1")->trigger();
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::OpenFile);
        // After that refusal the dialog proposes no name, even though fileName still holds the
        // empty file's path.
        QCOMPARE(prompts().shown().first().proposedName, QString());
    }

    void missingPathKeepsTheLoadedFile()
    {
        const QString file = saveFile("a.srm", {0});
        const QByteArray before = SaveFiles::read(file);
        w().openPath(file);
        const QString missing = path("gone.srm");
        w().openPath(missing);
        // The warning is the message, a newline, and the missing path.
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kFileMissing) + '\n' + missing});
        verifyLoaded(0, {0});
        // The session's file name has moved to the missing path, yet the earlier file stays
        // loaded.
        QCOMPARE(QString::fromStdString(w().session().fileName()), missing);

        // A save still writes the loaded file, whole, and nothing at the missing path.
        item("Save1")->trigger();
        // The save adds no second warning and creates nothing at the missing path. It rewrites the
        // loaded file at its old length, with the slot marker bytes unchanged.
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(!QFile::exists(missing));
        const QByteArray after = SaveFiles::read(file);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after, SaveFiles::bytes(w().session().pristineImage()));
        QCOMPARE(after.mid(kMarkerOffset, 2), before.mid(kMarkerOffset, 2));
    }

    // Whichever way the user names a file that is not there, the box says so
    // with the path; "last opened" belongs to the start-up read only.
    void missingFileNamedByTheUser_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("command line") << "command line";
        QTest::newRow("open dialog") << "dialog";
        QTest::newRow("drop") << "drop";
    }

    void missingFileNamedByTheUser()
    {
        QFETCH(QString, way);
        const QString missing = path("gone.srm");
        if (way == QLatin1String("command line")) {
            // The command-line way needs a new window started through EditorStart, reading its
            // settings from the test folder.
            closeWindow();
            setWindow(EditorStart::start(EditorStart::parse({"valgard-editor", missing}), path("settings.ini")));
        } else if (way == QLatin1String("dialog")) {
            prompts().answerOpenFile(missing);
            item("Open1")->trigger();
        } else {
            // dropFiles reports whether the drop was delivered to the window.
            QVERIFY(dropFiles(w(), {missing}));
        }
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kFileMissing) + '\n' + missing});
        verifyNoFile();
    }

    void shortFileIsRefused()
    {
        QFile small(path("small.srm"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        // The file is only 100 bytes long and is refused as too short before any slot is read.
        small.write(QByteArray(100, '\0'));
        small.close();
        w().openPath(small.fileName());
        QCOMPARE(prompts().warnings(), QStringList{text(msg::kTooShort)});
        verifyNoFile();
    }

    void drop_data()
    {
        QTest::addColumn<QStringList>("names");
        // The "upper-case first, good second" row shows that only the first dropped path is
        // considered: a refused first file is not passed over for a later one.
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::newRow("one file") << QStringList{"a.srm"} << "a.srm";
        QTest::newRow("two files: the first only") << QStringList{"a.srm", "b.srm"} << "a.srm";
        QTest::newRow("upper-case extension") << QStringList{"C.SRM"} << "";
        QTest::newRow("upper-case first, good second") << QStringList{"C.SRM", "b.srm"} << "";
        QTest::newRow("backup name") << QStringList{"a.srm.bak1"} << "";
    }

    void drop()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, opened);
        // All four files exist, so each refusal comes from the name alone and never from a missing
        // file.
        saveFile("a.srm", {0});
        saveFile("b.srm", {1});
        saveFile("C.SRM", {2});
        saveFile("a.srm.bak1", {2});
        QStringList paths;
        for (const QString& n : names)
            paths << path(n);

        QVERIFY(dropFiles(w(), paths));
        if (opened.isEmpty()) {
            QCOMPARE(prompts().warnings(), QStringList{text(msg::kCannotOpen)});
            verifyNoFile();
        } else {
            QVERIFY(prompts().shown().isEmpty());
            QCOMPARE(QString::fromStdString(w().session().fileName()), path(opened));
            QVERIFY(w().session().loaded());
        }
    }

    // The usual start: the window is on screen with no file, then one is
    // dropped. The pages get their controls only now, and every one of them
    // must appear with its frame.
    void dropOnTheShownWindowShowsEveryControlOfThePages()
    {
        // The window is shown before the drop, so the pages are built while it is already on
        // screen.
        showWindow();
        QVERIFY(dropFiles(w(), {saveFile("a.srm", {1})}));
        verifyLoaded(1, {1});
        // Only direct children with an object name are counted. Unnamed helpers are skipped, and
        // each named one must be visible.
        const int named[] = {32, 12, 16}; // the named controls placed on each page
        for (int page = 0; page < 3; ++page) {
            clickTab(page);
            QWidget& sheet = w().tabSheet(PageIndex(page));
            QVERIFY(sheet.isVisible());
            int count = 0;
            for (auto* c : sheet.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (c->objectName().isEmpty())
                    continue;
                ++count;
                QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
            }
            QCOMPARE(count, named[page]);
        }
    }

    // A named pipe where the save should be is refused without opening it:
    // the window starts instead of waiting for a writer that never comes.
    void namedPipeIsRefusedWithoutWaiting_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("named on the command line") << false;
        QTest::newRow("remembered by the auto-read") << true;
    }

    void namedPipeIsRefusedWithoutWaiting()
    {
        QFETCH(bool, remembered);
        const QString pipe = path("pipe.srm");
        // mkfifo returns 0 on success; the pipe has no writer, so opening it for reading would
        // block.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        closeWindow();
        {
            QFile ini(path("settings.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // AutoReadFile is left empty when the pipe is given on the command line, so in that
            // row only the command-line path reaches the pipe.
            ini.write("[Option]\nVersion=v1.11\nAutoRead=1\nAutoReadFile=" + (remembered ? pipe.toUtf8() : "") + "\n");
        }
        const QStringList args = remembered ? QStringList{"valgard-editor"} : QStringList{"valgard-editor", pipe};
        setWindow(EditorStart::start(EditorStart::parse(args), path("settings.ini")));
        const QStringList warnings = prompts().warnings();
        QVERIFY(!warnings.isEmpty());
        // Only the last warning is checked, since the start-up may show others before it; it must
        // name the pipe and the reason.
        QVERIFY2(warnings.last().contains(QStringLiteral("通常のファイルではありません")), qPrintable(warnings.join('|')));
        QVERIFY(warnings.last().contains(pipe));
        verifyNoFile();
    }

    void commandLineFileOpensAfterTheAutoRead()
    {
        const QString remembered = saveFile("remembered.srm", {1});
        const QString named = saveFile("named.srm", {2});
        closeWindow();
        {
            QFile ini(path("settings.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The remembered file has slot 1 in use and the named one slot 2. Slot 2 being checked
            // afterwards shows that the command-line file was opened last and replaced the
            // auto-read one.
            ini.write("[Option]\nVersion=v1.11\nAutoRead=1\nAutoReadFile=" + remembered.toUtf8() + "\n");
        }
        const auto args = EditorStart::parse({"valgard-editor", named});
        QCOMPARE(args.action, EditorStart::Arguments::Action::Run);
        setWindow(EditorStart::start(args, path("settings.ini")));
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(QString::fromStdString(w().session().fileName()), named);
        verifyLoaded(2, {2});
    }

    void programStartPaintsBeforeTheHiddenPagesAreBuilt()
    {
        const QString named = saveFile("named.srm", {2});
        closeWindow();
        // With the third argument true, the window comes back with the first page's ExEditChara1
        // built but the unit page's ComboBoxUnit not yet built.
        setWindow(EditorStart::start(EditorStart::parse({"valgard-editor", named}), path("settings.ini"), true));
        verifyLoaded(2, {2});
        QVERIFY(w().findChild<QWidget*>(QStringLiteral("ExEditChara1")));
        QVERIFY(!w().findChild<QWidget*>(QStringLiteral("ComboBoxUnit")));
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // Right after the first paint the other pages are there, drawn from the file.
        QTRY_VERIFY(w().findChild<QWidget*>(QStringLiteral("ComboBoxUnit")));
        const auto* cell = w().findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
        const auto* funds = w().findChild<QLineEdit*>(QStringLiteral("ExEditEx1"));
        QVERIFY(cell && funds);
        // The late-built controls must show the session's values rather than empty defaults.
        QCOMPARE(funds->text(), QString::number(w().session().campaignForm().funds()));
        QCOMPARE(cell->text(), QString::fromStdString(w().session().unitForm().cells()[0].text));
    }

    void commandLineArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The action is stored as an int, so the column needs no metatype for the enum.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("file");
        using A = EditorStart::Arguments::Action;
        QTest::newRow("nothing") << QStringList{"valgard-editor"} << int(A::Run) << "" << "";
        QTest::newRow("file") << QStringList{"valgard-editor", "x.srm"} << int(A::Run) << "" << "x.srm";
        QTest::newRow("catalogue and file")
            << QStringList{"valgard-editor", "--catalogue", "pack", "x.srm"} << int(A::Run) << "pack" << "x.srm";
        QTest::newRow("two files") << QStringList{"valgard-editor", "x.srm", "y.srm"} << int(A::Error) << "" << "";
        QTest::newRow("unknown option") << QStringList{"valgard-editor", "--bogus"} << int(A::Error) << "" << "";
        QTest::newRow("catalogue without folder") << QStringList{"valgard-editor", "--catalogue"} << int(A::Error)
                                                  << "" << "";
        QTest::newRow("help") << QStringList{"valgard-editor", "--help"} << int(A::Help) << "" << "";
        // --version wins even with a file after it, and so does --help; only Run carries a
        // catalogue folder and a file.
        QTest::newRow("version") << QStringList{"valgard-editor", "--version", "x.srm"} << int(A::Version) << ""
                                 << "";
    }

    void commandLineArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, catalogue);
        QFETCH(QString, file);
        const auto parsed = EditorStart::parse(arguments);
        QCOMPARE(int(parsed.action), action);
        if (parsed.action == EditorStart::Arguments::Action::Run) {
            QCOMPARE(parsed.catalogueDir, catalogue);
            QCOMPARE(parsed.file, file);
        } else {
            // Every non-Run result must carry a message to show the user.
            QVERIFY(!parsed.message.isEmpty());
        }
    }

    void badCataloguePackIsReportedAndTheWindowStillStarts()
    {
        // An empty folder is given as the catalogue pack. The start warns once, naming the folder,
        // and still gives a window with no file.
        QVERIFY(QDir(path("pack")).mkpath("."));
        const auto args = EditorStart::parse({"valgard-editor", "--catalogue", path("pack")});
        closeWindow();
        setWindow(EditorStart::start(args, path("settings.ini")));
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(prompts().warnings().first().contains(path("pack")));
        verifyNoFile();
    }

    void rosterListFollowsThePage()
    {
        // The roster list is filled with all its entries before any file is opened.
        QCOMPARE(w().rosterList().count(), MainWindow::kRosterCount);
        // Tab 2 is chosen before the open, and the roster list must stay hidden for it after the
        // file loads.
        clickTab(2);
        w().openPath(saveFile("a.srm", {0}));
        QVERIFY(shown(&w().pageControl()));
        QVERIFY(!shown(&w().rosterList()));
        clickTab(1);
        QCOMPARE(w().activePage().value(), 1);
        QVERIFY(shown(&w().rosterList()));
        clickTab(0);
        QVERIFY(shown(&w().rosterList()));
        clickTab(2);
        QVERIFY(!shown(&w().rosterList()));
    }

    void revertRestoresTheActivePageOnly()
    {
        w().openPath(saveFile("a.srm", {0}));
        SaveImage& working = w().session().workingImage();
        const SaveImage pristine = w().session().pristineImage();
        const SlotIndex slot(0);
        // The working image is changed directly, without the controls: one byte in the roster
        // region and the first and last bytes of the unit region.
        working.setU8(slot, kRosterRegion.first, 0xEE);
        working.setU8(slot, kUnitRegion.first, 0xEE);
        working.setU8(slot, kUnitRegion.last(), 0xEE);

        clickTab(1);
        // Reverting on tab 1 restores both unit-region bytes from the pristine image but leaves
        // the roster byte at 0xEE.
        click(child<QPushButton>(w(), "Button6"));
        QCOMPARE(working.u8(slot, kRosterRegion.first), 0xEE);
        QCOMPARE(working.u8(slot, kUnitRegion.first), pristine.u8(slot, kUnitRegion.first));
        QCOMPARE(working.u8(slot, kUnitRegion.last()), pristine.u8(slot, kUnitRegion.last()));
    }

    void saveWritesChecksumsAndNumberedBackups()
    {
        const QString file = saveFile("a.srm", {0});
        const QByteArray original = SaveFiles::read(file);
        w().openPath(file);
        // N4 turns the backup option on; backupOption confirms it before any save.
        item("N4")->trigger();
        QVERIFY(w().backupOption());

        w().session().workingImage().setU8(SlotIndex(0), 100, 0x42);
        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
        // The first save moves the file as read to .bak1. The written file has the new byte and a
        // matching checksum in every slot.
        QCOMPARE(SaveFiles::read(file + ".bak1"), original);
        const QByteArray written = SaveFiles::read(file);
        const SaveImage onDisk(std::vector<std::uint8_t>(written.begin(), written.end()));
        QCOMPARE(onDisk.u8(SlotIndex(0), 100), 0x42);
        for (auto s : SlotIndex::all())
            QCOMPARE(StoredSlotChecksum({onDisk, s}), ComputeSlotChecksum({onDisk, s}));

        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
        // The second save keeps the first save's result as .bak2, and no .bak3 is made.
        QCOMPARE(SaveFiles::read(file + ".bak2"), SaveFiles::bytes(onDisk));
        QVERIFY(!QFile::exists(file + ".bak3"));
    }

    void saveWithoutBackupOptionMakesNone()
    {
        const QString file = saveFile("a.srm", {0});
        w().openPath(file);
        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
        // Without the backup option, a save writes no .bak file.
        QVERIFY(!QFile::exists(file + ".bak1"));
    }

    void failedWriteWarnsWithTheReasonAndKeepsTheFile()
    {
        const QString file = saveFile("a.srm", {0});
        const QByteArray original = SaveFiles::read(file);
        w().openPath(file);
        w().session().workingImage().setU8(SlotIndex(0), 100, 0x42);
        // Only the replacement of the save fails, as on a full disk.
        w().fileStore().setWriteHook([](PosixFileStore::Written what, int) { return what != PosixFileStore::Written::Save; });
        item("Save1")->trigger();

        const QStringList warnings = prompts().warnings();
        QCOMPARE(warnings.size(), 1);
        // The warning is the write-failed message, a newline and a reason that must not be empty.
        // The file on disk stays byte for byte as it was read.
        QVERIFY(warnings.first().startsWith(text(msg::kWriteFailed) + "\n"));
        QVERIFY(warnings.first().size() > text(msg::kWriteFailed).size() + 1);
        QCOMPARE(SaveFiles::read(file), original);

        // The next save finds the file as it was read: no question, written.
        w().fileStore().setWriteHook({});
        prompts().clear();
        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
        QCOMPARE(static_cast<unsigned char>(SaveFiles::read(file).at(100)), 0x42);
    }

    void fileChangedOnDiskAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no: nothing written") << false;
        QTest::newRow("yes: written") << true;
    }

    void fileChangedOnDiskAsksFirst()
    {
        QFETCH(bool, yes);
        const QString file = saveFile("a.srm", {0});
        w().openPath(file);
        w().session().workingImage().setU8(SlotIndex(0), 100, 0x42);
        // Another program writes the file meanwhile.
        QVERIFY(SaveFiles::write(file, {0, 1}));
        const QByteArray theirs = SaveFiles::read(file);

        // The queued answer decides the outcome. Yes writes the edited byte 100; no leaves the
        // other program's bytes untouched.
        prompts().answerQuestion(yes);
        item("Save1")->trigger();
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(prompts().shown().first().caption, text("警告"));
        QCOMPARE(prompts().shown().first().text, text(msg::kChangedOnDisk));
        const QByteArray after = SaveFiles::read(file);
        if (yes)
            QCOMPARE(static_cast<unsigned char>(after.at(100)), 0x42);
        else
            QCOMPARE(after, theirs);
    }

    void somethingElseUnderTheSaveNameIsNamedBeforeAnyQuestion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("a folder") << "folder" << "フォルダ";
        QTest::newRow("a named pipe") << "pipe" << "名前付きパイプ";
        QTest::newRow("a link to a device") << "device" << "デバイス";
        QTest::newRow("a link to a deleted file") << "deleted" << "削除されています";
    }

    void somethingElseUnderTheSaveNameIsNamedBeforeAnyQuestion()
    {
        QFETCH(QString, kind);
        QFETCH(QString, named);
        const QString file = saveFile("a.srm", {0});
        w().openPath(file);
        w().session().workingImage().setU8(SlotIndex(0), 100, 0x42);
        // The save file is deleted and replaced by something that is not a regular file: a folder,
        // a pipe, a link to /dev/null, or a link to a file that does not exist.
        const QByteArray name = QFile::encodeName(file);
        QVERIFY(QFile::remove(file));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == "device")
            QCOMPARE(::symlink("/dev/null", name.constData()), 0);
        else
            QCOMPARE(::symlink(QFile::encodeName(path("gone.srm")).constData(), name.constData()), 0);

        // Were a question asked, it would be answered yes.
        prompts().answerQuestion(true);
        item("Save1")->trigger();
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Warning);
        const QString said = prompts().shown().first().text;
        QVERIFY2(said.contains(named) && said.contains(file), qPrintable(said));
        // Nothing is written at the name, gone.srm is not created through the dangling link, and
        // no backup is made. The edited byte stays in the working image.
        QVERIFY(!QFileInfo(file).isFile() || QFileInfo(file).isSymLink());
        QVERIFY(!QFileInfo::exists(path("gone.srm")));
        QVERIFY(!QFileInfo::exists(file + ".bak1"));
        // The edit waits for a save elsewhere.
        QCOMPARE(w().session().workingImage().u8(SlotIndex(0), 100), 0x42);
    }

    void exitClosesTheWindow()
    {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // Exit closes the shown window, leaving it no longer visible.
        item("Exit1")->trigger();
        QVERIFY(!w().isVisible());
    }
};

QTEST_MAIN(MainWindowFileTest)
#include "MainWindowFileTest.moc"
