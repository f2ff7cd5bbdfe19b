#include "feeds/article_store.h"
#include "feeds/rss_koushin.h"
#include "feeds/seen_articles.h"
#include "feeds/seen_articles_file.h"
#include "settings/data_file.h"
#include "tests/support/mascot_fixture.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>

namespace {

constexpr int kFeeds = 10;
constexpr int kItemsPerFeed = 25; // together more than the store holds

QString feedUrl(int feed) {
    return QStringLiteral("http://127.0.0.1/feed%1.xml").arg(feed);
}

QByteArray feedDocument(int feed) {
    QByteArray doc = "<rss version=\"2.0\"><channel><title>t</title>";
    for (int n = 0; n < kItemsPerFeed; ++n) {
        doc += QStringLiteral("<item><title>記事 %1-%2</title><link>http://127.0.0.1/%1/%2</link>"
                              "</item>")
                   .arg(feed)
                   .arg(n)
                   .toUtf8();
    }
    return doc + "</channel></rss>";
}

int unread(const MascotState& st) {
    int n = 0;
    for (int i = 1; i <= kArticleSlots; ++i) {
        n += !st.articleTitle[i].isEmpty() && st.articleRead[i] == 0;
    }
    return n;
}

void readAll(MascotState& st) {
    st.articleRead.fill(1);
}

TEST(SeenArticles, KeepsWhatWasSeenLastWithinItsBound) {
    SeenArticles seen(3);
    for (const char* t : {"a", "b", "c"}) {
        seen.note(QString::fromLatin1(t));
    }
    // Listed again by a feed: seen anew, so "b" is now the one seen longest ago.
    MascotState st;
    EXPECT_EQ(insertNewArticles(st, {{QStringLiteral("a"), QStringLiteral("http://x/a")}},
                                feedUrl(0), &seen),
              0);
    seen.note(QStringLiteral("d"));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.contains(QStringLiteral("a")));
    EXPECT_FALSE(seen.contains(QStringLiteral("b")));
    EXPECT_TRUE(seen.contains(QStringLiteral("c")));
    EXPECT_TRUE(seen.contains(QStringLiteral("d")));

    // Read back in the same order, it forgets the same one next.
    SeenArticles again(3);
    ASSERT_TRUE(again.decode(seen.encode(42), 42));
    again.note(QStringLiteral("e"));
    EXPECT_FALSE(again.contains(QStringLiteral("c")));
    EXPECT_TRUE(again.contains(QStringLiteral("a")));
}

TEST(SeenArticles, TitlesThatDifferOnlyInTheHighByteOfACharacterAreNotConfused) {
    SeenArticles seen;
    seen.note(QStringLiteral("あ")); // U+3042: its low byte is that of "B"
    EXPECT_FALSE(seen.contains(QStringLiteral("B")));
    EXPECT_FALSE(seen.contains(QStringLiteral("ア"))); // U+30A2
    EXPECT_TRUE(seen.contains(QStringLiteral("あ")));
}

class SeenArticlesFile : public MascotTest {
protected:
    void SetUp() override {
        startRunning();
        for (int f = 0; f < kFeeds; ++f) {
            m.st.feedName[f + 1] = QStringLiteral("フィード%1").arg(f);
            m.st.feedUrl[f + 1] = feedUrl(f);
        }
    }
    static void update(Mascot& mascot) {
        for (int f = 0; f < kFeeds; ++f) {
            RssKoushin(mascot, feedUrl(f), feedDocument(f));
        }
    }
};

// Ten feeds list 250 articles; the 50 that fell off the store must not come
// back unread after a restart, and a record that cannot be trusted must cost
// no stored article.
TEST_F(SeenArticlesFile, ARestartKeepsWhatFellOffSeenAndABadRecordCostsNothing) {
    update(m);
    readAll(m.st);
    ASSERT_TRUE(JouhouHozon(m));
    const QByteArray record = readFile(kSeenArticlesFileName);
    ASSERT_FALSE(record.isEmpty());
    const QByteArray dataFile = readFile(kDataFileName);

    QByteArray stale = record;
    stale[8] = stale[8] == '0' ? '1' : '0'; // written with other stored titles
    QByteArray junk = record;
    junk.insert(junk.indexOf('\n') + 1, "zz\n\n0123\n"); // hand-edited: the rest still counts
    struct Case {
        std::optional<QByteArray> record;
        int unreadAfterUpdate; // the 50 that fell off before come back when not trusted
    };
    for (const Case& c : {Case{record, 0}, Case{junk, 0}, Case{std::nullopt, 50}, Case{stale, 50},
                          Case{record.left(10), 50}}) {
        QFile::remove(path(kSeenArticlesFileName));
        if (c.record) {
            writeFile(kSeenArticlesFileName, *c.record);
        }
        Mascot restarted(platform, QDir(dir.path()));
        JouhouYomikomi(restarted);
        EXPECT_TRUE(restarted.st.articleTitle == m.st.articleTitle);
        EXPECT_EQ(unread(restarted.st), 0);
        update(restarted);
        update(restarted);
        EXPECT_EQ(unread(restarted.st), c.unreadAfterUpdate);
        EXPECT_EQ(readFile(kDataFileName), dataFile);
    }
}

