#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>

class QFont;
class QPainter;
class QString;

namespace valgard {

// A short line of text laid out once in one font, to be drawn many times.
//
// Most texts of the byte view (hex digits, numbers, field names in kana and
// kanji) need nothing from a text layout but each character's glyph in the
// font and its advance: those are looked up directly, a tenth of the cost of
// the toolkit's full layout. A text the font does not cover whole, or that
// needs shaping (right-to-left scripts, combining marks, controls), takes
// the full layout, with font fallback; so does every text of a font that
// kerns or joins letters by default.
class ShapedText {
public:
    ShapedText() = default;
    ShapedText(const QString& text, const QFont& font);

    // The text's width and line height, as the full layout gives them.
    QSizeF size() const { return size_; }
    // Draws the text with its top left at `topLeft`, in the painter's pen.
    void draw(QPainter& painter, QPointF topLeft) const;
    // Whether the glyphs were looked up directly rather than laid out.
    bool direct() const { return direct_; }

private:
    QGlyphRun glyphs_;    // the direct glyphs, on the baseline at y = 0
    QStaticText layout_;  // the full layout otherwise
    QSizeF size_;
    qreal ascent_ = 0;
    bool direct_ = false;
};

} // namespace valgard
