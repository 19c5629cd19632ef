// Undo and redo in the main window, the modified mark in the title, the
// question before unsaved changes are dropped, Save As and the save message.
// Changes are made with real clicks and keys; each undo and redo is checked
// against the whole working image.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#endif
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "editor/SaveSession.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include <unistd.h>
#include <QtTest>

#include <functional>

using namespace valgard;
using namespace valgard::test;

namespace {

// Slots 0 and 1, the two the fixture puts in use; the menu action N21 selects Slot1 and N11 Slot0.
const SlotIndex Slot0(0);
const SlotIndex Slot1(1);

// Two slots in use, the first characters present with known values, and
// the values a commit writes stored as it writes them, so that a commit
// alone changes nothing.
SaveImage Fixture()
{
    // Slots 0 and 1 in use; every later write goes to both, so either can be shown or committed
    // without surprises.
    SaveImage image = SaveFiles::image({0, 1});
    for (auto s : {Slot0, Slot1}) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, 1000);
        // The new-game reset zeroes the days but leaves the field showing
        // them, to be written back by the next commit: start from 0.
        WriteElapsedDays({image, s}, 0);
        // Entries 0 to 4 present, with class and kind 3 to 7 and a first stat (the Lv field) of 10
        // to 14; entry 0 starts at 10, which undoInsideANumberFieldIsTheEditorsUndo expects back
        // after undo.
        for (int i = 0; i < 5; ++i) {
            const RosterIndex k(i);
            SetCharaPresent({image, s}, k, true);
            SetCharaClass({image, s}, k, static_cast<std::uint8_t>(3 + i));
            SetCharaKind({image, s}, k, static_cast<std::uint8_t>(3 + i));
            WriteCharaStats({image, s}, k, {10 + i, 50, 100, 20, 20, 20, 20, 20, 20, 5});
            // The size flag is set on odd entries only, so entries 1 and 3 differ from 0, 2 and 4.
            SetCharaSize({image, s}, k, i % 2 == 1);
        }
    }
    // Recomputed after all the writes, so the checksums match the changed bytes.
    UpdateSlotChecksums(image);
    return image;
}

} // namespace

class UndoTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // The session's working image is what every undo and redo is compared against, byte for byte.
    SaveImage& working() { return w().session().workingImage(); }
    // Page 0 holds the character fields, page 1 the unit buttons and page 2 the remaining fields,
    // as the cases below use them.
    QWidget& page(int p) { return w().tabSheet(PageIndex(p)); }
    QAction* undoAction() { return actionNamed(w(), "Undo1"); }
    QAction* redoAction() { return actionNamed(w(), "Redo1"); }
    // Ctrl is the default modifier, so key(&w(), Qt::Key_Z) is Ctrl+Z.
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QTest::keyClick(target, k, mods);
    }
    // Opens a fresh copy of the fixture, by default as demo.srm, and makes the window active so
    // the shortcuts sent afterwards reach it.
    void openFixture(const QString& name = QStringLiteral("demo.srm"))
    {
        openImage(Fixture(), name);
        showActive();
    }
    // Shortcuts reach only the active window.
    void showActive()
    {
        showWindow();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }

