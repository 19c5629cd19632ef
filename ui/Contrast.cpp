#include "ui/Contrast.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace valgard {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The red of the notice on a light window, the one it starts from.
const QColor kNoticeRed(0xB0, 0x00, 0x00);

} // namespace

double relativeLuminance(const QColor& color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor& a, const QColor& b, double amount)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    auto mix = [amount](float p, float q) { return p + (q - p) * static_cast<float>(amount); };
    return QColor::fromRgbF(mix(x.redF(), y.redF()), mix(x.greenF(), y.greenF()), mix(x.blueF(), y.blueF()));
}

QColor readableOn(const QColor& wanted, const QColor& background, double minimum)
{
    if (contrastRatio(wanted, background) >= minimum)
        return wanted;
    const QColor toward = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                              ? QColor(Qt::black)
                              : QColor(Qt::white);
    // The contrast grows steadily along the way: halve the interval to the
    // least change that reaches it, keeping as much of the colour as can be.
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 20; ++i) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mixed(wanted, toward, middle), background) >= minimum)
            high = middle;
        else
            low = middle;
    }
    return mixed(wanted, toward, high);
}

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) { followPalette(); }

void NoticeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void NoticeLabel::followPalette()
{
    const QColor color = readableOn(kNoticeRed, backgroundColor());
    // Setting the colour is a palette change itself: only when it differs.
    if (textColor() == color)
        return;
    // A palette of this one role: every other one still comes from the
    // window, so a later change of its theme reaches the label.
    QPalette own;
    own.setResolveMask(0);
    own.setColor(QPalette::WindowText, color);
    setPalette(own);
}

} // namespace valgard
