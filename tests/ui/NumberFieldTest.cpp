/*
 * Checks NumberField in its number-only mode, where every key, paste and step leaves text that is
 * filtered, clamped between Min and Max and formatted in decimal or upper-case hex, and in plain
 * mode, where it behaves as an ordinary line edit. A Max of 0 means no range: nothing is clamped
 * and negative values stay. value() parses the whole text as a 32-bit number and gives 0 for
 * anything else. The tests also pin the signals an owner sees: changed with clamped text only,
 * keyDown, which in number-only mode is not sent for Up and Down, and doubleClicked.
 */
#include "ui/NumberField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <memory>

using namespace valgard;

namespace {

// Number-only with the given range, right-aligned and shown, so typed keys reach it and the text
// is laid out.
std::unique_ptr<NumberField> makeField(int max, int min = 0, bool hex = false)
{
    auto field = std::make_unique<NumberField>();
    field->setNumOnly(true);
    field->setAsHex(hex);
    field->setMax(max);
    field->setMin(min);
    field->setAlignment(Qt::AlignRight);
    field->resize(80, 20);
    field->show();
    return field;
}

// One wheel event at the widget's centre with the vertical angle delta given (120 per notch) and
// no pixel delta, delivered straight to that widget.
void wheel(QWidget* target, int deltaY)
{
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class NumberFieldTest : public QObject {
    Q_OBJECT
private slots:
    void typingShowsClampedTextAfterEveryKey_data();
    void typingShowsClampedTextAfterEveryKey();
    void settingValueClampsAndFormats_data();
    void settingValueClampsAndFormats();
    void readingValueOfArbitraryText_data();
    void readingValueOfArbitraryText();
    void pasteGoesThroughTheFilter_data();
    void pasteGoesThroughTheFilter();
    void standardEditKeys_data();
    void standardEditKeys();
    void emptyTextStaysEmptyOnlyWhileMinIsZero();
    void stepping_data();
    void stepping();
    void ownerSeesOnlyClampedTextAndNoUpDown();
    void wheelNeverScrollsTheWindowBehind();
    void plainModeIsAnOrdinaryField();
    void switchingNumOnlyResetsText();
    void doubleClickIsSignalled();
    void hexFieldSaysSo();
};

void NumberFieldTest::typingShowsClampedTextAfterEveryKey_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("value");

    // The text is checked after each key: "300" is "3", "30", then 300 is over 255 and shows as
    // "255".
    QTest::newRow("3,0,0 under 255") << false << 255 << "300" << QStringList{"3", "30", "255"} << 255;
    // In decimal the letters, signs and the blank are dropped without a trace, so the text only
    // grows at "2".
    QTest::newRow("letters, signs and blanks dropped") << false << 255 << "1a-+ 2F"
                                                        << QStringList{"1", "1", "1", "1", "1", "12", "12"} << 12;
    QTest::newRow("hex lower case becomes upper") << true << 255 << "1f" << QStringList{"1", "1F"} << 31;
    QTest::newRow("hex beyond F dropped") << true << 255 << "gG9" << QStringList{"", "", "9"} << 9;
    // "AB0" is 0xAB0 = 2736, past 255, so the field shows FF.
    QTest::newRow("hex clamps to FF") << true << 255 << "ab0" << QStringList{"A", "AB", "FF"} << 255;
    QTest::newRow("no range, no clamp") << false << 0 << "99999" << QStringList{"9", "99", "999", "9999", "99999"}
                                        << 99999;
}

void NumberFieldTest::typingShowsClampedTextAfterEveryKey()
{
    QFETCH(bool, hex);
    QFETCH(int, max);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);
    QFETCH(int, value);

    auto field = makeField(max, 0, hex);
    // Empty to begin with, so the first entry seen is the single key typed.
    field->clear();
    QStringList seen;
    // One key per call, so the text can be recorded after each.
    for (const QChar ch : keys) {
        QTest::keyClicks(field.get(), QString(ch));
        seen << field->text();
    }
    QCOMPARE(seen, shown);
    QCOMPARE(field->value(), value);
}