// A feed listing `count` items numbered `newest` downwards, newest first.
QByteArray numberedFeed(const char* stem, int newest, int count) {
    QByteArray doc = "<rss version=\"2.0\"><channel><title>t</title>";
    for (int n = newest; n > newest - count; --n) {
        doc += QStringLiteral("<item><title>%1 %2</title><link>http://127.0.0.1/%1/%2</link>"
                              "</item>")
                   .arg(QString::fromLatin1(stem))
                   .arg(n)
                   .toUtf8();
    }
    return doc + "</channel></rss>";
}

QString numbered(const char* stem, int n) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(stem)).arg(n);
}

// What a feed listed beyond the hundred new ones it brought is old news: no
// later update, before or after a restart, brings it back as new above the
// newer articles, and the feed's newest stay at the head.
TEST_F(SeenArticlesFile, ItemsOfALongFeedBeyondWhatWasStoredNeverComeBackAsNew) {
    const QString url = feedUrl(0);
    RssKoushin(m, url, numberedFeed("big", 300, 300));
    EXPECT_EQ(m.st.articleTitle[1], numbered("big", 300));
    EXPECT_EQ(m.st.articleTitle[100], numbered("big", 201));
    const auto afterFirst = m.st.articleTitle;
    RssKoushin(m, url, numberedFeed("big", 300, 300));
    EXPECT_TRUE(m.st.articleTitle == afterFirst);
    EXPECT_EQ(unread(m.st), 100);

    ASSERT_TRUE(JouhouHozon(m));
    Mascot restarted(platform, QDir(dir.path()));
    JouhouYomikomi(restarted);
    RssKoushin(restarted, url, numberedFeed("big", 300, 300));
    EXPECT_TRUE(restarted.st.articleTitle == afterFirst);
    // One item more on top: it alone is new.
    RssKoushin(restarted, url, numberedFeed("big", 301, 301));
    EXPECT_EQ(restarted.st.articleTitle[1], numbered("big", 301));
    EXPECT_EQ(restarted.st.articleTitle[2], numbered("big", 300));
    EXPECT_EQ(restarted.st.articleTitle[102], QString());

    // Two feeds of 150: the second update pushes nothing older above them,
    // and keeps each feed's newest.
    Mascot two(platform, QDir(dir.path()));
    for (int round = 0; round < 3; ++round) {
        RssKoushin(two, feedUrl(1), numberedFeed("a", 150, 150));
        RssKoushin(two, feedUrl(2), numberedFeed("b", 150, 150));
    }
    EXPECT_EQ(two.st.articleTitle[1], numbered("b", 150));
    EXPECT_EQ(two.st.articleTitle[100], numbered("b", 51));
    EXPECT_EQ(two.st.articleTitle[101], numbered("a", 150));
    EXPECT_EQ(two.st.articleTitle[200], numbered("a", 51));
}

// A feed listing thousands of items must not crowd out of the bounded record
// what another feed still lists: only the head of a document is remembered.
TEST_F(SeenArticlesFile, AFeedOfThousandsLeavesTheRecordOfTheOthersWhole) {
    RssKoushin(m, feedUrl(0), numberedFeed("x", 100, 100));
    RssKoushin(m, feedUrl(1), numberedFeed("y", 100, 100));
    RssKoushin(m, feedUrl(2), numberedFeed("z", 100, 100)); // x's fall off the store
    ASSERT_EQ(m.st.articleTitle[200], numbered("y", 1));
    RssKoushin(m, feedUrl(3), numberedFeed("huge", 6000, 6000));
    const auto before = m.st.articleTitle;
    RssKoushin(m, feedUrl(0), numberedFeed("x", 100, 100));
    EXPECT_TRUE(m.st.articleTitle == before);
    EXPECT_LE(m.seenArticles.size(), SeenArticles::kDefaultCapacity);
}

TEST_F(SeenArticlesFile, ALinkOrPipeInTheRecordsPlaceIsNeitherWrittenThroughNorWaitedOn) {
    writeFile(QStringLiteral("elsewhere"), "someone's file");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(kSeenArticlesFileName)));
    update(m);
    ASSERT_TRUE(JouhouHozon(m));
    EXPECT_EQ(readFile(QStringLiteral("elsewhere")), "someone's file");
    EXPECT_FALSE(QFileInfo(path(kSeenArticlesFileName)).isSymLink());
    EXPECT_TRUE(readFile(kSeenArticlesFileName).startsWith("SEEN1 "));

    // A pipe of that name: loading and saving go on without a writer or reader.
    QFile::remove(path(kSeenArticlesFileName));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(kSeenArticlesFileName)).constData(), 0600), 0);
    Mascot restarted(platform, QDir(dir.path()));
    JouhouYomikomi(restarted);
    EXPECT_EQ(restarted.seenArticles.size(), 0u);
    EXPECT_TRUE(JouhouHozon(restarted));
}

} // namespace
