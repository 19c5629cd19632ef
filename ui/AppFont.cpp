/*
 * Chooses the application font: family takes the first installed face from a list of Japanese
 * Gothic faces, or else the first family the font database lists for Japanese. font applies that
 * family to the application font at 12 pixels.
 */
#include "ui/AppFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace valgard {

QString AppFont::family()
{
    static const char* const preferred[] = {
        "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック", "IPAGothic", "Noto Sans CJK JP",
    };
    const QStringList installed = QFontDatabase::families();
    for (const char* name : preferred) {
        const QString candidate = QString::fromUtf8(name);
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.first();
}

QFont AppFont::font()
{
    QFont f = QApplication::font();
    const QString name = family();
    // With no Japanese family installed, the name is empty and the application's own family stays,
    // still at 12 pixels.
    if (!name.isEmpty())
        f.setFamilies({name});
    f.setPixelSize(12);
    return f;
}

void AppFont::install() { QApplication::setFont(font()); }

} // namespace valgard