void NumberFieldTest::settingValueClampsAndFormats_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("above Max") << false << 255 << 0 << 300 << "255";
    QTest::newRow("below Min") << false << 255 << 0 << -5 << "0";
    // setValue clamps into Min to Max before formatting: 5 under a Min of 10 shows "10".
    QTest::newRow("below a raised Min") << false << 20 << 10 << 5 << "10";
    QTest::newRow("hex 255") << true << 255 << 0 << 255 << "FF";
    QTest::newRow("hex 16") << true << 255 << 0 << 16 << "10";
    QTest::newRow("hex 10") << true << 255 << 0 << 10 << "A";
    QTest::newRow("hex 0") << true << 255 << 0 << 0 << "0";
    QTest::newRow("no range keeps negative") << false << 0 << 0 << -7 << "-7";
    // Without a range a negative value in hex shows its 32-bit two's complement, -1 as FFFFFFFF.
    QTest::newRow("hex negative as 32-bit pattern") << true << 0 << 0 << -1 << "FFFFFFFF";
    QTest::newRow("hex eight digits") << true << 0 << 0 << 0x10000000 << "10000000";
    QTest::newRow("decimal has no leading zeros") << false << 99999999 << 0 << 99999999 << "99999999";
}

void NumberFieldTest::settingValueClampsAndFormats()
{
    QFETCH(bool, hex);
    QFETCH(int, max);
    QFETCH(int, min);
    QFETCH(int, value);
    QFETCH(QString, shown);

    auto field = makeField(max, min, hex);
    field->setValue(value);
    QCOMPARE(field->text(), shown);
}

// value() of text put in directly: decimal must be a whole signed 32-bit number and hex a whole
// unsigned 32-bit pattern, else 0; "2147483648" is one past INT_MAX and reads 0, "FFFFFFFF" reads
// -1, and a sign in hex reads 0.
void NumberFieldTest::readingValueOfArbitraryText_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << false << "" << 0;
    QTest::newRow("digits then a letter") << false << "12a" << 0;
    QTest::newRow("negative") << false << "-2147483648" << INT_MIN;
    QTest::newRow("beyond 32 bits") << false << "2147483648" << 0;
    QTest::newRow("lone sign") << false << "-" << 0;
    QTest::newRow("hex 1F") << true << "1F" << 31;
    QTest::newRow("hex lower case") << true << "ff" << 255;
    QTest::newRow("hex full pattern") << true << "FFFFFFFF" << -1;
    QTest::newRow("hex beyond 32 bits") << true << "100000000" << 0;
    QTest::newRow("hex with a sign") << true << "-1" << 0;
}

void NumberFieldTest::readingValueOfArbitraryText()
{
    QFETCH(bool, hex);
    QFETCH(QString, text);
    QFETCH(int, value);

    auto field = makeField(0, 0, hex); // no range: the text stays as set
    field->setText(text);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->value(), value);
}

void NumberFieldTest::pasteGoesThroughTheFilter_data()
{
    QTest::addColumn<bool>("contextMenu"); // else Shift+Insert
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    QTest::newRow("menu: digits then a letter") << true << false << "12a" << "12";
    QTest::newRow("menu: clamped") << true << false << "300" << "255";
    QTest::newRow("menu: signs and blanks dropped") << true << false << " -1 2+" << "12";
    QTest::newRow("menu: nothing numeric") << true << false << "abc" << "";
    // Full-width digits are taken as their ASCII digits.
    QTest::newRow("menu: full-width digits") << true << false << QString::fromUtf8("１２") << "12";
    QTest::newRow("menu: hex lower case") << true << true << "fg" << "F";
    // Too long for 32 bits, where the text alone reads 0: the bound shows.
    QTest::newRow("menu: beyond 32 bits") << true << false << "3000000000" << "255";
    QTest::newRow("menu: far beyond 32 bits") << true << false << "12345678901234567890" << "255";
    QTest::newRow("menu: hex beyond 32 bits") << true << true << "123456789" << "FF";
    // 0x90000000 has its top bit set, so as a 32-bit value it reads negative, and yet the bound FF
    // is shown rather than the Min 0.
    QTest::newRow("menu: hex that reads negative") << true << true << "90000000" << "FF";
    QTest::newRow("Shift+Insert: digits then a letter") << false << false << "7x" << "7";
}

