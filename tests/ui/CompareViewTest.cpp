// The open save compared with another file: the differences listed by
// field, values taken with "この値を使う" as one step that undo takes back,
// the list following edits, files that are no save refused, and a backup
// opened for comparison from the restore dialog.
#ifndef Q_MOC_RUN
#include "model/Campaign.h"
#include "model/Checksum.h"
#include "model/Roster.h"
#include "model/SlotFieldMap.h"
#endif
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "editor/SaveSession.h"
#include "ui/CompareView.h"
#include "ui/MainWindow.h"
#include "ui/NumberField.h"
#include "ui/RestoreBackupDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace valgard;
using namespace valgard::test;

namespace {

// Zero-based slot indices: kFirst is the slot the list shows as "1" and kSecond the one it shows
// as "2".
const SlotIndex kFirst(0);
const SlotIndex kSecond(1);

// Slots 1 and 2 in use; the values a commit writes stored as it writes
// them, so that a commit alone changes nothing.
SaveImage Fixture(std::uint32_t funds, int lv)
{
    // Both slots get the same values, so two fixtures made with the same arguments differ nowhere
    // and every difference a test sees comes from what it changes afterwards.
    SaveImage image = SaveFiles::image({0, 1});
    for (auto s : {kFirst, kSecond}) {
        WriteOpinionLeaderSex({image, s}, true);
        WriteFunds({image, s}, funds);
        WriteElapsedDays({image, s}, 300);
        WriteChaosFrame({image, s}, 40);
        // The ten roster characters get Lv lv + i, so Fixture(1000, 10) holds 10..19 and
        // Fixture(7000, 30) holds 30..39, which are the pairs the first test expects, such as
        // "1|chara.3.lv|13|33".
        for (int i = 0; i < 10; ++i)
            WriteCharaStats({image, s}, RosterIndex(i), {lv + i, 50, 100, 20, 21, 22, 23, 24, 25, 5});
    }
    // The checksums are recomputed only after every field is written, so they match the final
    // bytes of both slots.
    UpdateSlotChecksums(image);
    return image;
}

// What the other file holds: Lv and funds of both slots, the days of slot 1.
SaveImage Other()
{
    // Against Fixture(1000, 10), slot 1 then differs in ten Lv fields, funds and days (12 rows)
    // and slot 2 in ten Lv fields and funds (11 rows), 23 in all.
    SaveImage image = Fixture(7000, 30);
    WriteElapsedDays({image, kFirst}, 999);
    // The days were written after Fixture's checksum update, so slot 1's checksum is computed
    // again.
    UpdateSlotChecksums(image);
    return image;
}

// A linear search of the slot's field table by key; qFatal ends the test run on an unknown key, so
// nothing falls off the end.
const SlotField& FieldNamed(SlotIndex s, const std::string& key)
{
    for (const SlotField& f : SlotFields(s))
        if (f.key() == key)
            return f;
    qFatal("no field %s", key.c_str());
}

QByteArray FieldBytes(const SaveImage& image, SlotIndex s, const std::string& key)
{
    const SlotField& f = FieldNamed(s, key);
    // The field's bytes are taken at the slot's file offset plus the field's first byte, for its
    // width, so comparisons are of raw stored bytes rather than of decoded values.
    const auto span = image.span().subspan(SaveImage::fileOffset(s, f.first), static_cast<std::size_t>(f.width));
    return QByteArray(reinterpret_cast<const char*>(span.data()), static_cast<qsizetype>(span.size()));
}

} // namespace

class CompareViewTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // Null until a comparison has been opened, which is why the tests check view() before using
    // it.
    CompareView* view() { return w().compareView(); }
    QTreeWidget* list() { return child<QTreeWidget>(*view(), "CompareList"); }

    // "slot|key|mine|other" of every row.
    QStringList rows()
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            // Column 1 is left out: a row string is slot, key, this file's value and the other
            // file's value.
            out << QStringList{item->text(0), item->text(2), item->text(3), item->text(4)}.join(QLatin1Char('|'));
        }
        return out;
    }

    // The row of key in the slot numbered slot (1..3).
    int rowOf(const QString& key, int slot = 1)
    {
        // A row counts only if both its key (column 2) and its slot number (column 0) match; -1
        // means no such row, which the tests use to show that a row has left the list.
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(2) == key && list()->topLevelItem(i)->text(0) == QString::number(slot))
                return i;
        return -1;
    }

    void clickRow(const QString& key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only slot 1 rows are clicked; the test fails with the key's name if the row is absent.
        const int row = rowOf(key, 1);
        QVERIFY2(row >= 0, qPrintable(key));
        QTreeWidgetItem* item = list()->topLevelItem(row);
        // Scrolling first keeps the item's visual rectangle inside the viewport, so the click
        // lands on the item and not beyond the visible area.
        list()->scrollToItem(item);
        // The modifiers pass through to the click, so Ctrl adds a row to the selection instead of
        // replacing it.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, list()->visualItemRect(item).center());
    }

    // Opens a.srm (the fixture) and compares it with other through the menu.
    void compareWith(const SaveImage& other)
    {
        // Every comparison through this helper starts from Fixture(1000, 10), so the expected
        // "mine" values are always 10..19, 1000 and 300.
        openImage(Fixture(1000, 10));
        QVERIFY(SaveFiles::write(path(QStringLiteral("b.srm")), other));
        // The answer is queued before the action is triggered, because the action asks for the
        // file while it runs.
        prompts().answerOpenFile(path(QStringLiteral("b.srm")));
        actionNamed(w(), "CompareFile1")->trigger();
        QVERIFY(view());
        QVERIFY(view()->isVisible());
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void listsTakesAndUndoes()
    {
        const SaveImage other = Other();
        compareWith(other);
        // The last prompt shown must be the file chooser, so the file came through the menu's open
        // dialog.
        QCOMPARE(prompts().shown().last().kind, Prompt::Kind::OpenFile);
        // By default only the main window's slot is listed, with the ten Lv rows first, then
        // funds, then days.
        QCOMPARE(rows(), QStringList({QStringLiteral("1|chara.0.lv|10|30"), QStringLiteral("1|chara.1.lv|11|31"),
                                      QStringLiteral("1|chara.2.lv|12|32"), QStringLiteral("1|chara.3.lv|13|33"),
                                      QStringLiteral("1|chara.4.lv|14|34"), QStringLiteral("1|chara.5.lv|15|35"),
                                      QStringLiteral("1|chara.6.lv|16|36"), QStringLiteral("1|chara.7.lv|17|37"),
                                      QStringLiteral("1|chara.8.lv|18|38"), QStringLiteral("1|chara.9.lv|19|39"),
                                      QStringLiteral("1|funds|1000|7000"), QStringLiteral("1|days|300|999")}));
        // With no row selected there is nothing to take, so the button starts disabled.
        QVERIFY(!child<QPushButton>(*view(), "TakeValue1")->isEnabled());

        // The other slots on request.
        click(child<QCheckBox>(*view(), "CompareAllSlots"));
        // Slot 1's 12 rows plus slot 2's 11, as traced in Other().
        QCOMPARE(rows().size(), 12 + 11);
        QVERIFY(rows().contains(QStringLiteral("2|funds|1000|7000")));

        // The image before the take, kept to check that undo brings back every byte.
        const SaveImage original = w().session().workingImage();
        clickRow(QStringLiteral("chara.0.lv"));
        // Ctrl adds funds to the chara.0.lv selection, so one click on the button takes both
        // values.
        clickRow(QStringLiteral("funds"), Qt::ControlModifier);
        click(child<QPushButton>(*view(), "TakeValue1"));
        QCOMPARE(FieldBytes(w().session().workingImage(), kFirst, "chara.0.lv"), FieldBytes(other, kFirst, "chara.0.lv"));
        QCOMPARE(FieldBytes(w().session().workingImage(), kFirst, "funds"), FieldBytes(other, kFirst, "funds"));
        // Slot 2's funds and slot 1's days were not selected, so they keep the values the image
        // had before.
        QCOMPARE(FieldBytes(w().session().workingImage(), kSecond, "funds"), FieldBytes(original, kSecond, "funds"));
        QCOMPARE(FieldBytes(w().session().workingImage(), kFirst, "days"), FieldBytes(original, kFirst, "days"));
        // The taken rows leave the list; the page shows the taken value.
        QCOMPARE(rowOf(QStringLiteral("chara.0.lv")), -1);
        // The same key in slot 2 was not taken and stays listed.
        QVERIFY(rowOf(QStringLiteral("chara.0.lv"), 2) >= 0);
        QVERIFY(rows().contains(QStringLiteral("2|funds|1000|7000")));
        // 23 rows minus the two taken, 21.
        QCOMPARE(rows().size(), 23 - 2);
        // The first Lv field of the characters page now shows the other file's 30.
        QCOMPARE(child<NumberField>(w(), "ExEditChara1")->value(), 30);
        // Both values are one undo step, named after the comparison.
        QCOMPARE(actionNamed(w(), "Undo1")->text(), text("元に戻す: 比較した値の取り込み"));

        actionNamed(w(), "Undo1")->trigger();
        // One undo restores the whole image, and both taken rows return to the list.
        QCOMPARE(w().session().workingImage(), original);
        QCOMPARE(rows().size(), 23);
    }

    void aValueThatLeavesNoSlotInUseIsNotTaken()
    {
        // The other file's slot 1 is not in use, and slot 1 is the only one
        // in use here: its marker taken would leave a file with no save data.
        openImage(SaveFiles::image({0}));
        // The other file has only its second slot in use, so the marker field of slot 1 differs
        // between the files.
        QVERIFY(SaveFiles::write(path(QStringLiteral("b.srm")), SaveFiles::image({1})));
        prompts().answerOpenFile(path(QStringLiteral("b.srm")));
        actionNamed(w(), "CompareFile1")->trigger();
        QVERIFY(view() && view()->isVisible());
        const SaveImage before = w().session().workingImage();
        clickRow(QStringLiteral("marker"));
        prompts().clear();
        click(child<QPushButton>(*view(), "TakeValue1"));
        // Exactly one warning, and it gives the reason the value is refused.
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(prompts().warnings().first().startsWith(text("使用中のスロットがなくなるため")));
        // A refused take leaves the working image byte for byte as it was.
        QCOMPARE(w().session().workingImage(), before);
    }

    void followsEditsInTheMainWindow()
    {
        compareWith(Other());
        // A typed value is compared as a save would write it.
        retype(child<NumberField>(w(), "ExEditChara1"), QStringLiteral("30"));
        // After 30 is typed, this file matches the other one in that field and the row goes.
        QCOMPARE(rowOf(QStringLiteral("chara.0.lv")), -1);
        retype(child<NumberField>(w(), "ExEditChara1"), QStringLiteral("31"));
        // With 31 the row comes back with the new value in the "mine" column.
        QVERIFY(rows().contains(QStringLiteral("1|chara.0.lv|31|30")));
        // Another slot chosen in the main window is the one compared.
        actionNamed(w(), "N21")->trigger();
        // Only the chosen slot's rows are listed: slot 2's funds appear and slot 1's go.
        QVERIFY(rows().contains(QStringLiteral("2|funds|1000|7000")));
        QVERIFY(!rows().contains(QStringLiteral("1|funds|1000|7000")));
    }

    void refusesWhatIsNoSave()
    {
        // Three files that are no save: a 300-byte file, a directory named like a save, and a path
        // that does not exist.
        openImage(Fixture(1000, 10));
        QFile shortFile(path(QStringLiteral("short.srm")));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        shortFile.write(QByteArray(300, 'x'));
        shortFile.close();
        // A directory with a save's name must be refused like a file.
        QVERIFY(QDir(path(QString())).mkdir(QStringLiteral("folder.srm")));
        for (const char* name : {"short.srm", "folder.srm", "missing.srm"}) {
            // Prompts are cleared for each name, so each attempt has to give exactly one warning
            // of its own.
            prompts().clear();
            prompts().answerOpenFile(path(QString::fromLatin1(name)));
            actionNamed(w(), "CompareFile1")->trigger();
            // A refused file either never creates the view or leaves it hidden.
            QVERIFY2(!view() || !view()->isVisible(), name);
            QCOMPARE(prompts().warnings().size(), 1);
            QVERIFY2(prompts().warnings().first().startsWith(text("このファイルとは比較できません")), name);
            // The warning names the path, so the user can tell which file was refused.
            QVERIFY2(prompts().warnings().first().contains(path(QString::fromLatin1(name))), name);
        }

        // A longer file is a save file: its slots are compared, the sizes said.
        QByteArray longer = SaveFiles::bytes(Other());
        // 512 zero bytes appended after a whole save.
        longer.append(QByteArray(512, '\0'));
        QFile longFile(path(QStringLiteral("long.srm")));
        QVERIFY(longFile.open(QIODevice::WriteOnly));
        longFile.write(longer);
        longFile.close();
        prompts().clear();
        prompts().answerOpenFile(path(QStringLiteral("long.srm")));
        actionNamed(w(), "CompareFile1")->trigger();
        // A file longer than a save is still accepted, without a warning.
        QVERIFY(prompts().warnings().isEmpty());
        QVERIFY(view()->isVisible());
        // The notice states the sizes, and 8704 is expected among them.
        QVERIFY(child<QLabel>(*view(), "CompareNotice")->text().contains(QStringLiteral("8704")));
        // The slots in the longer file are still compared as usual.
        QVERIFY(rows().contains(QStringLiteral("1|funds|1000|7000")));
    }

    void backupOpenedForComparison()
    {
        openImage(Fixture(1000, 10));
        // The backup differs from the open save only in slot 1's funds, so one row is expected.
        SaveImage backup = Fixture(1000, 10);
        WriteFunds({backup, kFirst}, 4242);
        UpdateSlotChecksums(backup);
        // The name is the open file's name with the .bak1 suffix, which is how the restore dialog
        // finds it here.
        QVERIFY(SaveFiles::write(path(QStringLiteral("a.srm.bak1")), backup));
        // The dialog script selects the first backup and asks for a comparison instead of a
        // restore.
        prompts().answerDialogByClicks([](QDialog& dialog) {
            QTreeWidget& backups = dynamic_cast<RestoreBackupDialog&>(dialog).list();
            QTest::mouseClick(backups.viewport(), Qt::LeftButton, Qt::NoModifier,
                              backups.visualItemRect(backups.topLevelItem(0)).center());
            click(child<QPushButton>(dialog, "CompareBackup"));
        });
        actionNamed(w(), "RestoreBackup1")->trigger();
        QVERIFY(view());
        // The view compares against the backup file itself.
        QCOMPARE(view()->otherPath(), path(QStringLiteral("a.srm.bak1")));
        QCOMPARE(rows(), QStringList({QStringLiteral("1|funds|1000|4242")}));
        // Comparing takes nothing.
        QVERIFY(!w().session().modified());
    }

    // The demo save against a copy with a few changes. With
    // VALGARD_SCREENSHOT_DIR set the window is also written there as a PNG.
    void demoSave()
    {
        // The demo save comes from the source tree; without the variable the path is missing and
        // the test is skipped.
        const QString source = qEnvironmentVariable("VALGARD_SOURCE_DIR") + QStringLiteral("/samples/demo.srm");
        if (!QFile::exists(source))
            QSKIP("samples/demo.srm not found (VALGARD_SOURCE_DIR unset)");
        const QString copy = path(QStringLiteral("demo.srm"));
        QVERIFY(QFile::copy(source, copy));
        // QFile::copy keeps the source's permissions, so the copy is made owner-writable even if
        // the source is read-only.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        openFile(copy);
        // The other file starts as a copy of the open save, so only the three changes below
        // differ.
        SaveImage other = w().session().workingImage();
        const SlotIndex s = w().session().slotIndex();
        // The offset of the first character's Lv within the slot; the byte is raised by 5 and the
        // cast wraps it past 255.
        const int lv = FieldNamed(s, "chara.0.lv").first;
        other.setU8(s, lv, static_cast<std::uint8_t>(other.u8(s, lv) + 5));
        WriteFunds({other, s}, ReadFunds({other, s}) + 25000);
        auto stages = ReadClearedStages({other, s});
        StageId added(1);
        // The first stage not yet cleared is added; if every stage is cleared, added stays
        // StageId(1) and the set gains nothing new.
        for (auto stage : StageId::all())
            if (!stages.count(stage)) {
                added = stage;
                break;
            }
        stages.insert(added);
        WriteClearedStages({other, s}, stages);
        UpdateSlotChecksums(other);
        QVERIFY(SaveFiles::write(path(QStringLiteral("demo-later.srm")), other));
        showWindow();
        prompts().answerOpenFile(path(QStringLiteral("demo-later.srm")));
        actionNamed(w(), "CompareFile1")->trigger();
        // Exactly three rows: Lv, funds and the cleared stages.
        QCOMPARE(list()->topLevelItemCount(), 3);
        QVERIFY(rowOf(QStringLiteral("cleared_stages")) >= 0);
        // The other file's column of the stages row names the added stage's number.
        QVERIFY(list()->topLevelItem(rowOf(QStringLiteral("cleared_stages")))->text(4).contains(QString::number(added.value())));
        // A selected row, so the picture shows one.
        clickRow(QStringLiteral("funds"));

        const QString shots = qEnvironmentVariable("VALGARD_SCREENSHOT_DIR");
        // The layout settles on the event loop, as it does on screen.
        view()->resize(600, 240);
        // The resize takes effect on the event loop, so events are processed before the window is
        // grabbed.
        QCoreApplication::processEvents();
        // The picture is written only when the variable names a folder; the test passes either
        // way.
        if (!shots.isEmpty())
            QVERIFY(view()->grab().save(QDir(shots).filePath(QStringLiteral("compare-view.png"))));
    }
};

QTEST_MAIN(CompareViewTest)
#include "CompareViewTest.moc"
