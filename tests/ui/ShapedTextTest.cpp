// A text laid out once for the byte view draws exactly what the toolkit's
// full text layout draws, whichever way it was laid out.
#include <QObject>

#include "ui/AppFont.h"
#include "ui/ShapedText.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QtTest>

using namespace valgard;

namespace {

// At `scale` device pixels a pixel, as on a screen scaled to 200 %.
QImage Drawn(const QFont& font, qreal scale, const std::function<void(QPainter&)>& draw)
{
    QImage image(static_cast<int>(240 * scale), static_cast<int>(32 * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

} // namespace

class ShapedTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppFont::install(); }

    void drawsAsTheFullLayout_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("scale");
        const QFont fonts[] = {AppFont::font(), QFontDatabase::systemFont(QFontDatabase::FixedFont)};
        const char* texts[] = {
            "0A",              // a last glyph reaching past its advance
            "20 → 5",
            "0x17AE → 0x179F",
            "キャラクタ 12 Lv", // kana beside Latin
            "総資産: （空白）",
            "Fifi AV To WA ",   // pairs a layout might kern; a trailing space
            "",
            "שלום 3",           // right to left: laid out in full
            "e\u0301",          // a combining mark: laid out in full
            "\uE000x",          // a character no font here has
        };
        for (const qreal scale : {1.0, 2.0})
            for (const QFont& font : fonts)
                for (const char* text : texts)
                    QTest::addRow("%s at %g: %s", qPrintable(font.family()), scale, text)
                        << font << QString::fromUtf8(text) << scale;
    }

    void drawsAsTheFullLayout()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QFETCH(qreal, scale);
        const ShapedText shaped(text, GlyphFont(font));
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), font);
        QCOMPARE(shaped.size(), layout.size());
        const QPointF at(5.5, 6);
        QCOMPARE(Drawn(font, scale, [&](QPainter& p) { shaped.draw(p, at); }),
                 Drawn(font, scale, [&](QPainter& p) { p.drawStaticText(at, layout); }));
    }

    void looksUpOnlyWhatNeedsNoLayout()
    {
        const QFont fonts[] = {AppFont::font(), QFontDatabase::systemFont(QFontDatabase::FixedFont)};
        for (const QFont& font : fonts)
            for (const char* text : {"שלום", "e\u0301", "\uE000", "a\tb", "a\u200Db"})
                QVERIFY2(!ShapedText(QString::fromUtf8(text), GlyphFont(font)).direct(), text);
        // The fast path must be taken somewhere, or the rows above compare
        // the full layout with itself. A font that kerns or joins letters
        // by default lays everything out; the Gothic installed for the
        // editor (IPA P Gothic) does neither.
        if (std::none_of(std::begin(fonts), std::end(fonts),
                         [](const QFont& f) {
                             return ShapedText(QStringLiteral("0123456789ABCDEF"), GlyphFont(f)).direct();
                         }))
            QSKIP("both fonts here kern or join letters: every text takes the full layout");
    }
};

QTEST_MAIN(ShapedTextTest)
#include "ShapedTextTest.moc"
