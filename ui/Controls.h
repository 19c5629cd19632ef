#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string_view>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace valgard {
class NumberField;

// The windows place their controls by hand, at the coordinates of their
// window descriptions. Every control carries its name: the status hints
// and the tests find it by that name.

// A UTF-8 text of the catalogues or the model, for a control. The blank
// entry's text (BlankText) comes in the interface's language.
QString qtText(std::string_view text);

// A captioned control (label, radio button, check box, group box, ...) with
// its name and its place in parent.
template <typename Control>
Control* makeControl(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* control = new Control(caption, parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A radio button or check box that stands for an area (a formation cell, a
// stage of a grid): a press anywhere in its rectangle hits it, not only on
// its indicator and caption, which leave a short caption's cell mostly dead.
template <typename Button>
class AreaButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Makes caption the name a screen reader gives control: the label becomes
// its buddy, and item views, whose accessible name ignores buddies, also
// take the caption's text as their accessible name.
void nameByCaption(QLabel* caption, QWidget* control);

// A push button that is never a default button, so Return in a field of the
// window does not press it. For a layout, geometry may be left empty.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry = {});

// A number field as every window has it: digits only, right-aligned, in
// 0..max, showing "0". Placed later when geometry is left empty.
NumberField* makeNumberField(QWidget* parent, const QString& name, std::int32_t max, const QRect& geometry = {});

// Lays list's entries out in cells of size cell, running down and on into
// the next column, with no line between two rows: every pixel of a row
// belongs to an entry, so a click there picks it. A press on the empty
// space below the last row keeps the selection (a picker's OK reads it).
// Call once the entries are in.
void setListCells(QListWidget* list, const QSize& cell);

// A filter field's clear button: shown while the field holds text, a click
// empties the field as an edit of its own (Ctrl+Z brings the text back).
// Drawn here rather than taken from the style, which looks the icon up in
// the desktop's icon theme first: under X11 that lookup alone cost more
// than a third of the main window's start. The action is named name.
void addClearButton(QLineEdit* field, const QString& name);

} // namespace valgard
