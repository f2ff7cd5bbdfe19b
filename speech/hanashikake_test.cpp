/*
 * Tests the two kinds of talk in Hanashikake. One reads the first unread feed article with its
 * source, its headline, a closing phrase and a 記事を参照 choice; the other is a mood line drawn at
 * random. Each test speaks through talk(), which closes the balloon first, so lines() shows only
 * what that one call said. The fixture starts with character 0 in mood 1, sounds on, and a
 * hanasu.wav of the user's own in SOUND.
 */
#include "speech/hanashikake.h"

#include "speech/hanasu.h"
#include "speech/mood_talk_table.h"
#include "tests/support/mascot_fixture.h"

#include <QDir>

namespace {

class HanashikakeTest : public MascotTest {
protected:
    void SetUp() override {
        // Gives the work folder its own hanasu.wav, which
        // AReadingStaysSixteenSecondsWithoutOpeningAMenu finds by its SOUND path.
        QDir(dir.path()).mkpath(QStringLiteral("SOUND"));
        writeFile(QStringLiteral("SOUND/hanasu.wav"), "RIFF");
        m.st.charIndex = 0;
        m.st.mood = 1;
        m.st.soundOn = 1;
    }

    // Splits the balloon's text at the \r\n that Hanasu puts between lines; an empty balloon gives
    // no lines rather than one empty string.
    QStringList lines() const {
        const QString text = m.HanasuBox.HanasuNaiyo.caption;
        return text.isEmpty() ? QStringList{} : text.split(QStringLiteral("\r\n"));
    }

    // Fills article slot index as unread, with a link that differs for each slot.
    void store(int index, const QString& title, const QString& feedUrl) {
        m.st.articleTitle[index] = title;
        m.st.articleLink[index] = QStringLiteral("http://127.0.0.1/") + QString::number(index);
        m.st.articleFeedUrl[index] = feedUrl;
        m.st.articleRead[index] = 0;
    }

    // Closing first means each call starts from an empty balloon with no choices, so lines stack
    // only within one reading.
    void talk() {
        HanasuKesu(m);
        Hanashikake(m);
    }
};

QString news() {
    return QStringLiteral("http://127.0.0.1/news.xml");
}

// With both switches on, feed reading wins; when no article is unread it says nothing rather than
// falling back to a mood line.
TEST_F(HanashikakeTest, FeedReadingWithNothingUnreadSaysNothing) {
    m.st.feedTalkOn = 1;
    m.st.normalTalkOn = 1;
    talk();
    EXPECT_EQ(m.st.balloonShown, 0);
    store(1, QStringLiteral("既読の記事"), news());
    m.st.articleRead[1] = 1;
    talk();
    EXPECT_EQ(m.st.balloonShown, 0);
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(HanashikakeTest, BothKindsOffSaysNothing) {
    store(1, QStringLiteral("未読"), news());
    talk();
    EXPECT_EQ(m.st.balloonShown, 0);
    EXPECT_EQ(m.st.articleRead[1], 0);
}

// Slots are read from the lowest index up, slot 3 before slot 7, and the choice code is 5000 plus
// the slot read.
TEST_F(HanashikakeTest, ReadsUnreadArticlesFromTheNewest) {
    m.st.feedTalkOn = 1;
    m.st.feedName[1] = QStringLiteral("ニュース");
    m.st.feedUrl[1] = news();
    store(3, QStringLiteral("三番目"), news());
    store(7, QStringLiteral("七番目"), news());

    talk();
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("ニュースによる情報ですが、"),
                           QStringLiteral("『三番目』"), QStringLiteral("とのことです。")}));
    EXPECT_EQ(m.st.choiceText[0], QStringLiteral("記事を参照"));
    EXPECT_EQ(m.st.choiceCode[0], 5003);
    EXPECT_EQ(m.st.articleRead[3], 1);
    EXPECT_EQ(m.st.articleRead[7], 0);

    talk();
    EXPECT_EQ(lines().at(1), QStringLiteral("『七番目』"));
    EXPECT_EQ(m.st.choiceCode[0], 5007);
    EXPECT_EQ(m.st.articleRead[7], 1);

    // Every stored article is read now, so the third call shows nothing.
    talk();
    EXPECT_EQ(m.st.balloonShown, 0);
}

