#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string_view>

class QPushButton;

namespace valgard {
class NumberField;

// The windows place their controls by hand, at the coordinates of their
// window descriptions. Every control carries its name: the status hints
// and the tests find it by that name.

// A UTF-8 text of the catalogues or the model, for a control.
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

// A push button that is never a default button, so Return in a field of the
// window does not press it. For a layout, geometry may be left empty.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry = {});

// A number field as every window has it: digits only, right-aligned, in
// 0..max, showing "0". Placed later when geometry is left empty.
NumberField* makeNumberField(QWidget* parent, const QString& name, std::int32_t max, const QRect& geometry = {});

} // namespace valgard
