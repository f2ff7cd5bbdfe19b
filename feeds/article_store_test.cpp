/*
 * Tests insertNewArticles on stores built by hand. Helpers make numbered titles and links and fill
 * the head of the four parallel lists with entries from feed B. Each test then inserts a document
 * from feed A and checks every list slot by slot. Together the tests cover shifting and dropping,
 * novelty by title across feeds, the cap on new items, repeats inside one document, and titles and
 * links that must survive the data file unchanged.
 */
#include "feeds/article_store.h"
#include "settings/data_file.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<FeedItem>;

const QString kFeedA = QStringLiteral("https://a.example.jp/rss");
const QString kFeedB = QStringLiteral("https://b.example.jp/rss");

// Joins a stem and a number: ("old ", 3) gives "old 3".
QString numbered(const char* stem, int n) {
    return QString::fromLatin1(stem) + QString::number(n);
}

Items itemsNamed(const char* stem, int count) {
    Items items;
    for (int n = 1; n <= count; ++n) {
        items.push_back(
            {numbered(stem, n), QStringLiteral("https://x.example/") + numbered(stem, n)});
    }
    return items;
}

// Fills slots 1 to count. Odd slots are marked read, so each slot's read mark can be traced after
// it shifts.
void storeOld(MascotState& st, int count) {
    for (int i = 1; i <= count; ++i) {
        st.articleTitle[i] = numbered("old ", i);
        st.articleLink[i] = QStringLiteral("https://old.example/") + QString::number(i);
        st.articleRead[i] = i % 2;
        st.articleFeedUrl[i] = kFeedB;
    }
}

TEST(ArticleStore, NewArticlesGoToTheHeadInDocumentOrderAndTheOldestFallOff) {
    MascotState st;
    // 150 old entries plus 60 new ones make 210 for 200 slots. Old 141 to 150 fall off, and slot i
    // from 61 on holds old i - 60.
    storeOld(st, 150);
    EXPECT_EQ(insertNewArticles(st, itemsNamed("new ", 60), kFeedA), 60);
    for (int i = 1; i <= 60; ++i) {
        EXPECT_EQ(st.articleTitle[i], numbered("new ", i));
        EXPECT_EQ(st.articleLink[i], QStringLiteral("https://x.example/") + numbered("new ", i));
        EXPECT_EQ(st.articleRead[i], 0);
        EXPECT_EQ(st.articleFeedUrl[i], kFeedA);
    }
    for (int i = 61; i <= 200; ++i) {
        const int old = i - 60;
        EXPECT_EQ(st.articleTitle[i], numbered("old ", old));
        EXPECT_EQ(st.articleLink[i], QStringLiteral("https://old.example/") + QString::number(old));
        EXPECT_EQ(st.articleRead[i], old % 2);
        EXPECT_EQ(st.articleFeedUrl[i], kFeedB);
    }
}

TEST(ArticleStore, AKnownTitleFromAnyFeedIsNotAddedAgain) {
    MascotState st;
    storeOld(st, 3); // "old 1" read, from feed B
    const Items doc{{QStringLiteral("fresh"), QStringLiteral("https://x/1")},
                    {QStringLiteral("old 1"), QStringLiteral("https://elsewhere/")},
                    {QString(), QStringLiteral("https://x/empty")}};
    // Only "fresh" is new: "old 1" is already stored and the empty title is skipped. The old
    // entries shift by one and keep their link, read mark and feed.
    EXPECT_EQ(insertNewArticles(st, doc, kFeedA), 1);
    EXPECT_EQ(st.articleTitle[1], u"fresh");
    EXPECT_EQ(st.articleTitle[2], u"old 1");
    EXPECT_EQ(st.articleRead[2], 1);
    EXPECT_EQ(st.articleLink[2], u"https://old.example/1");
    EXPECT_EQ(st.articleFeedUrl[2], kFeedB);
    // Three old entries and one new one fill slots 1 to 4 only.
    EXPECT_EQ(st.articleTitle[5], QString());
    // The same document again brings nothing.
    const MascotState before = st;
    EXPECT_EQ(insertNewArticles(st, doc, kFeedA), 0);
    EXPECT_TRUE(st.articleTitle == before.articleTitle && st.articleRead == before.articleRead);
}

TEST(ArticleStore, AtMostAHundredNewOnesAndRepeatsInOneDocumentCountTwice) {
    MascotState st;
    // The store starts empty and 150 titles are offered, but the cap keeps n1 to n100.
    EXPECT_EQ(insertNewArticles(st, itemsNamed("n", 150), kFeedA), 100);
    EXPECT_EQ(st.articleTitle[1], u"n1");
    EXPECT_EQ(st.articleTitle[100], u"n100");
    EXPECT_EQ(st.articleTitle[101], QString());

    MascotState twice;
    const Items doc{{QStringLiteral("same"), QStringLiteral("https://x/1")},
                    {QStringLiteral("same"), QStringLiteral("https://x/2")}};
    // Novelty is tested only against the store as it was before the document, so the second "same"
    // is added as well.
    EXPECT_EQ(insertNewArticles(twice, doc, kFeedA), 2);
    EXPECT_EQ(twice.articleLink[1], u"https://x/1");
    EXPECT_EQ(twice.articleLink[2], u"https://x/2");
}

TEST(ArticleStore, TitlesAreStoredAsTheDataFileGivesThemBack) {
    MascotState st;
    const Items doc{
        {QStringLiteral("猫🐈の日"), QStringLiteral("https://x.example/猫/🐈?q=あ")},
        {QStringLiteral("セール〜12日まで"), QStringLiteral("https://x.example/sale")},
    };
    // ASSERT, because the checks below index slots 1 and 2.
    ASSERT_EQ(insertNewArticles(st, doc, kFeedA), 2);
    // Saved and read back after a restart, they are the same...
    MascotState reloaded;
    decodeDataFile(encodeDataFile(st), reloaded);
    EXPECT_EQ(reloaded.articleTitle[1], st.articleTitle[1]);
    EXPECT_EQ(reloaded.articleTitle[2], st.articleTitle[2]);
    EXPECT_EQ(reloaded.articleLink[1], st.articleLink[1]);
    // ...so the next fetch of the same document knows them.
    EXPECT_EQ(insertNewArticles(reloaded, doc, kFeedA), 0);
    EXPECT_EQ(reloaded.articleTitle[3], QString());
    // A link outside ASCII is kept percent-encoded, so it still opens.
    EXPECT_EQ(st.articleLink[1], u"https://x.example/%E7%8C%AB/%F0%9F%90%88?q=%E3%81%82");

    // Texts that grow on the way into the file ("©" is "(C)", "あ" in a link
    // nine characters) are kept as the file can hold them.
    const Items grown{
        {QString(800, u'©'), QStringLiteral("https://x.example/") + QString(500, u'あ')}};
    // insertNewArticles already cut these texts to what the file holds. Reading them back
    // therefore yields identical strings, and the third insert finds the title known.
    ASSERT_EQ(insertNewArticles(reloaded, grown, kFeedA), 1);
    MascotState again;
    const DataFileReadResult r = decodeDataFile(encodeDataFile(reloaded), again);
    EXPECT_EQ(r.cutTexts, 0);
    EXPECT_EQ(again.articleTitle[1], reloaded.articleTitle[1]);
    EXPECT_EQ(again.articleLink[1], reloaded.articleLink[1]);
    EXPECT_EQ(insertNewArticles(again, grown, kFeedA), 0);
}

} // namespace
