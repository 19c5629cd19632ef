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

#include "ui/Contrast.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

using namespace valgard;
using namespace valgard::test;

// Drives the main window through MainWindowHarness, inherited privately so its helpers stay inside
// this test, and reads the byte view's table, change list and status line by their object names;
// init and cleanup run the harness set-up and tear-down around each test function.
class ByteViewTest : public QObject, private MainWindowHarness {
    Q_OBJECT

private:
    // Menu actions are found by object name, so a renamed action makes these lookups return null.
    QAction* item(const char* name) { return actionNamed(w(), name); }

    // Slots 1 and 2 in use; slot 2's stored checksum is one off.
    SaveImage wrongSlot2()
    {
        SaveImage image = SaveFiles::image({0, 1});
        // The u8 arithmetic wraps, so a stored 255 becomes 0; either way the byte differs from the
        // correct checksum by one step.
        image.setU8(SlotIndex(1), 2729, static_cast<std::uint8_t>(image.u8(SlotIndex(1), 2729) + 1));
        return image;
    }

    ByteView& openView()
    {
        // Triggering the menu action is what creates or shows the view, so it must run before the
        // child lookup.
        item("BinaryView1")->trigger();
        auto* view = child<ByteView>(w(), "BinaryView");
        // qFatal rather than QVERIFY, because QVERIFY returns from the enclosing function and
        // cannot be used in a helper that returns a reference.
        if (!QTest::qWaitForWindowExposed(view))
            qFatal("the byte view did not show");
        return *view;
    }

    QStringList changes(ByteView& view)
    {
        // A row is the field and its values.
        QStringList lines;
        // Column 0 holds the field name and column 1 its old and new values, joined here as
        // "field: values" so tests can compare whole lines.
        auto* list = child<QTableWidget>(view, "BinaryViewChanges");
        for (int i = 0; i < list->rowCount(); ++i)
            lines << list->item(i, 0)->text() + QStringLiteral(": ") + list->item(i, 1)->text();
        return lines;
    }

    // Moves the mouse onto the cell of slot-relative offset r.
    void hover(ByteView& view, int r)
    {
        auto* table = child<QTableView>(view, "BinaryViewTable");
        // Sixteen bytes to a row: r 318 lands at row 19, column 14 (318 / 16 and 318 % 16).
        const QModelIndex index = table->model()->index(r / 16, r % 16);
        // The cell is scrolled into view first, since visualRect of a cell outside the viewport
        // gives no point the mouse can reach.
        table->scrollTo(index);
        QTest::mouseMove(table->viewport(), table->visualRect(index).center());
    }

