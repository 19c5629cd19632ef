#include "ui/Controls.h"

#include "ui/NumberField.h"

#include <QPushButton>

namespace valgard {

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!geometry.isNull())
        button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

NumberField* makeNumberField(QWidget* parent, const QString& name, std::int32_t max, const QRect& geometry)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    if (!geometry.isNull())
        field->setGeometry(geometry);
    field->setAlignment(Qt::AlignRight);
    field->setNumOnly(true);
    field->setMin(0);
    field->setMax(max);
    return field;
}

} // namespace valgard