private slots:
    // Each test function gets a fresh harness and window, and tearDown drops them afterwards.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Each case opens a fresh fixture, makes one change through the interface, checks the undo
    // label and the modified mark, then checks that Ctrl+Z gives back the exact image before the
    // change and Ctrl+Y and Ctrl+Shift+Z the exact image after it.
    void everyKindOfChangeIsUndoneAndRedone()
    {
        struct Case {
            const char* name;
            int page;
            std::function<void()> change;
            const char* label;
        };
        // Queues the answer for the next dialog: click the given row of the named list unless the
        // row is negative, then click Button2 to confirm. It must be queued before the click that
        // opens the dialog.
        auto pickEntry = [this](const char* list, int row) {
            prompts().answerDialogByClicks([list, row](QDialog& dialog) {
                if (row >= 0)
                    clickEntry(child<QListWidget>(dialog, list), row);
                click(child<QPushButton>(dialog, "Button2"));
            });
        };
        // Several changes become a step only when committed, by a click in the roster or by
        // switching slot with N21; a case without that second action would record nothing.
        const Case cases[] = {
            {"typed Lv, committed by a click in the roster", 0,
             [this] {
                 retype(child<NumberField>(page(0), "ExEditChara1"), QStringLiteral("77"));
                 clickEntry(&w().rosterList(), 2);
             },
             "Lv の変更"},
            {"最強, committed by a slot change", 0,
             [this] {
                 click(child<QPushButton>(page(0), "ButtonChara5"));
                 actionNamed(w(), "N21")->trigger();
             },
             "能力値の変更"},
            {"presence", 0, [this] { click(child<QCheckBox>(page(0), "CheckBoxChara")); }, "種別の変更"},
            {"size", 0, [this] { click(child<QRadioButton>(page(0), "RadioButtonChara2")); }, "サイズの変更"},
            {"name picker, OK with nothing chosen", 0,
             [&] {
                 // With row -1 no entry is clicked, so the dialog is confirmed with nothing
                 // chosen; this must still record a step that changes the image.
                 pickEntry("", -1);
                 click(child<QPushButton>(page(0), "ButtonChara1"));
             },
             "名前の変更"},
            {"class picker", 0,
             [&] {
                 pickEntry("ListBox6", 10);
                 click(child<QPushButton>(page(0), "ButtonChara3"));
             },
             "クラスの変更"},
            {"equipment picker", 0,
             [&] {
                 pickEntry("ListBox7", 7);
                 click(child<QPushButton>(page(0), "ButtonChara4"));
             },
             "装備の変更"},
            {"unit: add to the stock", 1,
             [this] {
                 clickEntry(&w().rosterList(), 3);
                 click(child<QPushButton>(page(1), "ButtonUnit4"));
             },
             "ストックの変更"},
            {"tarot card picker", 2,
             [&] {
                 pickEntry("ListBox8", 5);
                 doubleClickEntry(child<QListWidget>(page(2), "ListBoxEx1"), 2);
             },
             "タロットカードの変更"},
            {"sex, committed by a slot change", 2,
             [this] {
                 click(child<QRadioButton>(page(2), "RadioButton11"));
                 actionNamed(w(), "N21")->trigger();
             },
             "オピニオンリーダーの性別の変更"},
            {"強くてニューゲーム", 2, [this] { click(child<QPushButton>(page(2), "Button2")); }, "強くてニューゲーム"},
            {"item picker", 2,
             [this] {
                 prompts().answerDialogByClicks([](QDialog& dialog) {
                     clickEntry(child<QListWidget>(dialog, "ListBox7"), 150);
                     click(child<QPushButton>(dialog, "Button2"));
                 });
                 doubleClickRow(child<QTableWidget>(page(2), "StringGrid1"), 4);
             },
             "アイテムの変更"},
            {"name keyboard", 2,
             [this] {
                 prompts().answerDialogByClicks([](QDialog& dialog) {
                     clickKey(dialog, 1, 6);
                     click(child<QPushButton>(dialog, "Button218"));
                 });
                 click(child<QPushButton>(page(2), "ButtonEx2"));
             },
             "オピニオンリーダーの名前の変更"},
            {"stages dialog", 2,
             [this] {
                 prompts().answerDialogByClicks([](QDialog& dialog) {
                     click(child<QCheckBox>(dialog, "CheckBox5"));
                     click(child<QPushButton>(dialog, "Button3"));
                 });
                 click(child<QPushButton>(page(2), "ButtonEx1"));
             },
             "クリアステージの変更"},
            {"全て (item counts)", 2,
             [this] {
                 retype(child<NumberField>(page(2), "ExEditEx4"), QStringLiteral("42"));
                 click(child<QPushButton>(page(2), "ButtonEx3"));
             },
             "アイテムの個数の変更"},
        };
        for (const Case& c : cases) {
            const QByteArray trace = c.name;
            // The fixture is reopened for each case, so the history holds just this change; after
            // one undo the undo action must therefore be disabled.
            openFixture();
            clickTab(c.page);
            // Copied, not referenced, so later edits to the working image cannot change it.
            const SaveImage before = working();
            c.change();
            // The session tells the window: the entry and the mark are right
            // before any further event, also after a change made in a dialog.
            QCOMPARE(undoAction()->text(), text("元に戻す: ") + text(c.label));
            QVERIFY2(w().isWindowModified(), trace);
            // A dialog shown by the test leaves no window active offscreen.
            w().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w()));
            const SaveImage after = working();
            QVERIFY2(before != after, trace);
            // QTRY retries until the action is enabled or the timeout runs out.
            QTRY_VERIFY2(undoAction()->isEnabled(), trace);
            QCOMPARE(undoAction()->text(), text("元に戻す: ") + text(c.label));
            QVERIFY2(w().isWindowModified(), trace);

            // Undoing the only step returns the image to the saved state, so the modified mark
            // clears as well.
            key(&w(), Qt::Key_Z);
            QVERIFY2(working() == before, trace);
            QVERIFY2(!w().isWindowModified(), trace);
            QCOMPARE(redoAction()->text(), text("やり直し: ") + text(c.label));
            QVERIFY2(!undoAction()->isEnabled(), trace);

            // Undo then redo with Ctrl+Shift+Z must land on the same image as Ctrl+Y did, so both
            // redo shortcuts work.
            key(&w(), Qt::Key_Y);
            QVERIFY2(working() == after, trace);
            key(&w(), Qt::Key_Z);
            key(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(working() == after, trace);
        }
    }

    // Two separate edits are reverted by Button6 in a single step labelled 全て戻す, so one Ctrl+Z
    // must bring back both edits.
    void revertIsUndoneAsOneStep()
    {
        openFixture();
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        click(child<QRadioButton>(page(0), "RadioButtonChara2"));
        const SaveImage edited = working();
        click(child<QPushButton>(w(), "Button6"));
        QVERIFY(working() != edited);
        QCOMPARE(undoAction()->text(), text("元に戻す: 全て戻す"));
        key(&w(), Qt::Key_Z);
        QCOMPARE(working(), edited);
    }

    void undoInsideANumberFieldIsTheEditorsUndo()
    {
        openFixture();
        NumberField* lv = child<NumberField>(page(0), "ExEditChara1");
        const SaveImage before = working();
        retype(lv, QStringLiteral("88"));
        QTRY_VERIFY(w().isWindowModified());
        QCOMPARE(undoAction()->text(), text("元に戻す: Lv の変更"));
        // Select all is the field's own; undo is still the editor's. The
        // typed value is committed as its step, then undone: the field and
        // the image are back at the stored value.
        key(lv, Qt::Key_A);
        QCOMPARE(lv->selectedText(), QStringLiteral("88"));
        // Ctrl+Z sent to the field itself first commits the typed 88 as a step and then undoes it,
        // so the field shows the fixture's 10 again.
        key(lv, Qt::Key_Z);
        QCOMPARE(working(), before);
        QCOMPARE(lv->value(), 10);
        QVERIFY(!w().isWindowModified());
        key(lv, Qt::Key_Y);
        // Redo writes the typed value back into entry 0 of slot 0 and into the field.
        QCOMPARE(ReadChara({working(), Slot0}, RosterIndex(0)).lv, 88);
        QCOMPARE(lv->value(), 88);
    }

    // The size change is made on entry 4 in slot 0; then the slot and page are left. Undo must
    // return to slot 0, page 0 and entry 4, so the user sees what was undone.
    void undoFollowsTheChangeToItsSlotPageAndCharacter()
    {
        openFixture();
        clickEntry(&w().rosterList(), 4);
        auto* small = child<QRadioButton>(page(0), "RadioButtonChara1");
        auto* large = child<QRadioButton>(page(0), "RadioButtonChara2");
        // Clicks whichever size is not current, so the click is a change whatever the fixture set
        // for entry 4.
        const bool wasLarge = large->isChecked();
        click(wasLarge ? small : large);
        const SaveImage afterSize = working();
        actionNamed(w(), "N21")->trigger();
        clickTab(2);
        QCOMPARE(w().session().slotIndex(), Slot1);
        key(&w(), Qt::Key_Z);
        QCOMPARE(w().session().slotIndex(), Slot0);
        QCOMPARE(w().activePage().value(), 0);
        QCOMPARE(w().rosterIndex().value(), 4);
        QCOMPARE(w().rosterList().currentRow(), 4);
        QCOMPARE(large->isChecked(), wasLarge);
        QVERIFY(actionNamed(w(), "N11")->isChecked());
        QVERIFY(w().windowTitle().contains(text("(スロット1)")));
        key(&w(), Qt::Key_Y);
        QCOMPARE(working(), afterSize);
    }

    void titleKeepsAFileNameAsItIs()
    {
        // A name with a place marker of the title's text in it.
        openImage(SaveFiles::image({0}), QStringLiteral("save%1 100%.srm"));
        // %1 and the lone % stay literal in the title; the [*] marks where Qt shows the modified
        // mark.
        QCOMPARE(w().windowTitle(), text("save%1 100%.srm[*] (スロット1) - Valgard セーブデータ改造ツール"));
    }

    void titleShowsTheFileTheSlotAndUnsavedChanges()
    {
        // No file is open yet, so the title is the tool's name alone.
        QCOMPARE(w().windowTitle(), text("Valgard セーブデータ改造ツール"));
        openFixture();
        QCOMPARE(w().windowTitle(), text("demo.srm[*] (スロット1) - Valgard セーブデータ改造ツール"));
        QVERIFY(!w().isWindowModified());
        actionNamed(w(), "N21")->trigger();
        QCOMPARE(w().windowTitle(), text("demo.srm[*] (スロット2) - Valgard セーブデータ改造ツール"));

        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        QTRY_VERIFY(w().isWindowModified());
        // Saved: clean; undo after the save: modified again; redo: clean.
        key(&w(), Qt::Key_S);
        QVERIFY(!w().isWindowModified());
        key(&w(), Qt::Key_Z);
        QVERIFY(w().isWindowModified());
        key(&w(), Qt::Key_Y);
        QVERIFY(!w().isWindowModified());
        // After save, undo and redo, the status bar still shows the message of the Ctrl+S.
        QCOMPARE(w().statusBar()->currentMessage(), text("保存しました: demo.srm"));
    }

    // Values out of range are rewritten when slot 0 is committed by the switch to slot 2. The
    // image then differs from the file, yet this is no change of the user's: no mark, no undo
    // step, and closing asks nothing.
    void normalisedValuesAreNoChangeOfTheUsers()
    {
        SaveImage image = Fixture();
        image.setU8(Slot0, 2338, 2);                   // sex byte written back as 1
        image.setU8(Slot0, 406, 120);                  // Exp above 100: NEXT Lv 0
        image.setU32(Slot0, 2348, 0xFFFFFFFFu);        // funds above the limit
        openImage(image);
        showActive();
        actionNamed(w(), "N21")->trigger();            // commits slot 0
        QVERIFY(working() != image);
        QVERIFY(!w().isWindowModified());
        QVERIFY(!undoAction()->isEnabled());
        w().close();
        QCOMPARE(prompts().saveChangesAsked(), 0);
        QVERIFY(!w().isVisible());
    }

    // Save goes on and writes the file; Discard goes on without writing; Cancel stops the command
    // and writes nothing.
    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("保存") << int(Prompt::SaveChoice::Save) << true << true;
        QTest::newRow("保存しない") << int(Prompt::SaveChoice::Discard) << true << false;
        QTest::newRow("キャンセル") << int(Prompt::SaveChoice::Cancel) << false << false;
    }

    void unsavedChangesAreAskedAbout()
    {
        QFETCH(int, choice);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        const auto answer = static_cast<Prompt::SaveChoice>(choice);
        const QString other = path(QStringLiteral("other.srm"));
        // A second file, with only slot 2 in use, for the commands that open or drop another file.
        QVERIFY(SaveFiles::write(other, SaveFiles::image({2})));

        struct Command {
            const char* name;
            std::function<void()> run;
            std::function<bool()> wentOn;
        };
        // Each command leaves the open document in its own way; wentOn reports whether it did: the
        // other file is loaded, or the window is gone.
        const Command commands[] = {
            {"開く",
             [&] {
                 prompts().answerOpenFile(other);
                 key(&w(), Qt::Key_O);
             },
             [&] { return w().session().loadedPath() == other.toStdString(); }},
            {"drop", [&] { dropFiles(w(), {other}); },
             [&] { return w().session().loadedPath() == other.toStdString(); }},
            {"終了", [&] { actionNamed(w(), "Exit1")->trigger(); }, [&] { return !w().isVisible(); }},
            {"typed and not committed, then close",
             [&] { w().close(); }, [&] { return !w().isVisible(); }},
        };
        for (const Command& c : commands) {
            const QByteArray trace = c.name;
            const QString file = path(QStringLiteral("demo.srm"));
            openFixture();
            const QByteArray onDisk = SaveFiles::read(file);
            // The typed case leaves 321 in the field uncommitted; the question must still come, so
            // an uncommitted typed value counts as unsaved.
            if (QByteArray(c.name).startsWith("typed"))
                retype(child<NumberField>(page(0), "ExEditChara2"), QStringLiteral("321"));
            else
                click(child<QCheckBox>(page(0), "CheckBoxChara"));
            prompts().clear();
            prompts().answerSaveChanges(answer);
            c.run();
            // Exactly one question per command, whatever the answer.
            QVERIFY2(prompts().saveChangesAsked() == 1, trace);
            QVERIFY2(c.wentOn() == goesOn, trace);
            // The file on disk changes only when the answer was Save.
            QVERIFY2((SaveFiles::read(file) != onDisk) == saved, trace);
        }
    }

    void nothingChangedAsksNothing()
    {
        openFixture();
        const QByteArray onDisk = SaveFiles::read(path(QStringLiteral("demo.srm")));
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        // Undo back to the state as read leaves nothing unsaved, so Ctrl+S must leave the file's
        // bytes as they were and closing must ask nothing.
        key(&w(), Qt::Key_Z); // back to the state as read
        key(&w(), Qt::Key_S);
        QCOMPARE(SaveFiles::read(path(QStringLiteral("demo.srm"))), onDisk);
        w().close();
        QCOMPARE(prompts().saveChangesAsked(), 0);
        QVERIFY(!w().isVisible());
    }

    void historyIsClearedByAnotherFile()
    {
        openFixture();
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        // Discard lets the reopen go on past the question about the unsaved change; reading the
        // file anew must empty both undo and redo.
        prompts().answerSaveChanges(Prompt::SaveChoice::Discard);
        openFile(path(QStringLiteral("demo.srm")));
        QVERIFY(!undoAction()->isEnabled());
        QVERIFY(!redoAction()->isEnabled());
    }

    void saveAsWritesElsewhereAndGoesOnThere()
    {
        openFixture();
        const QString original = path(QStringLiteral("demo.srm"));
        const QByteArray onDisk = SaveFiles::read(original);
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        const QString copy = path(QStringLiteral("copy.srm"));
        prompts().answerSaveFile(copy);
        // Ctrl+Shift+S is Save As; the queued answer names copy.srm.
        key(&w(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);

        QCOMPARE(SaveFiles::read(original), onDisk);
        const QByteArray copyBytes = SaveFiles::read(copy);
        const SaveImage written(std::vector<std::uint8_t>(copyBytes.begin(), copyBytes.end()));
        // The presence click took entry 0's present flag off in the copy, while the original keeps
        // its bytes.
        QCOMPARE(ReadChara({written, Slot0}, RosterIndex(0)).present, false);
        QCOMPARE(w().windowTitle(), text("copy.srm[*] (スロット1) - Valgard セーブデータ改造ツール"));
        QVERIFY(!w().isWindowModified());
        QCOMPARE(w().statusBar()->currentMessage(), text("保存しました: copy.srm"));

        // A cancelled dialog writes nothing.
        const QByteArray copied = SaveFiles::read(copy);
        // This time no file is queued as the answer to the dialog, so nothing is written and the
        // new change stays unsaved.
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        key(&w(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(SaveFiles::read(copy), copied);
        QVERIFY(w().isWindowModified());
    }

    void saveAsOntoAnotherNameOfTheFileOrALinkToNothing()
    {
        openFixture();
        const QString original = path(QStringLiteral("demo.srm"));
        const QString hardLink = path(QStringLiteral("same.srm"));
        // A second name for demo.srm made with POSIX link, which returns 0 on success; Save As
        // onto it writes the same file.
        QCOMPARE(::link(QFile::encodeName(original).constData(), QFile::encodeName(hardLink).constData()), 0);
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        // Another program writes the file in place meanwhile.
        QFile outside(original);
        QVERIFY(outside.open(QIODevice::ReadWrite));
        // One byte at offset 8000 is changed in place, outside the session, so the file on disk no
        // longer matches what was read.
        QVERIFY(outside.seek(8000));
        QVERIFY(outside.putChar('Z'));
        outside.close();
        const QByteArray changed = SaveFiles::read(original);

        // Another name of the open file is a save: it asks before
        // overwriting the other program's write (answered "いいえ").
        prompts().clear();
        prompts().answerSaveFile(hardLink);
        key(&w(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(prompts().shown().size(), 2); // the file dialog, then the question
        QCOMPARE(prompts().shown().last().kind, Prompt::Kind::Question);
        // The question answered no, the other program's byte is kept.
        QCOMPARE(SaveFiles::read(original), changed);

        // A link to nothing is not replaced by a file: said, nothing written.
        const QString link = path(QStringLiteral("link.srm"));
        // A symbolic link whose target lies in a folder that does not exist.
        QVERIFY(QFile::link(path(QStringLiteral("gone/none.srm")), link));
        prompts().clear();
        prompts().answerSaveFile(link);
        key(&w(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(prompts().shown().size(), 2); // the file dialog, then the warning
        QCOMPARE(prompts().shown().last().kind, Prompt::Kind::Warning);
        // The link stays a link, no target file appears, and the session keeps the original path
        // as its file.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone/none.srm"))));
        QCOMPARE(QString::fromStdString(w().session().loadedPath()), original);
    }

    void saveMessageNamesTheBackup()
    {
        openFixture();
        // Turns on backups, so the next save also names its backup file in the status message.
        actionNamed(w(), "N4")->trigger(); // バックアップファイルを作成
        click(child<QCheckBox>(page(0), "CheckBoxChara"));
        key(&w(), Qt::Key_S);
        // The first backup of demo.srm is demo.srm.bak1, named in full brackets after the file.
        QCOMPARE(w().statusBar()->currentMessage(), text("保存しました: demo.srm（バックアップ: demo.srm.bak1）"));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order, with init and cleanup
// around each test.
QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
