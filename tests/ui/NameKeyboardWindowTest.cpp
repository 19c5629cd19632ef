/*
 * Drives the name keyboard dialog through its buttons and checks the results: where each key sits
 * and that its caption fits, how key clicks fill both the shown text and a 16-byte buffer, the
 * limit of eight characters, removal of a whole last character, and how each way of closing sets
 * the dialog's result. Every test opens its own shown dialog through openKeyboard and reads back
 * the panel label's text and keyboard().bytes().
 */
#include "support/UiProbe.h"
#include "ui/NameKeyboardDialog.h"
#include "vocab/NameKey.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <array>
#include <cstdint>
#include <memory>

using namespace valgard;
using namespace valgard::test;

namespace {

using Bytes = std::array<std::uint8_t, 16>;

// Shown so that geometry, visibility and key events are those of a real window; the caller owns
// the dialog.
std::unique_ptr<NameKeyboardDialog> openKeyboard()
{
    auto keyboard = std::make_unique<NameKeyboardDialog>();
    keyboard->show();
    return keyboard;
}

QPushButton* button(const QWidget& window, const QString& name) { return child<QPushButton>(window, name); }

QString panelText(const QWidget& window) { return child<QLabel>(window, "Panel1")->text(); }

} // namespace

class NameKeyboardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void keysSitOnTheGridWithReadableCaptions();
    void keysComposeBytesAndDisplay();
    void ninthCharacterIsIgnored();
    void removeLastTakesBackWholeCharacters();
    void okAcceptsAndEveryOtherCloseCancels();
};

void NameKeyboardWindowTest::keysSitOnTheGridWithReadableCaptions()
{
    auto window = openKeyboard();
    QCOMPARE(window->windowTitle(), QStringLiteral("名前"));
    QCOMPARE(window->size(), QSize(521, 434));

    int count = 0;
    // For every key in NameKeys there is a 25 by 25 button named Key_row_column at keyLeft and
    // keyTop, and its caption's width fits the button's content area, so no caption is clipped.
    for (const NameKey& key : NameKeys()) {
        auto* keyButton = button(*window, QStringLiteral("Key_%1_%2").arg(key.row).arg(key.column));
        const QString caption = qtText(key.caption);
        QCOMPARE(keyButton->text(), caption);
        QCOMPARE(keyButton->geometry(), QRect(NameKeyboardDialog::keyLeft(key.column), NameKeyboardDialog::keyTop(key.row), 25, 25));
        QStyleOptionButton option;
        option.initFrom(keyButton);
        const QRect area = keyButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, keyButton);
        QVERIFY2(QFontMetrics(keyButton->font()).horizontalAdvance(caption) <= area.width(), qPrintable(caption));
        ++count;
    }
    QCOMPARE(count, 227);

    // Block edges of the layout: 8, 32, .., 104, then 136 after the gap; rows 32 apart from 40.
    QCOMPARE(button(*window, "Key_1_1")->geometry().topLeft(), QPoint(8, 40));
    // Within a block columns step by 24 (8 + 4 × 24 = 104); the next block starts 32 further on,
    // at 136.
    QCOMPARE(button(*window, "Key_1_5")->geometry().topLeft(), QPoint(104, 40));
    QCOMPARE(button(*window, "Key_1_6")->geometry().topLeft(), QPoint(136, 40));
    // Rows step by 32 from 40: row 11 is at 40 + 10 × 32 = 360 and row 12 at 392.
    QCOMPARE(button(*window, "Key_11_20")->geometry().topLeft(), QPoint(488, 360));
    QCOMPARE(button(*window, "Key_12_19")->geometry().topLeft(), QPoint(464, 392));
    QCOMPARE(button(*window, "Key_12_19")->text(), QStringLiteral("(具)"));

    // None of the three command buttons is default or auto-default, so none of them is the button
    // Return presses.
    for (const char* name : {"Button216", "Button217", "Button218"}) {
        QVERIFY(!button(*window, name)->isDefault());
        QVERIFY(!button(*window, name)->autoDefault());
    }
    QCOMPARE(button(*window, "Button216")->text(), QStringLiteral("1文字戻る"));
}

