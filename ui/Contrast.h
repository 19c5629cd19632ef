#pragma once

#include <QColor>
#include <QLabel>

namespace valgard {

// Readability of text colours as the WCAG defines it: the relative
// luminance of an sRGB colour (0 black .. 1 white) and the contrast ratio
// of two colours (1 .. 21). Body text wants 4.5 or more.
inline constexpr double kReadableContrast = 4.5;
double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);

// wanted when it reaches minimum against background; else wanted moved
// toward black or white (whichever the background contrasts with more)
// just far enough to reach it. Pure black or white reach 4.58 at least on
// any background, so every minimum up to that is met.
QColor readableOn(const QColor& wanted, const QColor& background, double minimum = kReadableContrast);

// The two colours mixed: amount 0 gives a, 1 gives b.
QColor mixed(const QColor& a, const QColor& b, double amount);

// A warning line in red as readable as the theme allows: its text colour is
// the red moved to reach the contrast against the window colour behind it,
// and follows every change of the palette (a dark theme, a light one).
class NoticeLabel : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget* parent = nullptr);

    // The colour the text is drawn in, and the one behind it.
    QColor textColor() const { return palette().color(QPalette::WindowText); }
    QColor backgroundColor() const { return palette().color(QPalette::Window); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void followPalette();
};

} // namespace valgard
