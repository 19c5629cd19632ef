#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>

class QAbstractButton;
class QAction;
class QFont;
class QListWidget;
class QTableWidget;
class QWidget;

namespace valgard {
class NumberField;
} // namespace valgard

namespace valgard::test {

// Finding and looking.

// A text of the test itself, written as UTF-8.
QString text(const char* utf8);
// A text of the catalogues or the model, as a control shows it.
QString qtText(std::string_view utf8);

// The child of parent named name. A missing control ends the test run with
// its name: every later step would only fail less clearly.
template <typename T>
T* child(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

// A menu item of window by its objectName; null when there is none.
QAction* actionNamed(QWidget& window, const char* name);

// Whether s holds kana, CJK ideographs or full-width forms: what an
// untranslated text of the interface shows.
bool looksJapanese(const QString& s);
// The characters of s that font has no glyph for (they would show as boxes).
QString missingGlyphs(const QFont& font, const QString& s);

// Whether a radio button or check box shows its whole caption beside its mark.
bool captionFits(const QAbstractButton& box);

// Where widget lies in window's coordinates.
QRect rectIn(const QWidget& window, const QWidget& widget);

// Driving, with the events a window system delivers.

void click(QAbstractButton* button);
// Clicks the key of the name keyboard at row and column of its grid.
void clickKey(const QWidget& keyboard, int row, int column);

// The middle of a list entry, scrolled into view first.
QPoint entryPoint(QListWidget* list, int row);
void clickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press, release, double-click, release at a point of target.
void doubleClickAt(QWidget* target, const QPoint& at);
void doubleClickEntry(QListWidget* list, int row);
void doubleClickRow(QTableWidget* grid, int row);

// Types text into field, which takes the focus: ASCII as key presses, other
// text as an input method commits it (QTest's key presses are Latin-1 only).
void typeText(QWidget* field, const QString& text);

// Empties the field with Backspace and types keys into it.
void retype(NumberField* field, const QString& keys);

// Drags the files onto target and drops them there, as a file manager does:
// the paths as file URLs and as plain text. Returns whether the drop was
// accepted (finished with the sender).
bool dropFiles(QWidget& target, const QStringList& paths);

} // namespace valgard::test
