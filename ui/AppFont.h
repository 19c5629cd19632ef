#pragma once

#include <QFont>

namespace valgard {

// The editor's one font: a Japanese proportional Gothic at 12 pixels, so
// that kana and kanji never fall back to empty boxes.
class AppFont {
public:
    // The family used: the first installed of the preferred Gothic faces,
    // else any family that declares Japanese.
    static QString family();
    static QFont font();
    // Sets the font for the whole application; call once after QApplication.
    static void install();
};

} // namespace valgard