// A long headline is read whole in a taller balloon; one too long for half
// the monitor is cut with "…" where the closing phrase still shows above the
// choice, whole characters only.
TEST_F(HanashikakeTest, ALongHeadlineShowsWholeOrCutKeepingTheClosingPhrase) {
    m.st.feedTalkOn = 1;
    m.st.feedName[1] = QStringLiteral("ニュース");
    m.st.feedUrl[1] = news();
    const QString longTitle = QString(60, u'長');
    store(1, longTitle, news());
    // Each e with its combining accent is one character of two code units, so 2000 of them make
    // 4000 units, and a cut may fall only between pairs.
    store(2, QStringLiteral("e\u0301").repeated(2000), news()); // accented letters
    // 266 pixels hold 16 wide characters: 1 + 4 + 1 rows, 20 pixels each.
    const auto shows = [this] {
        // Converts the platform's measured text height back to twips and checks that it fits
        // between the text label's top and the first choice's top.
        const TwipsRect& text = m.HanasuBox.HanasuNaiyo.geometry;
        const int room = m.HanasuBox.Sentaku[0].geometry.top - text.top;
        return *platform.balloonTextHeight(m.HanasuBox.HanasuNaiyo.caption, text.width / 15,
                                           100000) *
                   15 <=
               room;
    };

    talk();
    EXPECT_EQ(lines().at(1), u'『' + longTitle + u'』');
    EXPECT_EQ(lines().at(2), QStringLiteral("とのことです。"));
    // 210 for the inner margin, 315 for one choice label with its gap, and 6 rows of 20 pixels at
    // 15 twips each: 2325 in all.
    EXPECT_EQ(m.HanasuBox.geometry.height, 210 + 315 + 6 * 20 * 15);
    EXPECT_TRUE(shows());
    EXPECT_TRUE(m.HanasuBox.Sentaku[0].visible);

    talk();
    const QString said = lines().at(1);
    // Both the start and the last character before … are whole e-plus-accent pairs.
    EXPECT_TRUE(said.startsWith(QStringLiteral("『e\u0301e\u0301"))) << said.left(10).toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("e\u0301…』"))) << said.right(10).toStdString();
    EXPECT_LT(said.size(), 2000);
    EXPECT_EQ(lines().at(2), QStringLiteral("とのことです。"));
    EXPECT_TRUE(shows());
    // Within half the monitor (400 pixels) one character more does not fit.
    EXPECT_LE(m.HanasuBox.geometry.height, 400 * 15);
    // The same reading with one more pair before … must need more than the room in a 400-pixel
    // balloon: (6000 - 210 - 315) / 15 = 365 pixels. This shows the cut kept the longest start
    // that fits.
    const QString more = lines().at(0) + QStringLiteral("\r\n") + said.chopped(2) +
                         QStringLiteral("e\u0301…』\r\n") + lines().at(2);
    EXPECT_GT(
        *platform.balloonTextHeight(more, m.HanasuBox.HanasuNaiyo.geometry.width / 15, 100000),
        (400 * 15 - 210 - 315) / 15);
    // Only the spoken headline is cut; the stored title keeps all 4000 code units.
    EXPECT_EQ(m.st.articleTitle[2].size(), 4000) << "the store keeps the whole title";

    // On a monitor too low for growing, what the usual balloon holds (four
    // rows) is read whole all the same.
    platform.screen = QSize(640, 200);
    // Half of 200 pixels is 1500 twips, below the 1800 asked for, so the balloon stays 1800 tall
    // and a 20-character headline that fits it is read whole.
    store(3, QString(20, u'短'), news());
    talk();
    EXPECT_EQ(lines().at(1), u'『' + QString(20, u'短') + u'』');
    EXPECT_EQ(m.HanasuBox.geometry.height, 1800);
}

// Slot 1 has no title, so it is skipped and left unread, and slot 2 is read.
TEST_F(HanashikakeTest, AnUntitledArticleIsSkipped) {
    m.st.feedTalkOn = 1;
    store(1, QString(), news());
    store(2, QStringLiteral("題あり"), news());
    talk();
    EXPECT_EQ(m.st.choiceCode[0], 5002);
    EXPECT_EQ(m.st.articleRead[1], 0);
}

