/*
 * Helpers for Qt widget tests. They find controls and actions by object name, check that interface
 * texts are translated and drawable, and drive widgets with synthetic mouse, key, input-method and
 * drag-and-drop events sent through QTest or QApplication::sendEvent. Clicks on list and table
 * entries first scroll the entry into view, so the point aimed at lies inside the viewport. Text
 * entry sends key presses for ASCII and an input-method commit for anything else.
 */
#include "support/UiProbe.h"

#include "ui/NumberField.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRawFont>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace valgard::test {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The explicit size means the view needs no terminating nul, and any embedded nul bytes are kept.
QString qtText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QAction* actionNamed(QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

bool looksJapanese(const QString& s)
{
    for (const QChar c : s) {
        // Blocks checked: hiragana and katakana 0x3040-0x30FF, CJK unified ideographs
        // 0x4E00-0x9FFF, halfwidth and fullwidth forms 0xFF00-0xFFEF. One such character is
        // enough, and an empty string gives false.
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

QString missingGlyphs(const QFont& font, const QString& s)
{
    // The raw font is resolved for the Japanese writing system, so characters are checked against
    // the face Qt would use for Japanese text.
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
    QString missing;
    // Blank characters are skipped, so they never count as missing.
    for (QChar c : s)
        if (!c.isSpace() && !raw.supportsCharacter(c))
            missing += c;
    return missing;
}

bool captionFits(const QAbstractButton& box)
{
    // The style option is filled from the button itself, so subElementRect gives the room the
    // style leaves for the caption beside the indicator.
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    // Any button that is not a radio button is measured as a check box.
    const bool radio = qobject_cast<const QRadioButton*>(&box);
    const QRect text =
        box.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &box);
    return text.width() >= box.fontMetrics().horizontalAdvance(box.text());
}

void typeText(QWidget* field, const QString& text)
{
    // The field takes the focus before any event arrives, as a user's typing would give it.
    field->setFocus();
    // An empty text counts as ASCII, because all_of over nothing is true, so it goes to keyClicks
    // and sends no key.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    // A commit string with no preedit inserts the whole text at once, as an input method does when
    // it finishes composing.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

QRect rectIn(const QWidget& window, const QWidget& widget)
{
    // widget must be window or one of its descendants for mapTo to give window coordinates.
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void clickKey(const QWidget& keyboard, int row, int column)
{
    // Keys are found by object name, for example row 2 and column 5 give "Key_2_5". child ends the
    // run if there is no such key.
    click(child<QPushButton>(keyboard, QStringLiteral("Key_%1_%2").arg(row).arg(column)));
}

QPoint entryPoint(QListWidget* list, int row)
{
    // visualItemRect is in viewport coordinates, and it only lands inside the viewport once the
    // item has been scrolled into view.
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

void clickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers)
{
    // Item views take mouse input on their viewport, so the click and its point are both in
    // viewport terms.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, entryPoint(list, row));
}

void doubleClickAt(QWidget* target, const QPoint& at)
{
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClickEntry(QListWidget* list, int row) { doubleClickAt(list->viewport(), entryPoint(list, row)); }

void doubleClickRow(QTableWidget* grid, int row)
{
    // Column 0 stands for the whole row and is scrolled into view for the same reason as in
    // entryPoint.
    grid->scrollToItem(grid->item(row, 0));
    doubleClickAt(grid->viewport(), grid->visualItemRect(grid->item(row, 0)).center());
}

void retype(NumberField* field, const QString& keys)
{
    // End puts the cursor after the last character, so each Backspace removes one character until
    // the text is empty.
    QTest::keyClick(field, Qt::Key_End);
    while (!field->text().isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
}

bool dropFiles(QWidget& target, const QStringList& paths)
{
    // The data is offered both as file URLs and as the paths joined by newlines.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    mime.setText(paths.join(QLatin1Char('\n')));
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // A target that ignores the enter event would get no drop from a real drag either, so the drop
    // is not sent.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

} // namespace valgard::test