void NumberFieldTest::pasteGoesThroughTheFilter()
{
    QFETCH(bool, contextMenu);
    QFETCH(bool, hex);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    auto field = makeField(255, 0, hex);
    field->clear();
    QApplication::clipboard()->setText(pasted);
    if (contextMenu) {
        const QPoint at = field->rect().center();
        // The context menu is raised by an event, as a right click would raise it, and its paste
        // action is found by its object name.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field.get(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        // Waits for the menu to close, so the text is read after the paste has been handled.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        // Shift+Insert is the other standard paste key.
        QTest::keyClick(field.get(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(field->text(), shown);
}

void NumberFieldTest::standardEditKeys_data()
{
    // Keys as typed: a letter with "^" before it is pressed with Ctrl, "<"
    // is Shift+Left; every other character is typed as it is.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clipboard"); // after the keys; "7x" before them

    // Every row starts from "20" with the cursor at the end and "7x" on the clipboard.
    QTest::newRow("select all, then typing replaces") << "^A77" << "77" << "7x";
    // Shift+Left selects the "0", and 9 replaces it: "29".
    QTest::newRow("typing over a part selected") << "<9" << "29" << "7x";
    QTest::newRow("copy") << "^A^C" << "20" << "20";
    QTest::newRow("cut") << "^A^X" << "" << "20";
    QTest::newRow("paste goes through the filter") << "^V" << "207" << "7x";
    // Cut all, type 9, copy it; the first paste replaces the selection with "9", the next two give
    // "99" and "999", which clamps to 255.
    QTest::newRow("paste over all, clamped") << "^A^X9^A^C^V^V^V" << "255" << "9";
    // Ctrl+B, Ctrl+Q and Ctrl+1 leave text and clipboard as they were.
    QTest::newRow("other Ctrl letters do nothing") << "^B^Q^1" << "20" << "7x";
}

void NumberFieldTest::standardEditKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, clipboard);

    auto field = makeField(255);
    field->setValue(20);
    field->end(false);
    QApplication::clipboard()->setText(QStringLiteral("7x"));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('^')) {
            const char letter = keys.at(++i).toLatin1();
            // Qt's key codes for A to Z and for 0 to 9 run in order, so an offset from Key_A or
            // Key_0 gives the key.
            const auto key = static_cast<Qt::Key>(letter >= 'A' ? Qt::Key_A + (letter - 'A') : Qt::Key_0 + (letter - '0'));
            QTest::keyClick(field.get(), key, Qt::ControlModifier);
        } else if (c == QLatin1Char('<')) {
            QTest::keyClick(field.get(), Qt::Key_Left, Qt::ShiftModifier);
        } else {
            QTest::keyClick(field.get(), c.toLatin1());
        }
    }
    QCOMPARE(field->text(), shown);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// With Min 0 the emptied field stays empty and reads 0; with a Min of 1 the empty text becomes