// Character 8 introduces a headline with が、 and closes with って言ってた。. Slots 2 and 5 share an
// address, and the later slot, 5, names the source.
TEST_F(HanashikakeTest, TheSourceIsTheLastSlotWithTheAddressElseItsHost) {
    m.st.feedTalkOn = 1;
    m.st.charIndex = 8;
    m.st.feedName[2] = QStringLiteral("古い名前");
    m.st.feedUrl[2] = news();
    m.st.feedName[5] = QStringLiteral("新しい名前");
    m.st.feedUrl[5] = news();
    store(1, QStringLiteral("見出し"), news());
    store(2, QStringLiteral("消えたフィード"), QStringLiteral("http://127.0.0.1/gone.xml"));
    talk();
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("新しい名前が、"), QStringLiteral("『見出し』"),
                                    QStringLiteral("って言ってた。")}));
    // A feed removed since is named by its host, or as "RSS".
    talk();
    EXPECT_EQ(lines().first(), QStringLiteral("127.0.0.1が、"));
    // A pasted feed: prefix is removed before the host is taken; an empty address has no host, so
    // the source is RSS.
    store(3, QStringLiteral("貼り付けた形"), QStringLiteral("feed:https://例え.jp/rss"));
    store(4, QStringLiteral("宛先なし"), QString());
    m.st.charIndex = 0;
    talk();
    EXPECT_EQ(lines().first(), QStringLiteral("例え.jpによる情報ですが、"));
    talk();
    EXPECT_EQ(lines().first(), QStringLiteral("RSSによる情報ですが、"));
}

// A reading is three Hanasu calls: 3 + 3 + 10 seconds make 16. Only the closing line plays a sound
// and sets the 4200 width, and its one choice opens no menu.
TEST_F(HanashikakeTest, AReadingStaysSixteenSecondsWithoutOpeningAMenu) {
    m.st.feedTalkOn = 1;
    store(1, QStringLiteral("見出し"), news());
    talk();
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.balloonDuration, 16);
    EXPECT_EQ(m.HanasuBox.geometry.width, 4200);
    EXPECT_TRUE(m.HanasuBox.Sentaku[0].visible);
    EXPECT_EQ(m.HanasuBox.Sentaku[0].caption, QStringLiteral("記事を参照"));
    EXPECT_EQ(platform.sounds.size(), 1);
    EXPECT_TRUE(platform.sounds.first().endsWith(QStringLiteral("SOUND/hanasu.wav")));

    // The balloon stays open through the first 15 changes of the seconds, and the 16th closes it.
    for (int s = 1; s < 16; ++s) {
        platform.advance(1000);
        balloonCountdown(m);
        ASSERT_EQ(m.st.balloonShown, 1) << "after " << s << " seconds";
    }
    platform.advance(1000);
    balloonCountdown(m);
    EXPECT_EQ(m.st.balloonShown, 0);
}

TEST_F(HanashikakeTest, MoodLineIsDrawnRoundingHalvesToEven) {
    m.st.normalTalkOn = 1;
    struct Case {
        double u;
        int entry;
    };
    // 5 -> 5; 62.5 -> 62 -> 6; 187.5 -> 188 -> 4; 999.9 -> 1000 -> 0.
    for (const Case c : {Case{0.005, 5}, Case{0.0625, 6}, Case{0.1875, 4}, Case{0.9999, 0}}) {
        platform.script({c.u});
        talk();
        EXPECT_EQ(lines(), QStringList{moodTalkLine(0, 1, c.entry)}) << c.u;
    }
    // A fifth draw of 0.005 picks entry 5 for character 0 in mood 1. A mood line gets the default
    // 3 seconds and the default 3000-twip width, and each of the five draws played hanasu.wav
    // once.
    platform.script({0.005});
    talk();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("今は普通の気分です。")});
    EXPECT_EQ(m.st.balloonDuration, 3);
    EXPECT_EQ(m.HanasuBox.geometry.width, 3000);
    EXPECT_EQ(platform.sounds.size(), 5);
    EXPECT_EQ(platform.randomUnderflows, 0);
}

TEST_F(HanashikakeTest, MoodLineFollowsCharacterAndMood) {
    m.st.normalTalkOn = 1;
    m.st.charIndex = 5;
    m.st.mood = 0;
    // Character 5 in mood 0 says ？？？ for entry 0; in mood 3 the table gives an empty line, so no
    // balloon appears.
    platform.script({0.0});
    talk();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("？？？")});
    m.st.mood = 3;
    platform.script({0.0});
    talk();
    EXPECT_EQ(m.st.balloonShown, 0);
}

} // namespace
