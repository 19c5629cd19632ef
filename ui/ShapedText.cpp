#include "ui/ShapedText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>

namespace valgard {

namespace {

// A character that a text layout would draw as its own glyph, left to
// right, with nothing to combine or reorder.
bool Plain(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
    case QChar::DirWS:
        return true;
    default:
        return false;
    }
}

// Whether a layout-table's feature list (GSUB or GPOS) names one of tags.
// A table too short to read counts as naming them.
bool NamesFeature(const QByteArray& table, std::initializer_list<const char*> tags)
{
    if (table.isEmpty())
        return false;
    const auto u16 = [&table](qsizetype at) {
        return static_cast<unsigned>(static_cast<unsigned char>(table[at])) << 8
             | static_cast<unsigned char>(table[at + 1]);
    };
    if (table.size() < 10)
        return true;
    const qsizetype list = u16(6);
    if (list + 2 > table.size())
        return true;
    const qsizetype count = u16(list);
    if (list + 2 + 6 * count > table.size())
        return true;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray tag = table.mid(list + 2 + 6 * i, 4);
        for (const char* t : tags)
            if (tag == t)
                return true;
    }
    return false;
}

} // namespace

GlyphFont::GlyphFont(const QFont& font) : font_(font), glyphs_(QRawFont::fromFont(font))
{
    plain_ = glyphs_.isValid() && glyphs_.fontTable("kern").isEmpty()
          && !NamesFeature(glyphs_.fontTable("GPOS"), {"kern"})
          && !NamesFeature(glyphs_.fontTable("GSUB"), {"liga", "clig", "calt", "rlig"});
}

ShapedText::ShapedText(const QString& text, const GlyphFont& glyphFont)
{
    const QFont& font = glyphFont.font();
    const QRawFont& raw = glyphFont.glyphs();
    bool direct = glyphFont.plainTextStaysPlain() && std::all_of(text.begin(), text.end(), Plain);
    QList<quint32> indexes;
    if (direct) {
        indexes = raw.glyphIndexesForString(text);
        direct = indexes.size() == text.size() && !indexes.contains(0);
    }
    if (!direct) {
        layout_.setText(text);
        layout_.setTextFormat(Qt::PlainText);
        layout_.prepare(QTransform(), font);
        size_ = layout_.size();
        return;
    }
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    qreal x = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, 0));
        x += advance.x();
    }
    // As a text layout measures a line: a last glyph reaching past its
    // advance widens it, and the height is rounded up to whole pixels.
    if (!text.isEmpty())
        x += std::max<qreal>(0, -QFontMetricsF(font).rightBearing(text.back()));
    glyphs_.setRawFont(raw);
    glyphs_.setGlyphIndexes(indexes);
    glyphs_.setPositions(positions);
    ascent_ = raw.ascent();
    size_ = QSizeF(x, std::ceil(raw.ascent() + raw.descent() + std::max<qreal>(0, raw.leading())));
    direct_ = true;
}

void ShapedText::draw(QPainter& painter, QPointF topLeft) const
{
    if (direct_)
        painter.drawGlyphRun(topLeft + QPointF(0, ascent_), glyphs_);
    else
        painter.drawStaticText(topLeft, layout_);
}

} // namespace valgard