// "1".
void NumberFieldTest::emptyTextStaysEmptyOnlyWhileMinIsZero()
{
    auto field = makeField(255);
    field->setValue(5);
    QTest::keyClick(field.get(), Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    QCOMPARE(field->value(), 0);

    auto raised = makeField(255, 1);
    raised->setValue(5);
    QTest::keyClick(raised.get(), Qt::Key_Backspace);
    QCOMPARE(raised->text(), QStringLiteral("1"));
}

void NumberFieldTest::stepping_data()
{
    QTest::addColumn<bool>("byWheel");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("shown");

    for (const bool byWheel : {false, true}) {
        const char* how = byWheel ? "wheel" : "key";
        QTest::addRow("%s up", how) << byWheel << false << 255 << 254 << 1 << "255";
        QTest::addRow("%s up at Max", how) << byWheel << false << 255 << 255 << 1 << "255";
        QTest::addRow("%s down", how) << byWheel << false << 255 << 1 << -1 << "0";
        QTest::addRow("%s down at Min", how) << byWheel << false << 255 << 0 << -1 << "0";
        // Without a range stepping goes below 0; in hex the -1 reached shows as FFFFFFFF.
        QTest::addRow("%s down without range", how) << byWheel << false << 0 << 0 << -1 << "-1";
        QTest::addRow("%s hex down without range", how) << byWheel << true << 0 << 0 << -1 << "FFFFFFFF";
        // 15 plus one is 16, shown in hex as "10".
        QTest::addRow("%s hex up", how) << byWheel << true << 255 << 15 << 1 << "10";
    }
}

void NumberFieldTest::stepping()
{
    QFETCH(bool, byWheel);
    QFETCH(bool, hex);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(int, direction);
    QFETCH(QString, shown);

    auto field = makeField(max, 0, hex);
    field->setValue(start);
    if (byWheel)
        wheel(field.get(), direction * 360); // three notches in one event: still one step
    else
        QTest::keyClick(field.get(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(field->text(), shown);
}

// changed fires after clamping, so the owner sees "255" and never "300"; keyDown fires for the
// digits and Left but for neither Up nor Down.
void NumberFieldTest::ownerSeesOnlyClampedTextAndNoUpDown()
{
    auto field = makeField(255);
    field->clear();
    QStringList notified;
    connect(field.get(), &NumberField::changed, field.get(), [&] { notified << field->text(); });
    QSignalSpy keys(field.get(), &NumberField::keyDown);

    QTest::keyClicks(field.get(), QStringLiteral("300"));
    QCOMPARE(notified, (QStringList{"3", "30", "255"}));

    QTest::keyClick(field.get(), Qt::Key_Down);
    QTest::keyClick(field.get(), Qt::Key_Up);
    QTest::keyClick(field.get(), Qt::Key_Left);
    QCOMPARE(notified.last(), QStringLiteral("255"));
    // Three from typing 3, 0, 0, then "254" from Down and "255" from Up; Left sends no changed.
    QCOMPARE(notified.size(), 5); // Down and Up changed the text
    QList<int> keyCodes;
    // The first argument of each keyDown is the key code.
    for (const auto& args : keys)
        keyCodes << args.at(0).toInt();
    QCOMPARE(keyCodes, (QList<int>{Qt::Key_3, Qt::Key_0, Qt::Key_0, Qt::Key_Left}));
}

// In both modes the field sits at the top of a scroll area made 2000 px taller than its view, so a
// wheel that passed through would scroll it.
void NumberFieldTest::wheelNeverScrollsTheWindowBehind()
{
    for (const bool numOnly : {true, false}) {
        QScrollArea area;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* field = new NumberField;
        field->setNumOnly(numOnly);
        field->setMax(255);
        layout->addWidget(field);
        layout->addSpacing(2000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        wheel(field, -120);
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QCOMPARE(field->text(), numOnly ? QStringLiteral("0") : QString()); // at Min, or plain: no change

        // The same wheel beside the field does scroll, so the check above can fail.
        wheel(area.viewport(), -120);
        QVERIFY(area.verticalScrollBar()->value() > 0);
    }
}

// Without number-only any text is kept, value() reads 0, setValue leaves the text, and Up only
// sends keyDown.
void NumberFieldTest::plainModeIsAnOrdinaryField()
{
    NumberField field;
    field.setMax(255);
    field.show();
    QTest::keyClicks(&field, QStringLiteral("a-9 x"));
    QCOMPARE(field.text(), QStringLiteral("a-9 x"));
    QCOMPARE(field.value(), 0);
    field.setValue(42);
    QCOMPARE(field.text(), QStringLiteral("a-9 x"));

    QSignalSpy keys(&field, &NumberField::keyDown);
    QTest::keyClick(&field, Qt::Key_Up);
    QCOMPARE(keys.size(), 1);
    QCOMPARE(field.text(), QStringLiteral("a-9 x"));
}

// Turning number-only on replaces the text with "0", turning it on again changes nothing, and
// turning it off empties the text.
void NumberFieldTest::switchingNumOnlyResetsText()
{
    NumberField field;
    field.setText(QStringLiteral("abc"));
    field.setNumOnly(true);
    QCOMPARE(field.text(), QStringLiteral("0"));
    field.setText(QStringLiteral("7"));
    field.setNumOnly(true); // not a change
    QCOMPARE(field.text(), QStringLiteral("7"));
    field.setNumOnly(false);
    QCOMPARE(field.text(), QString());
}

void NumberFieldTest::doubleClickIsSignalled()
{
    auto field = makeField(255);
    QSignalSpy spy(field.get(), &NumberField::doubleClicked);
    QTest::mouseDClick(field.get(), Qt::LeftButton, Qt::NoModifier, field->rect().center());
    QCOMPARE(spy.size(), 1);
}


// In hex mode the field gains an accessible description and a left text margin for its mark;
// decimal has neither, and leaving hex removes both.
void NumberFieldTest::hexFieldSaysSo()
{
    auto hex = makeField(255, 0, true);
    hex->resize(41, 21); // the picker's id field
    auto decimal = makeField(255);
    hex->setValue(255);
    QCOMPARE(hex->text(), QStringLiteral("FF"));
    QCOMPARE(hex->accessibleDescription(), QStringLiteral("16進数"));
    QCOMPARE(decimal->accessibleDescription(), QString());
    QCOMPARE(decimal->textMargins().left(), 0);
    // The mark takes the left edge; the digits keep the room they need.
    const int mark = hex->textMargins().left();
    QVERIFY(mark > 0);
    QStyleOptionFrame option;
    option.initFrom(hex.get());
    const QRect inside = hex->style()->subElementRect(QStyle::SE_LineEditContents, &option, hex.get());
    // At the small size set above, the content area less the margin still has room for "FF".
    QVERIFY(inside.width() - mark >= hex->fontMetrics().horizontalAdvance(QStringLiteral("FF")));
    hex->setAsHex(false);
    QCOMPARE(hex->textMargins().left(), 0);
    QCOMPARE(hex->accessibleDescription(), QString());
}

QTEST_MAIN(NumberFieldTest)
#include "NumberFieldTest.moc"
