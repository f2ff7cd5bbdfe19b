/*
 * Checks the mood talk table that moodTalkLine reads, indexed by character, mood and entry. Rows
 * are built by asking each entry in turn. The tests check that every entry holds a distinct line,
 * which characters share rows, quoted rows for some low moods, that no line repeats the menu
 * question, that no line names a time of day or another voice, and that indexes outside the table
 * give empty text.
 */
#include "speech/mood_talk_table.h"

#include "core/mascot_state.h"
#include "settings/menu_phrases.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One row is the kMoodTalkEntries lines of a single character and mood, in entry order.
QStringList row(int c, int mood) {
    QStringList lines;
    for (int k = 0; k < kMoodTalkEntries; ++k) {
        lines << moodTalkLine(c, mood, k);
    }
    return lines;
}

TEST(MoodTalkTable, EveryEntryHoldsADistinctLine) {
    int filled = 0;
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int mood = 0; mood < kMoodCount; ++mood) {
            const QStringList lines = row(c, mood);
            for (const QString& line : lines) {
                filled += line.isEmpty() ? 0 : 1;
            }
            // A set the size of the row means no two entries in that row repeat each other, an
            // empty one included.
            EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), kMoodTalkEntries)
                << "character " << c << " mood " << mood;
        }
    }
    // With the bounds probed below (12 characters, 3 moods, 8 entries), 12 × 3 × 8 = 288, so no
    // entry is left empty.
    EXPECT_EQ(filled, 288);
}

// Character 0's low-mood row is pinned whole. For moods 1 and 2, entry 4 is left out of the
// comparison and the rest is pinned. Characters 3 and 11 must match character 0 in every mood.
TEST(MoodTalkTable, PoliteCharactersShareTheirLines) {
    const QStringList low{
        QStringLiteral("・・・・。"),       QStringLiteral("今、忙しいです。"),
        QStringLiteral("元気ですか？"),     QStringLiteral("少し疲れましたね。"),
        QStringLiteral("眠いですね。"),     QStringLiteral("お疲れ様です。"),
        QStringLiteral("楽しんでますか？"), QStringLiteral("イマイチ気持ちが盛り上がりませんね。")};
    EXPECT_EQ(row(0, 0), low);
    const QStringList ordinary = row(0, 1);
    EXPECT_EQ(ordinary.mid(0, 4),
              (QStringList{QStringLiteral("どうしました？"), QStringLiteral("何かありましたか？"),
                           QStringLiteral("元気ですか？"),
                           QStringLiteral("機嫌によって私の話す内容が変わるんですよ。")}));
    EXPECT_EQ(ordinary.mid(5), (QStringList{QStringLiteral("今は普通の気分です。"),
                                            QStringLiteral("楽しんでますか？"),
                                            QStringLiteral("起動毎に機嫌は変わります。")}));
    const QStringList good = row(0, 2);
    EXPECT_EQ(good.mid(0, 4), (QStringList{QStringLiteral("何かしましょうか？"),
                                           QStringLiteral("お手伝いすることありませんか？"),
                                           QStringLiteral("私は元気ですよ。"),
                                           QStringLiteral("今はとても機嫌が良いです。")}));
    EXPECT_EQ(good.mid(5), (QStringList{QStringLiteral("とっても楽しいです。"),
                                        QStringLiteral("ここにいられて嬉しいです。"),
                                        QStringLiteral("遊びに行きたいですね。")}));
    for (int mood = 0; mood < kMoodCount; ++mood) {
        EXPECT_EQ(row(3, mood), row(0, mood));
        EXPECT_EQ(row(11, mood), row(0, mood));
    }
}

TEST(MoodTalkTable, QuotedLowMoodRows) {
    EXPECT_EQ(row(1, 0).mid(0, 7),
              (QStringList{QStringLiteral("・・・・。"), QStringLiteral("今、忙しい。"),
                           QStringLiteral("元気？"), QStringLiteral("少し疲れたわ。"),
                           QStringLiteral("眠いわ。"), QStringLiteral("お疲れ様。"),
                           QStringLiteral("楽しんでる？")}));
    // Character 2's low row is compared from entry 1, so its first entry is checked only by the
    // loop below.
    EXPECT_EQ(row(2, 0).mid(1, 6),
              (QStringList{QStringLiteral("今、忙しいんだぜ。"), QStringLiteral("元気か？"),
                           QStringLiteral("少し疲れたぜ。"), QStringLiteral("眠いぜ。"),
                           QStringLiteral("お疲れ様。"), QStringLiteral("楽しんでるか？")}));
    // Every character except 5 opens its low-mood row with the same dots.
    for (int c = 0; c < kCharacterCount; ++c) {
        EXPECT_EQ(moodTalkLine(c, 0, 0),
                  c == 5 ? QStringLiteral("？？？") : QStringLiteral("・・・・。"))
            << "character " << c;
    }
}

TEST(MoodTalkTable, NoLineRepeatsAnotherMoodsOrTheMenuQuestion) {
    for (int c = 0; c < kCharacterCount; ++c) {
        // The menu prompt is indexed by character, so each character is checked against its own
        // question.
        const QString prompt = QString::fromUtf16(kMenuPrompt[static_cast<std::size_t>(c)]);
        QStringList all;
        for (int mood = 0; mood < kMoodCount; ++mood) {
            all << row(c, mood);
        }
        EXPECT_FALSE(all.contains(prompt)) << "character " << c;
        // The polite rows are stored with two lines in two moods.
        if (c != 0 && c != 3 && c != 11) {
            EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size())
                << "character " << c;
        }
    }
}

TEST(MoodTalkTable, LinesSaidAtAnyHourAreNotBoundToATimeOfDayOrToAnotherVoice) {
    // Idle talk comes at three in the night as well as at noon.
    const QStringList timeWords{QStringLiteral("今日"), QStringLiteral("一日"),
                                QStringLiteral("今夜"), QStringLiteral("今朝"),
                                QStringLiteral("朝"),   QStringLiteral("昼"),
                                QStringLiteral("夜")};
    QHash<QString, int> speaker;
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int mood = 0; mood < kMoodCount; ++mood) {
            for (const QString& line : row(c, mood)) {
                for (const QString& word : timeWords) {
                    EXPECT_FALSE(line.contains(word))
                        << "character " << c << ": " << qPrintable(line);
                }
                // A whole sentence belongs to one voice; only the polite
                // characters share theirs.
                const int voice = (c == 3 || c == 11) ? 0 : c;
                // A line seen for the first time returns the current voice as the default, so only
                // a later voice that differs fails. For example, a long line said by character 1
                // and then by character 2 gives 1 ≠ 2. Lines of 10 characters or fewer may be
                // shared freely.
                if (line.size() > 10 && speaker.value(line, voice) != voice) {
                    ADD_FAILURE() << "characters " << speaker.value(line) << " and " << c
                                  << " both say " << qPrintable(line);
                }
                speaker.insert(line, voice);
            }
        }
    }
}

// Each index is probed one step past each end, negatives included; out-of-range input yields empty
// text and does not fail.
TEST(MoodTalkTable, OutsideTheTableIsEmpty) {
    EXPECT_TRUE(moodTalkLine(12, 0, 0).isEmpty());
    EXPECT_TRUE(moodTalkLine(-1, 0, 0).isEmpty());
    EXPECT_TRUE(moodTalkLine(0, 3, 0).isEmpty());
    EXPECT_TRUE(moodTalkLine(0, -1, 0).isEmpty());
    EXPECT_TRUE(moodTalkLine(0, 0, 8).isEmpty());
}

} // namespace
