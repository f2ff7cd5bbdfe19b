#include "settings/text_limits.h"

#include "settings/cp932.h"

namespace {

QString flattened(QStringView text) {
    QString flat = text.toString();
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    return flat;
}

bool hasLineBreak(QStringView text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

} // namespace

QByteArray storedLine(Cp932Codec& codec, QStringView text, qsizetype limit) {
    QByteArray bytes = hasLineBreak(text) ? codec.encode(flattened(text)) : codec.encode(text);
    // A character takes at least one byte: only a longer line can read back
    // as too many characters.
    if (bytes.size() <= limit) {
        return bytes;
    }
    const QString back = codec.decode(bytes);
    if (back.size() <= limit) {
        return bytes;
    }
    // What the code page gives back holds no surrogate pairs: every cut is
    // between two whole characters, and maps again as it stands.
    return codec.encode(QStringView(back).first(limit));
}

QString storedText(QStringView text, qsizetype limit) {
    Cp932Codec codec;
    return codec.decode(storedLine(codec, text, limit));
}

QStringList storedTexts(const QStringList& texts, qsizetype limit) {
    // One conversion for the whole batch: the texts are joined with line
    // feeds, which code page 932 keeps as they are.
    QString joined;
    qsizetype total = 0;
    for (const QString& t : texts) {
        total += t.size() + 1;
    }
    joined.reserve(total);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined.append(u'\n');
        }
        joined.append(hasLineBreak(texts[i]) ? flattened(texts[i]) : texts[i]);
    }
    QStringList out = decodeCp932(encodeCp932(joined)).split(u'\n');
    if (out.size() != texts.size()) {
        // Cannot happen with the converter's output; stay correct anyway.
        out.clear();
        for (const QString& t : texts) {
            out.append(storedText(t, limit));
        }
        return out;
    }
    for (QString& t : out) {
        if (t.size() > limit) {
            t.truncate(limit);
        }
    }
    return out;
}
