/*
 * Checks the greetings Aisatsu builds for each character at given times by reading the lines left
 * in the speech balloon. The greet helper sets the character and time, runs Aisatsu, splits the
 * caption at CR LF and then clears the balloon with HanasuKesu, so that successive calls in one
 * test do not pile up. The tests cover band edges, the extra line before noon, how the name and
 * honorific join, and that an unknown character says nothing.
 */
#include "speech/aisatsu.h"

#include "speech/hanasu.h"
#include "tests/support/mascot_fixture.h"

namespace {

class AisatsuTest : public MascotTest {
protected:
    // Tests that need another name set it after SetUp.
    void SetUp() override { m.st.masterName = QStringLiteral("あなた"); }

    QStringList greet(int charIndex, const QString& hhnn) {
        m.st.charIndex = charIndex;
        m.st.nowHHNN = hhnn;
        Aisatsu(m);
        QStringList lines = m.HanasuBox.HanasuNaiyo.caption.split(QStringLiteral("\r\n"));
        HanasuKesu(m);
        // Splitting an empty caption yields one empty string; it is returned as an empty list so
        // that saying nothing reads as isEmpty.
        if (lines == QStringList{QString()}) {
            return {};
        }
        return lines;
    }
};

// Each pair sits on either side of a band's last hour: 02:59 and 03:00 differ in the closing,
// 04:59 and 05:00 in the salutation, and 16:59 and 17:00 turn day into evening.
TEST_F(AisatsuTest, BandsSwitchAtTheirLastHour) {
    EXPECT_EQ(greet(0, "0259"),
              (QStringList{QStringLiteral("こんばんは、あなた。"),
                           QStringLiteral("そろそろ寝た方がいいんじゃないんですか？")}));
    EXPECT_EQ(greet(0, "0300"), (QStringList{QStringLiteral("こんばんは、あなた。"),
                                             QStringLiteral("遅いけど大丈夫ですか？")}));
    EXPECT_EQ(greet(0, "0459").first(), QStringLiteral("こんばんは、あなた。"));
    EXPECT_EQ(greet(0, "0500"), (QStringList{QStringLiteral("おはようございます、あなた。"),
                                             QStringLiteral("早いですね。")}));
    EXPECT_EQ(greet(3, "1200"), (QStringList{QStringLiteral("こんにちは、あなた様。"),
                                             QStringLiteral("一日も半ばですね。")}));
    EXPECT_EQ(greet(3, "1659").first(), QStringLiteral("こんにちは、あなた様。"));
    EXPECT_EQ(greet(3, "1700"), (QStringList{QStringLiteral("こんばんは、あなた様。"),
                                             QStringLiteral("もう日も暮れてきましたね。")}));
    EXPECT_EQ(greet(9, "2359"), (QStringList{QStringLiteral("こんばんは、あなた。"),
                                             QStringLiteral("そろそろ眠いな。")}));
}

TEST_F(AisatsuTest, MidnightHourIsTheFirstBand) {
    EXPECT_EQ(greet(1, "0000"), (QStringList{QStringLiteral("こんばんは、あなた。"),
                                             QStringLiteral("そろそろ寝た方がいいんじゃない？")}));
    EXPECT_EQ(greet(1, "0059").last(), QStringLiteral("そろそろ寝た方がいいんじゃない？"));
    EXPECT_EQ(greetingBand(0), 1);
}

TEST_F(AisatsuTest, BandBoundsInOrder) {
    // The expected band of each hour follows the last hours 2, 4, 6, 8, 10, 11, 14, 16, 18, 20 and
    // 23.
    const int expected[24] = {1, 1, 1, 2, 2, 3, 3, 4,  4,  5,  5,  6,
                              7, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 11};
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(greetingBand(h), expected[h]) << "hour " << h;
    }
    // 24 and −1 lie outside the day and map to band 0.
    EXPECT_EQ(greetingBand(24), 0);
    EXPECT_EQ(greetingBand(-1), 0);
}

TEST_F(AisatsuTest, BeforeNoonMostCharactersSayThreeLines) {
    for (int c = 0; c < kCharacterCount; ++c) {
        const QStringList lines = greet(c, "1100");
        // Characters 5 and 8 have no noonLead, so at 11:00 they say two lines.
        const bool single = c == 5 || c == 8;
        EXPECT_EQ(lines.size(), single ? 2 : 3) << "character " << c;
    }
    EXPECT_EQ(greet(2, "1159"), (QStringList{QStringLiteral("おはよう、あなた。"),
                                             QStringLiteral("もうすぐ昼だけど、"),
                                             QStringLiteral("別にいいよな。")}));
    EXPECT_EQ(greet(8, "1130"),
              (QStringList{QStringLiteral("おはよう、あなた！"), QStringLiteral("もう昼？")}));
}

