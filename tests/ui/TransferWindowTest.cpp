// Slots and characters through the clipboard and files in the window: the
// menus, the question before a slot is overwritten, the steps' undo names,
// the roster list's Ctrl+C / Ctrl+V, and clipboard text that is no document.
#ifndef Q_MOC_RUN
#include "cli/TransferDocument.h"
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#endif
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "editor/SaveSession.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace valgard;
using namespace valgard::test;

namespace {

// The given slots in use, ten characters with their own values, and the
// values a commit writes stored as it writes them, so that a commit alone
// changes nothing.
SaveImage Fixture(std::initializer_list<int> inUse, int seed)
{
    SaveImage image = SaveFiles::image(inUse);
    for (auto s : SlotIndex::all()) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, 1000);
        WriteElapsedDays({image, s}, 0);
        WriteChaosFrame({image, s}, 40);
        for (int i = 0; i < 10; ++i) {
            const RosterIndex k(i);
            SetCharaKind({image, s}, k, static_cast<std::uint8_t>(3 + i + seed));
            SetCharaName({image, s}, k, static_cast<std::uint16_t>(1956 + i));
            WriteCharaStats({image, s}, k, {10 + i + seed, 50, 100 + seed, 20, 21, 22, 23, 24, 25, 5});
            SetCharaLeader({image, s}, k, i % 2 == 0);
        }
    }
    UpdateSlotChecksums(image);
    return image;
}

} // namespace

class TransferWindowTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    SaveImage& working() { return w().session().workingImage(); }
    QString undoText() { return actionNamed(w(), "Undo1")->text(); }
    QString clipboard() { return QGuiApplication::clipboard()->text(); }

