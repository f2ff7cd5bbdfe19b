/*
 * Turns the raw text of feed elements into display text. stripMarkup walks the input from '<' to
 * '<': it decodes each text run with decodeEntities, drops tags and comments, and either copies
 * CDATA content verbatim (xmlTextContent) or treats it like any other markup (htmlToText).
 * decodeEntities resolves a reference only when a ';' closes it soon after its '&'. Numeric
 * references go through numericReference and names through namedEntity, and the result is appended
 * as UTF-16 by appendCodePoint. foldWhiteSpace works on its own: it collapses and trims white
 * space and cuts the text to kMaxFetchedText.
 */
#include "feeds/feed_text.h"

#include "feeds/html_entities.h"

#include <algorithm>
#include <optional>

namespace {

// Compared with semi - amp in decodeEntities, so a stray '&' looks at most this far ahead for its
// ';'; "&#x10FFFF;" gives 9.
constexpr qsizetype kLongestReference = 12; // "&#x10FFFF;" and every name fit

std::optional<char32_t> numericReference(QStringView body) {
    // body is what stands between "&#" and ";".
    const bool hex = body.startsWith(u'x') || body.startsWith(u'X');
    // A lone "x" leaves no digits and is rejected just below.
    const QStringView digits = hex ? body.mid(1) : body;
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    char32_t value = 0;
    for (QChar c : digits) {
        int d = -1;
        if (c >= u'0' && c <= u'9') {
            d = c.unicode() - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            d = c.unicode() - u'a' + 10;
        } else if (hex && c >= u'A' && c <= u'F') {
            d = c.unicode() - u'A' + 10;
        }
        if (d < 0) {
            return std::nullopt;
        }
        // The check after each digit keeps value at most 0x10FFFF before the next multiply, so it
        // cannot wrap: "65" gives 6*10+5 = 65.
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
        if (value > 0x10FFFF) {
            return std::nullopt;
        }
    }
    // Zero and lone surrogate values are refused, so such a reference stays as written.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return value;
}

void appendCodePoint(QString& out, char32_t c) {
    // Code points above the BMP become a surrogate pair of two QChars.
    if (c > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(static_cast<char16_t>(c)));
    }
}

bool isFoldedSpace(QChar c) {
    const char16_t u = c.unicode();
    // C0 controls and space, DEL, NEL, no-break space and the two Unicode separators; U+3000 is
    // not included.
    return u <= 0x20 || u == 0x7F || u == 0x85 || u == 0xA0 || u == 0x2028 || u == 0x2029;
}

bool isTagStart(QStringView s, qsizetype i) {
    if (i + 1 >= s.size()) {
        return false;
    }
    const QChar c = s[i + 1];
    // Only '<' followed by one of these counts as markup, so text such as "a < b" keeps its '<'.
    return c.isLetter() || c == u'/' || c == u'!' || c == u'?' || c == u'_' || c == u':';
}

// Returns the index just past the tag that starts at s[i] == '<', honouring
// quoted attribute values; s.size() when it never ends.
qsizetype skipTag(QStringView s, qsizetype i) {
    QChar quote;
    // A '>' inside a quoted attribute value does not end the tag.
    for (qsizetype k = i + 1; k < s.size(); ++k) {
        const QChar c = s[k];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return k + 1;
        }
    }
    // An unterminated tag swallows the rest of the input.
    return s.size();
}