void NameKeyboardWindowTest::keysComposeBytesAndDisplay()
{
    auto window = openKeyboard();
    QCOMPARE(panelText(*window), QString());
    clickKey(*window, 1, 1);  // あ, plain 0x91
    clickKey(*window, 1, 16); // ガ, escaped 32
    clickKey(*window, 11, 1); // A, plain 0x41
    clickKey(*window, 12, 8); // (兜), plain 39
    QCOMPARE(panelText(*window), QStringLiteral("あガA(兜)"));
    QCOMPARE(window->displayText(), panelText(*window));
    // Braced init zero-fills the rest of the 16 bytes; ガ alone takes two bytes, so four characters
    // make five bytes.
    const Bytes expected{0x91, 25, 32, 0x41, 39};
    QCOMPARE(window->keyboard().bytes(), expected);
    QCOMPARE(window->keyboard().charCount(), 4);
}

void NameKeyboardWindowTest::ninthCharacterIsIgnored()
{
    auto window = openKeyboard();
    for (int n = 0; n < 8; ++n)
        clickKey(*window, 1, 16); // ガ takes two bytes
    // Eight two-byte characters fill all 16 bytes, so a ninth click, even on a one-byte key,
    // changes neither text nor bytes.
    const QString full = panelText(*window);
    QCOMPARE(full, QString(8, QChar(u'ガ')));
    clickKey(*window, 1, 1);
    QCOMPARE(panelText(*window), full);
    Bytes expected;
    // Every pair of the 16 bytes is written, so the array left uninitialised above ends fully set.
    for (std::size_t i = 0; i < expected.size(); i += 2) {
        expected[i] = 25;
        expected[i + 1] = 32;
    }
    QCOMPARE(window->keyboard().bytes(), expected);
}

void NameKeyboardWindowTest::removeLastTakesBackWholeCharacters()
{
    auto window = openKeyboard();
    auto* back = button(*window, "Button216");
    clickKey(*window, 5, 12); // ぴ, escaped 25: the escape byte twice
    clickKey(*window, 1, 6);  // ア
    QCOMPARE(window->keyboard().bytes(), (Bytes{25, 25, 0xB1}));

    // The back button takes off one byte for ア and then both bytes for ぴ, a whole character each
    // time.
    click(back);
    QCOMPARE(window->keyboard().bytes(), (Bytes{25, 25}));
    QCOMPARE(panelText(*window), QStringLiteral("ぴ"));
    click(back);
    QCOMPARE(window->keyboard().bytes(), Bytes{});
    QCOMPARE(panelText(*window), QString());
    click(back); // nothing left: no effect
    QCOMPARE(window->keyboard().charCount(), 0);
}

void NameKeyboardWindowTest::okAcceptsAndEveryOtherCloseCancels()
{
    auto accepted = openKeyboard();
    clickKey(*accepted, 2, 1); // か
    // Button218 accepts and hides, keeping the bytes built; Button217 below rejects.
    click(button(*accepted, "Button218"));
    QVERIFY(!accepted->isVisible());
    QCOMPARE(accepted->result(), int(QDialog::Accepted));
    QCOMPARE(accepted->keyboard().bytes(), (Bytes{150}));

    auto cancelled = openKeyboard();
    clickKey(*cancelled, 2, 1);
    click(button(*cancelled, "Button217"));
    QVERIFY(!cancelled->isVisible());
    QCOMPARE(cancelled->result(), int(QDialog::Rejected));

    auto escaped = openKeyboard();
    // The result is set to Accepted first, so a Rejected afterwards shows that Escape, and close()
    // below, set it themselves.
    escaped->setResult(QDialog::Accepted);
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    QVERIFY(!escaped->isVisible());
    QCOMPARE(escaped->result(), int(QDialog::Rejected));

    auto closed = openKeyboard();
    closed->setResult(QDialog::Accepted);
    closed->close();
    QCOMPARE(closed->result(), int(QDialog::Rejected));
}

QTEST_MAIN(NameKeyboardWindowTest)
#include "NameKeyboardWindowTest.moc"
