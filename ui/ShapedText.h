#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QStaticText>

class QPainter;
class QString;

namespace valgard {

// A font, with what ShapedText needs of it found once: its glyphs, and
// whether it kerns or joins letters by default (a kern table, or kern,
// liga, clig, calt or rlig among its layout features), in which case every
// text in it takes the full layout.
class GlyphFont {
public:
    explicit GlyphFont(const QFont& font);

    const QFont& font() const { return font_; }
    const QRawFont& glyphs() const { return glyphs_; }
    // Whether a plain text may be drawn from its glyphs looked up directly.
    bool plainTextStaysPlain() const { return plain_; }

private:
    QFont font_;
    QRawFont glyphs_;
    bool plain_ = false;
};

// A short line of text laid out once in one font, to be drawn many times.
//
// Most texts of the byte view (hex digits, numbers, field names in kana and
// kanji) need nothing from a text layout but each character's glyph in the
// font and its advance: those are looked up directly, a tenth of the cost of
// the toolkit's full layout. A text the font does not cover whole, or that
// needs shaping (right-to-left scripts, combining marks, controls), takes
// the full layout, with font fallback; so does every text of a font that
// kerns or joins letters by default (GlyphFont).
class ShapedText {
public:
    ShapedText() = default;
    ShapedText(const QString& text, const GlyphFont& font);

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
