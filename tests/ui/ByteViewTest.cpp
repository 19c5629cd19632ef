// The checksum notice at open and at save, and the byte view of the selected
// slot: field names under the mouse, the pending changes, following edits.
// Qt first: moc cannot parse the standard <compare> when it comes before
// the Qt headers have set up their definitions.
#include <QTest>

#include "model/Checksum.h"
#include "support/MainWindowHarness.h"
#include "support/SaveFiles.h"
#include "support/UiProbe.h"
#include "ui/ByteView.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

using namespace valgard;
using namespace valgard::test;

class ByteViewTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    QAction* item(const char* name) { return actionNamed(w(), name); }

    // Slots 1 and 2 in use; slot 2's stored checksum is one off.
    SaveImage wrongSlot2()
    {
        SaveImage image = SaveFiles::image({0, 1});
        image.setU8(SlotIndex(1), 2729, static_cast<std::uint8_t>(image.u8(SlotIndex(1), 2729) + 1));
        return image;
    }

    ByteView& openView()
    {
        item("BinaryView1")->trigger();
        auto* view = child<ByteView>(w(), "BinaryView");
        if (!QTest::qWaitForWindowExposed(view))
            qFatal("the byte view did not show");
        return *view;
    }

    QStringList changes(ByteView& view)
    {
        QStringList lines;
        auto* list = child<QListWidget>(view, "BinaryViewChanges");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // Moves the mouse onto the cell of slot-relative offset r.
    void hover(ByteView& view, int r)
    {
        auto* table = child<QTableView>(view, "BinaryViewTable");
        const QModelIndex index = table->model()->index(r / 16, r % 16);
        table->scrollTo(index);
        QTest::mouseMove(table->viewport(), table->visualRect(index).center());
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void wrongChecksumIsNamedAtOpenWithoutABox()
    {
        openImage(wrongSlot2());
        QVERIFY(prompts().shown().isEmpty());
        auto* notice = child<QLabel>(w(), "ChecksumNotice");
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(), text("スロット2のチェックサム不一致"));
        QCOMPARE(notice->toolTip(), text("スロット2のチェックサムが一致しません"));
        QCOMPARE(item("N11")->text(), text("セーブデータ1"));
        QVERIFY(item("N21")->text().startsWith(text("セーブデータ2")));
        QVERIFY(item("N21")->text().contains(text("チェックサム不一致")));

        // A file whose checksums are right clears the notice and the mark.
        openImage(SaveFiles::image({0, 1}), QStringLiteral("b.srm"));
        QVERIFY(notice->isHidden());
        QCOMPARE(item("N21")->text(), text("セーブデータ2"));
    }

    void saveAsksOnceBeforeMendingAChecksum()
    {
        const SaveImage image = wrongSlot2();
        openImage(image);
        const QString question = text("スロット2のチェックサムが一致しません。正しい値で保存しますか？");

        prompts().answerQuestion(false);
        item("Save1")->trigger();
        QCOMPARE(prompts().shown().size(), 1);
        QCOMPARE(prompts().shown().first().kind, Prompt::Kind::Question);
        QCOMPARE(prompts().shown().first().text, question);
        QCOMPARE(SaveFiles::read(path("a.srm")), SaveFiles::bytes(image));

        prompts().clear();
        prompts().answerQuestion(true);
        item("Save1")->trigger();
        QCOMPARE(prompts().shown().size(), 1);
        const QByteArray written = SaveFiles::read(path("a.srm"));
        const SaveImage saved(std::vector<std::uint8_t>(written.begin(), written.end()));
        QVERIFY(SlotsWithWrongChecksum(saved).empty());
        QVERIFY(child<QLabel>(w(), "ChecksumNotice")->isHidden());
        QCOMPARE(item("N21")->text(), text("セーブデータ2"));

        // Mended: the next save asks nothing.
        prompts().clear();
        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
    }

    void saveAsAsksTooAndWritesNothingOnNo()
    {
        openImage(wrongSlot2());
        prompts().answerSaveFile(path("copy.srm"));
        prompts().answerQuestion(false);
        item("SaveAs1")->trigger();
        QCOMPARE(prompts().shown().last().text,
                 text("スロット2のチェックサムが一致しません。正しい値で保存しますか？"));
        QVERIFY(!QFile::exists(path("copy.srm")));
        QVERIFY(!child<QLabel>(w(), "ChecksumNotice")->isHidden());
    }

    void viewNamesTheFieldUnderTheMouse()
    {
        openImage(SaveFiles::image({0, 1}));
        ByteView& view = openView();
        auto* status = child<QLabel>(view, "BinaryViewStatus");
        const struct {
            int r;
            const char* name;
        } cases[] = {
            {306 + 12, "キャラクタ 12 Lv"},
            {1931 + 5 * 2 + 2, "ユニット 3 メンバー 2"},
            {2348 + 2, "総資産 (3/4)"},
            {2729, "チェックサム (1/2)"},
            {2160, "未使用"},
        };
        for (const auto& c : cases) {
            hover(view, c.r);
            QVERIFY2(status->text().contains(text(c.name)), qPrintable(status->text()));
            QVERIFY2(status->text().contains(QStringLiteral("r %1 ").arg(c.r)), qPrintable(status->text()));
        }
        // The rows start at the slot's file offset: slot 1 at 0x0000.
        auto* table = child<QTableView>(view, "BinaryViewTable");
        QCOMPARE(table->model()->rowCount(), 171);
        QVERIFY(table->model()->headerData(1, Qt::Vertical).toString().startsWith(QStringLiteral("0010")));
        item("N21")->trigger();
        QVERIFY(table->model()->headerData(0, Qt::Vertical).toString().startsWith(QStringLiteral("0AAA")));
    }

    void viewShowsWhatASaveWouldNormalise()
    {
        // The pattern's sex byte and funds are values the page shows as 1
        // and as its upper limit: a save would write those.
        const SaveImage image = SaveFiles::image({0});
        openImage(image);
        ByteView& view = openView();
        const QStringList lines = changes(view);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], text("オピニオンリーダー 性別: ") + QString::number(image.u8(SlotIndex(0), 2338)) + text(" → 1"));
        QCOMPARE(lines[1], text("総資産: ") + QString::number(image.u32(SlotIndex(0), 2348)) + text(" → 99999999"));
        QVERIFY(lines[2].startsWith(text("チェックサム: ")));
    }

    void viewFollowsEditsAndListsPendingChanges()
    {
        // Stored values the page shows as they are: a save alone changes nothing.
        SaveImage image = SaveFiles::image({0});
        image.setU8(SlotIndex(0), 2338, 0);
        image.setU32(SlotIndex(0), 2348, 1000);
        UpdateSlotChecksums(image);
        openImage(image);
        ByteView& view = openView();
        QCOMPARE(changes(view), QStringList());
        QVERIFY(!view.highlighted(306));

        // A typed value is pending until a commit; a save would write it.
        showWindow();
        auto* lv = child<NumberField>(w(), "ExEditChara1");
        retype(lv, QStringLiteral("77"));
        const QString before = QString::number(image.u8(SlotIndex(0), 306));
        QTRY_VERIFY(changes(view).contains(text("キャラクタ 0 Lv: ") + before + text(" → 77")));
        QVERIFY(view.highlighted(306));
        QCOMPARE(view.cellText(306), QStringLiteral("4D"));
        // The checksum a save would write changes with it.
        QVERIFY(changes(view).last().startsWith(text("チェックサム: ")));
        QVERIFY(view.highlighted(2729));

        // Saving makes the file agree: nothing is pending any more.
        item("Save1")->trigger();
        QTRY_COMPARE(changes(view), QStringList());
        QVERIFY(!view.highlighted(306));
    }
};

QTEST_MAIN(ByteViewTest)
#include "ByteViewTest.moc"
