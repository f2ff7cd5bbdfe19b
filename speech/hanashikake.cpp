#include "speech/hanashikake.h"

#include "core/article_ref.h"
#include "core/mascot.h"
#include "core/rounding.h"
#include "speech/balloon_fit.h"
#include "speech/hanasu.h"
#include "speech/mood_talk_table.h"

#include <QTextBoundaryFinder>
#include <QUrl>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kReadingWidth = 4200;
constexpr int kClosingSeconds = 10;

struct FeedPhrases {
    const char16_t* afterFeedName;
    const char16_t* closing;
};

// How each character introduces a headline and what it says after it.
constexpr std::array<FeedPhrases, kCharacterCount> kFeedPhrases{{
    {u"による情報ですが、", u"とのことです。"},
    {u"による情報だけど、", u"とのことよ。"},
    {u"による情報だが、", u"なんだってさ。"},
    {u"による情報ですが、", u"とのことです。"},
    {u"による情報だけど、", u"とのことよ。"},
    {u"による情報だと、", u"なんだって～。"},
    {u"による情報だけど、", u"とのことよ。"},
    {u"による情報ですが、", u"とのことだよ。"},
    {u"が、", u"って言ってた。"},
    {u"による情報だと、", u"なんだって。"},
    {u"が、", u"って言ってたよ。"},
    {u"による情報ですが、", u"とのことです。"},
}};

std::optional<int> firstUnreadArticle(const MascotState& st) {
    for (int a = 1; a <= kArticleSlots; ++a) {
        if (!st.articleTitle[a].isEmpty() && st.articleRead[a] == 0) {
            return a;
        }
    }
    return std::nullopt;
}

// The host of a feed's address as it was registered, pasted forms such as
// "feed:https://…" or a missing scheme included; "" when it names none.
QString hostOf(const QString& address) {
    QString a = address.trimmed();
    if (a.startsWith(QStringLiteral("feed:"), Qt::CaseInsensitive) &&
        !a.startsWith(QStringLiteral("feed://"), Qt::CaseInsensitive)) {
        a = a.mid(5);
    }
    return a.isEmpty() ? QString() : QUrl::fromUserInput(a).host();
}

// Who the character names as an article's source: the registered name of its
// feed, the last slot with that address winning. A feed removed since is
// named by its host, or as "RSS" when even that is unknown, so the reading
// never starts with a bare particle.
QString sourceOf(const MascotState& st, int article) {
    QString name;
    for (int j = 1; j <= kFeedSlots; ++j) {
        if (st.feedUrl[j] == st.articleFeedUrl[article]) {
            name = st.feedName[j];
        }
    }
    if (name.isEmpty()) {
        name = hostOf(st.articleFeedUrl[article]);
    }
    return name.isEmpty() ? QStringLiteral("RSS") : name;
}

// The headline as it is read: whole where the reading shows whole in the
// tallest balloon, else cut after as many characters as leave room for "…",
// the closing phrase and the choice. `before` is what the balloon holds
// above the headline, `after` the closing phrase.
QString fittedTitle(const Mascot& m, const QString& before, const QString& title,
                    const QString& after) {
    const auto fits = [&](const QString& t) {
        return fitsInBalloon(m, before + u'『' + t + QStringLiteral("』\r\n") + after,
                             kReadingWidth, kDefaultBalloonHeight, 1);
    };
    if (fits(title)) {
        return title;
    }
    // Cut only between whole characters, never inside an accented letter or
    // a pair of surrogates; the longest start that fits is found by halving.
    std::vector<qsizetype> ends{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        ends.push_back(end);
    }
    const auto cut = [&](std::size_t k) {
        QString start = title.left(ends[k]);
        while (!start.isEmpty() && start.back().isSpace()) {
            start.chop(1);
        }
        return start + u'…';
    };
    std::size_t lo = 0;
    std::size_t hi = ends.size() - 1;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(cut(mid))) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return cut(lo);
}

void readArticle(Mascot& m) {
    MascotState& st = m.st;
    const std::optional<int> found = firstUnreadArticle(st);
    if (!found || st.charIndex < 0 || st.charIndex >= kCharacterCount) {
        return;
    }
    const int a = *found;
    const FeedPhrases& phrases = kFeedPhrases[static_cast<std::size_t>(st.charIndex)];
    st.choiceText[0] = QStringLiteral("記事を参照");
    st.choiceCode[0] = kArticleChoiceBase + a;
    m.spokenArticle = articleRef(st, a);
    const QString source = sourceOf(st, a) + QString::fromUtf16(phrases.afterFeedName);
    const QString closing = QString::fromUtf16(phrases.closing);
    QString above = m.HanasuBox.HanasuNaiyo.caption; // what the balloon holds already
    if (!above.isEmpty()) {
        above += QStringLiteral("\r\n");
    }
    above += source + QStringLiteral("\r\n");
    const QString title = fittedTitle(m, above, st.articleTitle[a], closing);
    Hanasu(m, source, 0, 0, QString(), 0, 0);
    Hanasu(m, QStringLiteral("『") + title + QStringLiteral("』"), 0, 0, QString(), 0, 0);
    Hanasu(m, closing, kReadingWidth, 0, QStringLiteral("hanasu.wav"), kClosingSeconds, 1);
    st.articleRead[a] = 1;
}

void sayMoodLine(Mascot& m) {
    const int r = roundHalfEven(m.platform.random() * 1000);
    const int entry = r - floorInt(r / 8.0) * 8;
    const QString line = moodTalkLine(m.st.charIndex, m.st.mood, entry);
    if (line.isEmpty()) {
        return;
    }
    Hanasu(m, line, 0, 0, QStringLiteral("hanasu.wav"), kDefaultLineSeconds, 0);
}

} // namespace

void Hanashikake(Mascot& m) {
    if (m.st.feedTalkOn == 1) {
        readArticle(m);
    } else if (m.st.normalTalkOn == 1) {
        sayMoodLine(m);
    }
}