TEST_F(AisatsuTest, BalloonTimingAndSize) {
    m.st.charIndex = 7;
    m.st.nowHHNN = QStringLiteral("1105");
    Aisatsu(m);
    // Three lines are spoken at 11:05; 3 + 3 + 10 = 16 is the expected total, with the closing's
    // kClosingSeconds as the 10.
    EXPECT_EQ(m.st.balloonDuration, 3 + 3 + 10);
    EXPECT_EQ(m.HanasuBox.geometry.width, 4200);
    EXPECT_EQ(m.HanasuBox.geometry.height, 1800);
    // No sound plays and the panel mode stays None.
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
}

TEST_F(AisatsuTest, WithoutANameTheGreetingLeavesOutItsCommaAndHonorific) {
    // An empty name, or one made only of an ASCII and an ideographic space, drops the comma and
    // the honorific, leaving only the suffix's final punctuation: こんにちは、 + さん。 gives こんにちは。
    m.st.masterName.clear();
    EXPECT_EQ(greet(0, "1300").first(), QStringLiteral("こんにちは。"));
    EXPECT_EQ(greet(3, "0700").first(), QStringLiteral("おはようございます。"));
    m.st.masterName = QStringLiteral(" 　");
    EXPECT_EQ(greet(8, "1500").first(), QStringLiteral("うにゅ！"));
    EXPECT_EQ(greet(5, "0700").first(), QStringLiteral("おはよ～。"));
}

TEST_F(AisatsuTest, NameAndSuffixJoinDirectly) {
    m.st.masterName = QStringLiteral("太郎");
    // 15:00 (band 8) and 12:00 (band 7) are both day, so character 8 says its day salutation うにゅ;
    // 17:00 is evening.
    EXPECT_EQ(greet(8, "1500").first(), QStringLiteral("うにゅ、太郎！"));
    EXPECT_EQ(greet(8, "1200").first(), QStringLiteral("うにゅ、太郎！"));
    EXPECT_EQ(greet(8, "1700").first(), QStringLiteral("こんばんは、太郎！"));
    EXPECT_EQ(greet(5, "0700").first(), QStringLiteral("おはよ～、太郎。"));
    EXPECT_EQ(greet(0, "1300").first(), QStringLiteral("こんにちは、太郎さん。"));
}

TEST_F(AisatsuTest, NoSecondHonorificAndNoneAfterTheDefaultName) {
    // Character 7 adds no さん after the default name あなた, while character 3 still adds 様.
    EXPECT_EQ(greet(7, "1300").first(), QStringLiteral("こんにちは、あなた。"));
    EXPECT_EQ(greet(3, "1300").first(), QStringLiteral("こんにちは、あなた様。"));
    // A name already ending in an honorific gets no second one, whichever character speaks.
    m.st.masterName = QStringLiteral("田中さん");
    EXPECT_EQ(greet(11, "1300").first(), QStringLiteral("こんにちは、田中さん。"));
    EXPECT_EQ(greet(3, "1300").first(), QStringLiteral("こんにちは、田中さん。"));
    EXPECT_EQ(greet(1, "1300").first(), QStringLiteral("こんにちは、田中さん。"));
    m.st.masterName = QStringLiteral("ゆき様");
    EXPECT_EQ(greet(3, "0700").first(), QStringLiteral("おはようございます、ゆき様。"));
    // さま written in kana counts as an honorific as well.
    m.st.masterName = QStringLiteral("あなたさま");
    EXPECT_EQ(greet(0, "0700").first(), QStringLiteral("おはようございます、あなたさま。"));
}

TEST_F(AisatsuTest, EveryCharacterHasAGreetingForEveryHour) {
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int h = 0; h < 24; ++h) {
            const QStringList lines =
                greet(c, QStringLiteral("%1").arg(h, 2, 10, QChar(u'0')) + QStringLiteral("00"));
            ASSERT_GE(lines.size(), 2) << c << " " << h;
            for (const QString& line : lines) {
                EXPECT_FALSE(line.isEmpty()) << c << " " << h;
            }
        }
    }
}

TEST_F(AisatsuTest, UnknownCharacterSaysNothing) {
    // 12 is one past the last character; balloonShown stays 0 because nothing was spoken.
    EXPECT_TRUE(greet(12, "1200").isEmpty());
    EXPECT_TRUE(greet(-1, "1200").isEmpty());
    EXPECT_EQ(m.st.balloonShown, 0);
}

} // namespace