// Drops markup from `s`; with `cdata` CDATA sections are kept verbatim and
// the rest decoded, otherwise everything outside tags is decoded.
QString stripMarkup(QStringView s, bool cdata) {
    if (!s.contains(u'<')) {
        return decodeEntities(s);
    }
    QString out;
    out.reserve(s.size());
    qsizetype pos = 0;
    while (pos < s.size()) {
        const qsizetype lt = s.indexOf(u'<', pos);
        const qsizetype textEnd = lt < 0 ? s.size() : lt;
        // Each text run is decoded on its own, so a reference never spans a tag.
        out.append(decodeEntities(s.mid(pos, textEnd - pos)));
        if (lt < 0) {
            break;
        }
        const QStringView rest = s.mid(lt);
        if (cdata && rest.startsWith(u"<![CDATA[")) {
            const qsizetype close = s.indexOf(u"]]>", lt + 9);
            const qsizetype contentEnd = close < 0 ? s.size() : close;
            // 9 is the length of "<![CDATA["; an unterminated section runs to the end of the
            // input, undecoded.
            out.append(s.mid(lt + 9, contentEnd - (lt + 9)));
            pos = close < 0 ? s.size() : close + 3;
        } else if (rest.startsWith(u"<!--")) {
            const qsizetype close = s.indexOf(u"-->", lt + 4);
            pos = close < 0 ? s.size() : close + 3;
        } else if (isTagStart(s, lt)) {
            pos = skipTag(s, lt);
        } else {
            out.append(u'<');
            pos = lt + 1;
        }
    }
    return out;
}

} // namespace

QString decodeEntities(QStringView s) {
    qsizetype amp = s.indexOf(u'&');
    if (amp < 0) {
        return s.toString();
    }
    QString out;
    out.reserve(s.size());
    qsizetype pos = 0;
    while (amp >= 0) {
        out.append(s.mid(pos, amp - pos));
        const qsizetype semi = s.indexOf(u';', amp + 1);
        std::optional<char32_t> value;
        // semi > amp + 1 rejects the empty "&;", and a missing ';' (semi == -1) fails as well.
        if (semi > amp + 1 && semi - amp <= kLongestReference) {
            const QStringView body = s.mid(amp + 1, semi - amp - 1);
            value = body.startsWith(u'#') ? numericReference(body.mid(1)) : namedEntity(body);
        }
        if (value) {
            appendCodePoint(out, *value);
            pos = semi + 1;
        } else {
            out.append(u'&');
            // Only the '&' is consumed, so the scan resumes right after it: "&&amp;" becomes "&&".
            pos = amp + 1;
        }
        amp = s.indexOf(u'&', pos);
    }
    out.append(s.mid(pos));
    return out;
}

QString xmlTextContent(QStringView raw) {
    return stripMarkup(raw, true);
}

QString htmlToText(QStringView html) {
    return stripMarkup(html, false);
}

QString foldWhiteSpace(QStringView s) {
    // Most fields need nothing done.
    if (s.size() <= kMaxFetchedText && !s.isEmpty() && !isFoldedSpace(s.front()) &&
        !isFoldedSpace(s.back())) {
        bool clean = true;
        for (qsizetype i = 1; i < s.size() && clean; ++i) {
            // Clean means the only folded space is a single ' ' not preceded by another; "a  b"
            // fails at i = 2, and so does "a\tb".
            clean = !(isFoldedSpace(s[i]) && (s[i] != u' ' || s[i - 1] == u' '));
        }
        if (clean) {
            return s.toString();
        }
    }
    QString out;
    out.reserve(std::min(s.size(), kMaxFetchedText));
    bool pendingSpace = false;
    for (QChar c : s) {
        if (isFoldedSpace(c)) {
            // Pending only while out has text and flushed only before a following character, so
            // both leading and trailing runs vanish.
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out.append(u' ');
            pendingSpace = false;
        }
        out.append(c);
        // One character past the limit is enough to tell that a cut is needed without copying the
        // whole input.
        if (out.size() >= kMaxFetchedText + 1) {
            break;
        }
    }
    if (out.size() > kMaxFetchedText) {
        // Never leave half of a surrogate pair at the cut.
        qsizetype cut = kMaxFetchedText;
        // If the last kept unit is a high surrogate, its pair would be split, so the cut moves
        // back one.
        if (out[cut - 1].isHighSurrogate()) {
            --cut;
        }
        out.truncate(cut);
        // A space that the cut left at the end is removed.
        while (out.endsWith(u' ')) {
            out.chop(1);
        }
    }
    return out;
}