private slots:
    // The window's language decides the words of a refused document too.
    void initTestCase() { QVERIFY(InterfaceLanguage::install(InterfaceLanguage::Language::Japanese)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void slotCopiedIntoAnotherFileAfterTheQuestion()
    {
        const SaveImage a = Fixture({0, 1}, 0);
        const SaveImage b = Fixture({0}, 7);
        openImage(a, QStringLiteral("a.srm"));
        actionNamed(w(), "N21")->trigger();
        actionNamed(w(), "CopySlot1")->trigger();
        QVERIFY(clipboard().contains(QStringLiteral("slot_bytes")));

        openImage(b, QStringLiteral("b.srm"));
        QVERIFY(actionNamed(w(), "PasteSlot1")->isEnabled());
        // いいえ (also the default) changes nothing.
        prompts().answerQuestion(false);
        actionNamed(w(), "PasteSlot1")->trigger();
        QCOMPARE(prompts().shown().last().text, text("スロット1のデータを上書きしますか？"));
        QCOMPARE(working(), b);
        prompts().answerQuestion(true);
        actionNamed(w(), "PasteSlot1")->trigger();
        for (int r = 2; r <= 2728; ++r)
            QCOMPARE(working().u8(SlotIndex(0), r), a.u8(SlotIndex(1), r));
        QCOMPARE(undoText(), text("元に戻す: スロットの貼り付け"));

        // Into slot 3, not in use: no question, and it is selected afterwards.
        QVERIFY(actionNamed(w(), "PasteEmptySlot3")->isVisible());
        const int asked = prompts().shown().size();
        actionNamed(w(), "PasteEmptySlot3")->trigger();
        QCOMPARE(prompts().shown().size(), asked);
        QVERIFY(actionNamed(w(), "N31")->isEnabled() && actionNamed(w(), "N31")->isChecked());
        QVERIFY(!actionNamed(w(), "PasteEmptySlot3")->isVisible());

        // Saved with every checksum right; the bytes survive the file.
        w().save();
        const QByteArray file = SaveFiles::read(path("b.srm"));
        const SaveImage saved(std::vector<std::uint8_t>(file.begin(), file.end()));
        QVERIFY(SlotsWithWrongChecksum(saved).empty());
        for (int r = 2; r <= 2728; ++r)
            QCOMPARE(saved.u8(SlotIndex(2), r), a.u8(SlotIndex(1), r));
    }

    void clearedSlotComesBackWithUndo()
    {
        const SaveImage a = Fixture({0, 1}, 0);
        openImage(a);
        actionNamed(w(), "N21")->trigger();
        prompts().answerQuestion(false);
        actionNamed(w(), "ClearSlot1")->trigger();
        QCOMPARE(working(), a);
        prompts().answerQuestion(true);
        actionNamed(w(), "ClearSlot1")->trigger();
        QVERIFY(!SlotInUse({working(), SlotIndex(1)}));
        QVERIFY(!actionNamed(w(), "N21")->isEnabled());
        QVERIFY(actionNamed(w(), "N11")->isChecked());
        QCOMPARE(undoText(), text("元に戻す: スロットの消去"));
        actionNamed(w(), "Undo1")->trigger();
        QCOMPARE(working(), a);
        QVERIFY(actionNamed(w(), "N21")->isEnabled() && actionNamed(w(), "N21")->isChecked());
    }

    void theLastSlotInUseIsNotCleared()
    {
        // A file with no slot in use holds no save data: the editor could
        // not open it again. Refused with the reason, before the question.
        const SaveImage a = Fixture({0}, 0);
        openImage(a);
        prompts().clear();
        prompts().answerQuestion(true);
        actionNamed(w(), "ClearSlot1")->trigger();
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Warning);
        QCOMPARE(prompts().shown().first().text, text("使用中のスロットがなくなるため、この操作はできません。"
                                                     "セーブデータのないファイルはこのツールで開けなくなります"));
        QCOMPARE(working(), a);
    }

    void textThatIsNoSlotIsRefused()
    {
        const SaveImage a = Fixture({0, 1}, 0);
        openImage(a);
        QGuiApplication::clipboard()->setText(QStringLiteral("a shopping list"));
        QVERIFY(!actionNamed(w(), "PasteSlot1")->isEnabled());
        QVERIFY(!actionNamed(w(), "PasteCharacter1")->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("{\"characters\": 5}"));
        QVERIFY(actionNamed(w(), "PasteSlot1")->isEnabled());
        prompts().answerQuestion(true);
        actionNamed(w(), "PasteSlot1")->trigger();
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(prompts().warnings().first().contains(QStringLiteral("characters: 配列が必要です")));
        QCOMPARE(working(), a);
        QVERIFY(!w().session().modified());
    }

    void characterCopiedWithTheKeysOfTheRosterList()
    {
        const SaveImage a = Fixture({0, 1}, 0);
        openImage(a);
        showWindow();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        QListWidget* list = &w().rosterList();
        // Reached with the arrow keys, a character is copied as well.
        clickEntry(list, 1);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(w().rosterIndex().value(), 0); // a leader
        QVERIFY(actionNamed(w(), "CopyCharacter1")->isEnabled());
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard(), qtText(CharacterDocument({a, SlotIndex(0)}, RosterIndex(0))));
        actionNamed(w(), "N21")->trigger();
        clickEntry(list, 3); // no leader
        list->setFocus();
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        const CharaRecord from = ReadChara({a, SlotIndex(0)}, RosterIndex(0));
        const CharaRecord to = ReadChara({working(), SlotIndex(1)}, RosterIndex(3));
        QCOMPARE(to.kind, from.kind);
        QCOMPARE(to.nameCode, from.nameCode);
        QCOMPARE(to.lv, from.lv);
        QCOMPARE(to.flags, static_cast<std::uint8_t>(from.flags & 0x7F));
        QCOMPARE(list->item(3)->text(), list->item(0)->text());
        QCOMPARE(undoText(), text("元に戻す: キャラクタの貼り付け"));
        actionNamed(w(), "Undo1")->trigger();
        QCOMPARE(working(), a);
        // The context menu carries the same actions.
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(list->actions().contains(actionNamed(w(), "ExportCharacter1")));

        // A filter that hides the current character takes it away from the
        // actions: nothing is pasted over a character the list does not show.
        auto* filter = w().findChild<QLineEdit*>(QStringLiteral("RosterFilter"));
        QVERIFY(filter);
        filter->setText(QStringLiteral("zzzz"));
        QVERIFY(list->item(3)->isHidden());
        for (const char* name : {"CopyCharacter1", "PasteCharacter1", "ExportCharacter1", "ImportCharacter1"})
            QVERIFY2(!actionNamed(w(), name)->isEnabled(), name);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(working(), a);
        filter->clear();
        QVERIFY(actionNamed(w(), "PasteCharacter1")->isEnabled());
    }

    void characterThroughAFile()
    {
        const SaveImage a = Fixture({0, 1}, 0);
        openImage(a);
        clickEntry(&w().rosterList(), 4);
        prompts().answerSaveFile(path("hero.json"));
        actionNamed(w(), "ExportCharacter1")->trigger();
        // Both dialogs open in the save's folder.
        QCOMPARE(prompts().shown().last().proposedName, path("character.json"));
        QFile file(path("hero.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), qtText(CharacterDocument({a, SlotIndex(0)}, RosterIndex(4))));

        clickEntry(&w().rosterList(), 7);
        prompts().answerOpenFile(path("hero.json"));
        actionNamed(w(), "ImportCharacter1")->trigger();
        QCOMPARE(QFileInfo(prompts().shown().last().proposedName).absolutePath(),
                 QFileInfo(path("hero.json")).absolutePath());
        const CharaRecord from = ReadChara({a, SlotIndex(0)}, RosterIndex(4));
        const CharaRecord to = ReadChara({working(), SlotIndex(0)}, RosterIndex(7));
        QCOMPARE(to.hp, from.hp);
        QCOMPARE(to.nameCode, from.nameCode);
        QCOMPARE(to.leader, false); // entry 7 led nothing
        QCOMPARE(w().rosterList().item(7)->text(), w().rosterList().item(4)->text());

        // A file of another kind changes nothing and says why.
        QFile bad(path("bad.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"lv\": 999}");
        bad.close();
        const SaveImage before = working();
        prompts().answerOpenFile(path("bad.json"));
        actionNamed(w(), "ImportCharacter1")->trigger();
        QVERIFY(prompts().warnings().last().contains(QStringLiteral("lv: 999 は範囲 0..255 の外です")));
        QCOMPARE(working(), before);
    }
};

QTEST_MAIN(TransferWindowTest)
#include "TransferWindowTest.moc"
