/*
 * Chooses the balloon's font family from what the font database lists, and builds a pixel-sized
 * serif font from it.
 */
#include "ui/widgets/balloon_font.h"

#include <QFontDatabase>

#include <array>

namespace {

bool looksSerif(const QString& family) {
    // Matches the Latin and Japanese spellings of Mincho, and any family with Serif in its name,
    // such as "Noto Serif CJK JP".
    return family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("明朝")) ||
           family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive);
}

} // namespace

QString pickBalloonFamily(const QStringList& families, const QStringList& japaneseFamilies) {
    const std::array preferred = {QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"),
                                  QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                                  QStringLiteral("Noto Serif CJK JP")};
    for (const QString& wanted : preferred) {
        if (families.contains(wanted, Qt::CaseInsensitive)) {
            // The preferred spelling is returned rather than the database's, since the list match
            // ignores case.
            return wanted;
        }
    }
    for (const QString& family : japaneseFamilies) {
        if (looksSerif(family)) {
            return family;
        }
    }
    return japaneseFamilies.isEmpty() ? QString() : japaneseFamilies.front();
}

QFont balloonFont(int pixelSize) {
    QFont font;
    const QString family = pickBalloonFamily(QFontDatabase::families(),
                                             QFontDatabase::families(QFontDatabase::Japanese));
    if (!family.isEmpty()) {
        font.setFamilies({family});
    }
    font.setPixelSize(pixelSize);
    // The serif hint lets the font system pick a serif face when the family is empty or not found.
    font.setStyleHint(QFont::Serif);
    return font;
}