    // The view shown and active, the table focused: where its keys work.
    ByteView& openActiveView()
    {
        ByteView& view = openView();
        // Key presses only reach a widget of the active window, so activation has to come before
        // the table takes focus.
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view))
            qFatal("the byte view did not become active");
        table(view)->setFocus();
        return view;
    }

    static QTableView* table(ByteView& view) { return child<QTableView>(view, "BinaryViewTable"); }

    // Presses keys on the table and types answer into the dialog they
    // open, ending with Enter.
    void askWithKeys(ByteView& view, QKeySequence keys, const QString& answer, const char* dialogName)
    {
        // The answer is queued before the key press, because the press itself opens the dialog and
        // it must already find an answer waiting.
        prompts().answerDialogByClicks([answer](QDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>();
            // QVERIFY can be used here because the lambda returns void.
            QVERIFY(field);
            // Selecting all first makes the typed answer replace any text the dialog shows, rather
            // than being appended to it.
            field->selectAll();
            QTest::keyClicks(field, answer);
            QTest::keyClick(field, Qt::Key_Return);
        });
        // Only the first combination of the sequence is sent; for QKeySequence::Find that is the
        // platform's find shortcut.
        QTest::keyClick(table(view), keys[0].key(), keys[0].keyboardModifiers());
        // The dialog that appeared is checked by object name, so a key that opened a different
        // dialog fails here.
        QCOMPARE(prompts().dialogs().last(), QString::fromLatin1(dialogName));
    }

    // The slot-relative offsets of the selected cells, in order.
    static QList<int> selected(ByteView& view)
    {
        QList<int> offsets;
        // selectedIndexes gives no defined order, hence the sort below.
        for (const QModelIndex& i : table(view)->selectionModel()->selectedIndexes())
            offsets << i.row() * 16 + i.column();
        std::sort(offsets.begin(), offsets.end());
        return offsets;
    }

    static int current(ByteView& view)
    {
        const QModelIndex i = table(view)->currentIndex();
        // -1 marks "no current cell", which no real offset can equal.
        return i.isValid() ? i.row() * 16 + i.column() : -1;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Opening a file with a bad checksum must raise no box; the notice label and the slot's menu
    // entry carry the message instead.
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
        // The same label object is checked after the second open, so the notice is hidden again
        // rather than replaced.
        QVERIFY(notice->isHidden());
        QCOMPARE(item("N21")->text(), text("セーブデータ2"));
    }

    // The first save answers No and the file on disk keeps its original bytes, bad checksum
    // included; the second answers Yes and the written file has no slot with a wrong checksum.
    void saveAsksOnceBeforeMendingAChecksum()
    {
        const SaveImage image = wrongSlot2();
        openImage(image);
        const QString question = text("スロット2のチェックサムが一致しません。正しい値で保存しますか？");

        prompts().answerQuestion(false);
        item("Save1")->trigger();
        // Exactly one prompt: the question is asked once per save, not once per bad slot or per
        // write.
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
        // After the mended save the image in memory agrees with its checksums, so there is nothing
        // left to ask about.
        item("Save1")->trigger();
        QVERIFY(prompts().shown().isEmpty());
    }

    // Save As takes its path first and then asks the same question; on No, no copy is written and
    // the notice stays.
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

    // Each case hovers one slot-relative offset and expects both the field name and "r <offset> "
    // in the status line.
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
        // The trailing space in "r %1 " keeps, for example, r 31 from matching a line that shows r
        // 318.
        for (const auto& c : cases) {
            hover(view, c.r);
            QVERIFY2(status->text().contains(text(c.name)), qPrintable(status->text()));
            QVERIFY2(status->text().contains(QStringLiteral("r %1 ").arg(c.r)), qPrintable(status->text()));
        }
        // The rows start at the slot's file offset: slot 1 at 0x0000.
        auto* table = child<QTableView>(view, "BinaryViewTable");
        // A slot of 2730 bytes needs 171 rows of 16, the last one partly filled.
        QCOMPARE(table->model()->rowCount(), 171);
        // Row headers are file offsets: row 1 of slot 1 starts at 0x0010.
        QVERIFY(table->model()->headerData(1, Qt::Vertical).toString().startsWith(QStringLiteral("0010")));
        item("N21")->trigger();
        // Slot 2 starts at file offset 0x0AAA (2730), so after switching slots row 0's header
        // shows that offset.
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
        // Three pending changes: the sex byte, the funds and the checksum that follows from them.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], text("オピニオンリーダー 性別: ") + QString::number(image.u8(SlotIndex(0), 2338)) + text(" → 1"));
        QCOMPARE(lines[1], text("総資産: ") + QString::number(image.u32(SlotIndex(0), 2348)) + text(" → 99999999"));
        QVERIFY(lines[2].startsWith(text("チェックサム: ")));
    }

    void viewFollowsEditsAndListsPendingChanges()
    {
        // Stored values the page shows as they are: a save alone changes nothing.
        SaveImage image = SaveFiles::image({0});
        // Values the page shows unchanged (sex 0, funds 1000), with the checksums recomputed to
        // match, so opening the file leaves nothing pending.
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
        // 77 is 0x4D, which is why the cell shows "4D" once the typed value is pending.
        retype(lv, QStringLiteral("77"));
        const QString before = QString::number(image.u8(SlotIndex(0), 306));
        // QTRY_VERIFY processes events while it retries, so a change list that is refreshed after
        // the edit still passes.
        QTRY_VERIFY(changes(view).contains(text("キャラクタ 0 Lv: ") + before + text(" → 77")));
        QVERIFY(view.highlighted(306));
        QCOMPARE(view.cellText(306), QStringLiteral("4D"));
        // The checksum a save would write changes with it.
        QVERIFY(changes(view).last().startsWith(text("チェックサム: ")));
        QVERIFY(view.highlighted(2729));
        // A click on a change selects its first byte in the table.
        auto* list = child<QTableWidget>(view, "BinaryViewChanges");
        // indexOf returns a qsizetype, narrowed to the int that model indices take.
        const int lvRow = static_cast<int>(changes(view).indexOf(text("キャラクタ 0 Lv: ") + before + text(" → 77")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(lvRow, 1)).center());
        // Offset 306 is row 19, column 2, the first byte of the Lv change.
        QCOMPARE(table(view)->currentIndex(), table(view)->model()->index(306 / 16, 306 % 16));
        // A value cut off at the list's edge is whole in its tooltip.
        QCOMPARE(list->item(lvRow, 1)->toolTip(), before + text(" → 77"));
        // The status line names the selected byte's field with the value a
        // save would write, and follows a new value typed into that field.
        QVERIFY2(view.statusText().contains(QStringLiteral(" = 77")), qPrintable(view.statusText()));
        retype(lv, QStringLiteral("78"));
        QTRY_VERIFY2(view.statusText().contains(QStringLiteral(" = 78")), qPrintable(view.statusText()));
        QVERIFY(view.statusText().contains(text("(変更あり)")));
        // Typing the stored value back clears the changed mark, so the mark compares against the
        // file rather than recording that an edit happened.
        retype(lv, before);
        QTRY_VERIFY2(view.statusText().contains(QStringLiteral(" = ") + before), qPrintable(view.statusText()));
        QVERIFY(!view.statusText().contains(text("(変更あり)")));
        // 77 again, so the save below has a pending change to write and then clear.
        retype(lv, QStringLiteral("77"));

        // Saving makes the file agree: nothing is pending any more.
        item("Save1")->trigger();
        // Once saved, the file and the page agree, so the list empties and the byte loses its
        // highlight.
        QTRY_COMPARE(changes(view), QStringList());
        QVERIFY(!view.highlighted(306));
    }

    // Offsets are hex with 0x or an h suffix and decimal otherwise; an r prefix makes them
    // slot-relative; surrounding blanks and full-width characters are accepted. A bare "1A0" has
    // hex letters without a hex marker and is refused.
    void offsetsAndByteSequencesAreReadAsWritten()
    {
        const struct {
            const char* text;
            std::optional<std::size_t> value;
            bool slotRelative;
        } offsets[] = {
            {"0x1A0", 0x1A0, false}, {"1a0h", 0x1A0, false}, {"416", 416, false},    {" 0X1a0 ", 0x1A0, false},
            {"r 0x1A0", 0x1A0, true}, {"R416", 416, true},      {"r1A0h", 0x1A0, true}, {"０ｘ１Ａ０", 0x1A0, false},
            {"1A0", std::nullopt, false}, {"0x", std::nullopt, false}, {"-5", std::nullopt, false},
            {"12 34", std::nullopt, false}, {"r", std::nullopt, false},
        };
        for (const auto& c : offsets) {
            const auto parsed = parseOffset(text(c.text));
            QCOMPARE(parsed.has_value(), c.value.has_value());
            if (parsed) {
                QCOMPARE(parsed->value, *c.value);
                QCOMPARE(parsed->slotRelative, c.slotRelative);
            }
        }
        using Bytes = std::vector<std::uint8_t>;
        // Byte lists take spaced, packed or comma-separated hex. A lone digit between separators
        // is one byte ("a 5" gives 0A 05), while a packed run of odd length such as "3F0" is
        // refused, as is blank input.
        const struct {
            const char* text;
            std::optional<Bytes> bytes;
        } sequences[] = {
            {"3F 00 1a", Bytes{0x3F, 0x00, 0x1A}}, {"3f001A", Bytes{0x3F, 0x00, 0x1A}},
            {"0x3F,0x00, 1a", Bytes{0x3F, 0x00, 0x1A}}, {"a 5", Bytes{0x0A, 0x05}},
            {"3F0", std::nullopt}, {"3G", std::nullopt}, {"  ", std::nullopt},
        };
        for (const auto& c : sequences)
            QCOMPARE(parseHexBytes(text(c.text)), c.bytes);
    }

    // A plain number is a file offset and must fall inside the slot shown; an r offset counts from
    // the slot's first byte.
    void ctrlGGoesToAFileOrSlotOffset()
    {
        openImage(SaveFiles::image({0, 1}));
        item("N21")->trigger(); // slot 2: file 0x0AAA..0x1554
        ByteView& view = openActiveView();
        const QKeySequence ctrlG(Qt::CTRL | Qt::Key_G);

        askWithKeys(view, ctrlG, QStringLiteral("0xB4A"), "GoToOffsetDialog");
        // 0xB4A - 0xAAA = 0xA0 = 160, that is row 10, column 0 of slot 2's table.
        QCOMPARE(current(view), 0xB4A - 0xAAA);
        QCOMPARE(selected(view), QList<int>{0xB4A - 0xAAA});
        QVERIFY(view.statusText().contains(QStringLiteral("0B4A")));
        askWithKeys(view, ctrlG, QStringLiteral("r 0x1A0"), "GoToOffsetDialog");
        QCOMPARE(current(view), 0x1A0);
        askWithKeys(view, ctrlG, QStringLiteral("2730"), "GoToOffsetDialog");
        // The first byte of slot 2 (the last of slot 1's frame, too).
        QCOMPARE(current(view), 0);
        QVERIFY(prompts().warnings().isEmpty());

        // Refusals say why and leave the cursor where it was.
        const struct {
            const char* answer;
            const char* says;
        } refused[] = {
            {"1A0h", "表示中のセーブデータ2 (0x0AAA..0x1554) の外"},
            {"9000", "ファイルの位置は 0..8191"},
            {"r 2731", "スロット内の位置は r 0..2730"},
            {"1A0", "位置として読めません"},
        };
        // Each refusal is checked against r 0, the cursor left by the 2730 jump, so a refused
        // answer must not move it.
        for (const auto& c : refused) {
            prompts().clear();
            askWithKeys(view, ctrlG, text(c.answer), "GoToOffsetDialog");
            QCOMPARE(prompts().warnings().size(), 1);
            QVERIFY2(prompts().warnings().first().contains(text(c.says)), qPrintable(prompts().warnings().first()));
            QCOMPARE(current(view), 0);
        }
    }

    void ctrlFFindsBytesAndF3TheNextWrappingAround()
    {
        SaveImage image = SaveFiles::image({0});
        // Across a row's end (r 910..912), and once more further on.
        for (int r : {910, 1090}) {
            // The same three bytes are planted twice; at r 910 they cross a row end, since 910 is
            // row 56, column 14, and 912 is row 57, column 0.
            image.setU8(SlotIndex(0), r, 0xA5);
            image.setU8(SlotIndex(0), r + 1, 0x5A);
            image.setU8(SlotIndex(0), r + 2, 0xC3);
        }
        // Recomputing the checksums keeps the planted bytes from also making the slot's checksum
        // wrong.
        UpdateSlotChecksums(image);
        openImage(image);
        ByteView& view = openActiveView();

        askWithKeys(view, QKeySequence::Find, QStringLiteral("a5 5A c3"), "FindBytesDialog");
        QCOMPARE(selected(view), (QList<int>{910, 911, 912}));
        QCOMPARE(current(view), 910);
        QTest::keyClick(table(view), Qt::Key_C, Qt::ControlModifier);
        // The copy keeps the table's rows, so the match split across rows 56 and 57 comes out as
        // two lines.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A5 5A\nC3"));

        QTest::keyClick(table(view), Qt::Key_F3);
        QCOMPARE(selected(view), (QList<int>{1090, 1091, 1092}));
        QVERIFY(!view.statusText().contains(text("先頭から続けました")));
        // From the second match there is no later one, so the search wraps to r 910 and says so in
        // the status line.
        QTest::keyClick(table(view), Qt::Key_F3);
        QCOMPARE(current(view), 910);
        QVERIFY2(view.statusText().contains(text("最後まで検索したので先頭から続けました")), qPrintable(view.statusText()));
        QVERIFY(prompts().warnings().isEmpty());

        // The two triples are 180 bytes apart, so the six-byte sequence occurs nowhere and a
        // warning names the slot searched.
        askWithKeys(view, QKeySequence::Find, QStringLiteral("A5 5A C3 A5 5A C3"), "FindBytesDialog");
        QCOMPARE(prompts().warnings(), QStringList{text("「A5 5A C3 A5 5A C3」はセーブデータ1に見つかりません。")});
        QCOMPARE(current(view), 910); // no match leaves the selection
        prompts().clear();
        askWithKeys(view, QKeySequence::Find, QStringLiteral("5G"), "FindBytesDialog");
        QCOMPARE(prompts().warnings().size(), 1);
        QVERIFY(prompts().warnings().first().contains(text("バイト列として読めません")));
    }

    void ctrlCCopiesTheSelectedBytesRowByRow()
    {
        openImage(SaveFiles::image({0}));
        ByteView& view = openActiveView();
        QTableView* t = table(view);
        // A click on r 30, a shift-click on r 50: the block rows 1..3, columns 2..14.
        for (auto [r, modifiers] : {std::pair{30, Qt::KeyboardModifiers()}, std::pair{50, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            const QModelIndex index = t->model()->index(r / 16, r % 16);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, t->visualRect(index).center());
        }
        QStringList expected;
        for (int row = 1; row <= 3; ++row) {
            QStringList cells;
            for (int column = 2; column <= 14; ++column)
                cells << view.cellText(row * 16 + column);
            expected << cells.join(QLatin1Char(' '));
        }
        // Clearing first keeps text left from an earlier copy from passing the comparison.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(QLatin1Char('\n')));
    }

    void highlightAndNoticeAreReadableOnLightAndDarkThemes()
    {
        // Slot 2's checksum is wrong (the notice shows) and Lv is typed (a
        // highlighted byte).
        openImage(wrongSlot2());
        item("N21")->trigger();
        showWindow();
        retype(child<NumberField>(w(), "ExEditChara1"), QStringLiteral("77"));
        ByteView& view = openView();
        QVERIFY(view.highlighted(306));
        auto* notice = child<NoticeLabel>(view, "BinaryViewNotice");
        QVERIFY(!notice->isHidden());

        // Explicit palettes, so the checks do not depend on the desktop theme the tests run under.
        QPalette light;
        light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
        light.setColor(QPalette::WindowText, Qt::black);
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        const struct {
            const char* name;
            QPalette palette;
        } themes[] = {{"light", light}, {"dark", dark}, {"light again", light}};
        for (const auto& theme : themes) {
            view.setPalette(theme.palette);
            const QModelIndex cell = table(view)->model()->index(306 / 16, 306 % 16);
            const QColor background = cell.data(Qt::BackgroundRole).value<QColor>();
            const QColor foreground = cell.data(Qt::ForegroundRole).value<QColor>();
            const QColor base = theme.palette.color(QPalette::Base);
            // 4.5 is the WCAG contrast minimum for normal text; 1.3 only asks that the highlight
            // differs visibly from the plain cell background.
            QVERIFY2(contrastRatio(foreground, background) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(theme.name).arg(contrastRatio(foreground, background))));
            QVERIFY2(contrastRatio(background, base) >= 1.3, theme.name); // the highlight shows at all
            QCOMPARE(notice->backgroundColor(), theme.palette.color(QPalette::Window));
            QVERIFY2(contrastRatio(notice->textColor(), notice->backgroundColor()) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(theme.name).arg(contrastRatio(notice->textColor(), notice->backgroundColor()))));
            // The notice has to stay red while it is moved to a readable shade, so red must
            // clearly exceed green.
            QVERIFY2(notice->textColor().red() > notice->textColor().green() + 60, theme.name); // still red

            // The main window's notice of the same wrong checksum.
            w().setPalette(theme.palette);
            auto* bar = child<NoticeLabel>(w(), "ChecksumNotice");
            QVERIFY(!bar->isHidden());
            QVERIFY2(contrastRatio(bar->textColor(), bar->backgroundColor()) >= 4.5, theme.name);
        }

        // Screenshots are taken only when VALGARD_SCREENSHOT_DIR is set; without it this part is
        // skipped.
        const QString shots = qEnvironmentVariable("VALGARD_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            view.resize(840, 520);
            hover(view, 306);
            view.setPalette(light);
            QVERIFY(view.grab().save(QDir(shots).filePath("byte-view.png")));
            view.setPalette(dark);
            QVERIFY(view.grab().save(QDir(shots).filePath("byte-view-dark.png")));
        }
    }

    void contrastIsMeasuredAsTheWcagDefinesIt()
    {
        // Relative luminance ranges from 0 to 1 and the ratio is (L1 + 0.05) / (L2 + 0.05), so
        // black on white gives 1.05 / 0.05 = 21 and equal colours give 1.
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::white), 1.0);
        // The grey that just misses 4.5 on white, as the guidelines' own example.
        QVERIFY(qAbs(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
        for (const QColor& background : {QColor(Qt::black), QColor(0x77, 0x77, 0x77), QColor(0x35, 0x35, 0x35), QColor(0x60, 0, 0)}) {
            // readableOn has to reach at least 4.5 on each background but stay below 4.6, so it
            // moves the colour only as far as it needs to.
            const QColor red = readableOn(QColor(0xB0, 0, 0), background);
            QVERIFY(contrastRatio(red, background) >= 4.5);
            QVERIFY2(contrastRatio(red, background) < 4.6, "moved no further than needed");
        }
        // On white, 0xB0 red already reads, so it is returned as it is.
        QCOMPARE(readableOn(QColor(0xB0, 0, 0), Qt::white), QColor(0xB0, 0, 0)); // a colour that reads is kept
    }
};

// QTEST_MAIN builds main() with the application object the widgets need and runs every private
// slot as a test.
QTEST_MAIN(ByteViewTest)
#include "ByteViewTest.moc"
