/*
 * Builds the way a line calls the user. calledBy drops a leading さん or 様 from the suffix when the
 * name already ends in an honorific, and drops さん after the default あなた. calling puts the lead in
 * front. With a blank name, calling also strips the commas and the honorific that stood only for
 * the name.
 */
#include "speech/calling_name.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Wraps a UTF-16 literal as a QStringView over the same characters so it can be compared with Qt
// strings.
QStringView view(std::u16string_view s) {
    return {s.data(), static_cast<qsizetype>(s.size())};
}

// Honorifics the lines put after the name.
constexpr std::array<std::u16string_view, 2> kHonorifics{u"さん", u"様"};

// Endings of a name that already carries one.
constexpr std::array<std::u16string_view, 10> kNameHonorifics{
    u"さん", u"様", u"さま", u"サン", u"ちゃん", u"くん", u"君", u"殿", u"氏", u"先生"};

// Removes the first entry of kHonorifics that starts the suffix, so at most one is removed; a
// suffix with none comes back unchanged.
QStringView withoutHonorific(QStringView suffix) {
    for (std::u16string_view h : kHonorifics) {
        if (suffix.startsWith(view(h))) {
            return suffix.mid(static_cast<qsizetype>(h.size()));
        }
    }
    return suffix;
}

// Removes a single 、 from the end when atEnd is set, else from the start; "おはよう、" becomes "おはよう".
QStringView withoutComma(QStringView text, bool atEnd) {
    const QStringView comma(u"、");
    if (atEnd) {
        return text.endsWith(comma) ? text.chopped(comma.size()) : text;
    }
    return text.startsWith(comma) ? text.mid(comma.size()) : text;
}

} // namespace

QString calling(QStringView lead, const QString& name, QStringView suffix) {
    if (!name.trimmed().isEmpty()) {
        return lead.toString() + calledBy(name, suffix);
    }
    // With a blank name, lead "おはよう、" and suffix "さん。" give "おはよう。". The comma after the name goes
    // only when there is no lead, so suffix "さん、" alone gives "".
    const QStringView rest = withoutHonorific(suffix);
    return withoutComma(lead, true).toString() +
           (lead.isEmpty() ? withoutComma(rest, false) : rest).toString();
}

QString calledBy(const QString& name, QStringView suffix) {
    for (std::u16string_view h : kHonorifics) {
        if (!suffix.startsWith(view(h))) {
            continue;
        }
        // Only さん is left off after あなた: with "様。" the loop ends without a match and "あなた様。" is
        // said.
        const bool plainDefault = h == u"さん" && name == u"あなた";
        const bool carriesOne =
            std::any_of(kNameHonorifics.begin(), kNameHonorifics.end(),
                        [&name](std::u16string_view e) { return name.endsWith(view(e)); });
        if (plainDefault || carriesOne) {
            return name + suffix.mid(static_cast<qsizetype>(h.size())).toString();
        }
    }
    return name + suffix.toString();
}
