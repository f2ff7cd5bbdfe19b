/*
 * Tests the speech balloon built by Hanasu. They cover how lines stack and their seconds add up,
 * how balloonCountdown counts changes of the clock's seconds rather than elapsed time, how choices
 * are laid out and when they make a menu, where placeBeside and placeBalloon put the balloon, how
 * far it grows, and how OtoNare finds sounds. The fixture stands the character at 400,100 pixels
 * with sounds on and legActive set. The clock starts 400 ms into a second, so the first change of
 * the seconds comes 600 ms later.
 */
#include "speech/hanasu.h"

#include "tests/support/mascot_fixture.h"

#include <QDir>
#include <QFile>

namespace {

class HanasuTest : public MascotTest {
protected:
    HanasuTest() {
        m.st.posX = 400;
        m.st.posY = 100;
        m.st.soundOn = 1;
        m.st.legActive = 1;
        platform.clock.setTime(QTime(9, 30, 0, 400));
    }

    // One tick's worth of balloon countdown after the clock moved on by
    // `ms` milliseconds.
    void countdownAfter(qint64 ms) {
        platform.advance(ms);
        balloonCountdown(m);
    }

    // Counts whole-second changes until the balloon closes; gives up after
    // `limit` of them.
    int secondsUntilClosed(int limit = 2000) {
        // Returns the number of the change of the seconds on which the balloon closed, or -1 when
        // it is still open after limit changes.
        for (int s = 1; s <= limit; ++s) {
            countdownAfter(1000);
            if (m.st.balloonShown == 0) {
                return s;
            }
        }
        return -1;
    }

    // Six choices with kMenuSeconds make a menu: panelMode becomes Menu and the duration is set to
    // 1000 rather than added to.
    void openMainMenuLike() {
        const char* captions[] = {"なんでもない", "終了する", "設定変更する",
                                  "RSSメニュー",  "アラーム", "何か話して"};
        for (int i = 0; i < 6; ++i) {
            m.st.choiceText[i] = QString::fromUtf8(captions[i]);
            m.st.choiceCode[i] = 100 * (i + 1);
        }
        Hanasu(m, QStringLiteral("何か用ですか？"), 3000, 2400, QStringLiteral("poyo.wav"), 1000,
               6);
    }

    void writeOwnSound(const QString& name) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("SOUND")));
        writeFile(QStringLiteral("SOUND/") + name, QByteArray("RIFF"));
    }
};

// Two default lines give 3 + 3 seconds: the second line restarts the count but adds to the
// duration, so the balloon closes at the sixth change.
TEST_F(HanasuTest, LinesStackAndTheirSecondsAddUp) {
    Hanasu(m, QStringLiteral("おはよう。"), 0, 0, QString(), 0, 0);
    platform.advance(300); // still the same second
    Hanasu(m, QStringLiteral("いい天気ですね。"), 0, 0, QString(), 0, 0);

    const HanasuBoxModel& box = m.HanasuBox;
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.HanasuNaiyo.caption, QStringLiteral("おはよう。\r\nいい天気ですね。"));
    EXPECT_EQ(m.st.balloonDuration, 6);
    EXPECT_EQ(secondsUntilClosed(), 6);
    EXPECT_TRUE(box.HanasuNaiyo.caption.isEmpty());
}

// After two counted seconds a 5-second line restarts the count at 0 against a duration of 3 + 5 =
// 8.
TEST_F(HanasuTest, EveryLineRestartsTheCount) {
    Hanasu(m, QStringLiteral("一"), 0, 0, QString(), 0, 0);
    countdownAfter(1000);
    countdownAfter(1000);
    ASSERT_EQ(m.st.balloonSeconds, 2);
    Hanasu(m, QStringLiteral("二"), 0, 0, QString(), 5, 0);
    EXPECT_EQ(m.st.balloonSeconds, 0);
    // Further ticks within the second of the new line do not count.
    countdownAfter(100);
    EXPECT_EQ(m.st.balloonSeconds, 0);
    EXPECT_EQ(secondsUntilClosed(), 8);
}

TEST_F(HanasuTest, PlainLineClosesAtTheThirdChangeOfTheSeconds) {
    Hanasu(m, QStringLiteral("はい。"), 0, 0, QString(), 0, 0);
    // Ticks at .400 and .999 fall in the line's own second and count nothing. The change to :01
    // counts 1 though only 600 ms passed, and the change to :03 reaches the duration of 3.
    countdownAfter(0);
    countdownAfter(599); // 09:30:00.999
    EXPECT_EQ(m.st.balloonSeconds, 0);
    countdownAfter(1); // 01: after less than a second
    countdownAfter(1000);
    EXPECT_EQ(m.st.balloonShown, 1);
    countdownAfter(1000);
    EXPECT_EQ(m.st.balloonShown, 0);
    EXPECT_FALSE(m.HanasuBox.visible);
    EXPECT_EQ(m.st.balloonDuration, 0);
    EXPECT_EQ(m.st.balloonSeconds, 0);
}

// Above kLastingBalloon the count is reset to 0 on every change, so it never reaches the duration;
// without choices panelMode stays Feeds.
TEST_F(HanasuTest, ThousandSecondsWithoutChoicesStaysButOpensNoMenu) {
    m.st.panelMode = PanelMode::Feeds;
    Hanasu(m, QStringLiteral("ずっと"), 0, 0, QString(), 1000, 0);
    EXPECT_EQ(m.st.panelMode, PanelMode::Feeds);
    EXPECT_EQ(m.st.balloonDuration, 1000);
    EXPECT_EQ(secondsUntilClosed(1500), -1);
    EXPECT_EQ(m.st.balloonSeconds, 0);
}

TEST_F(HanasuTest, MenuLaysOutItsChoicesFromTheBottomUp) {
    m.st.balloonDuration = 7; // a line was showing: the menu replaces the sum
    openMainMenuLike();

    const HanasuBoxModel& box = m.HanasuBox;
    EXPECT_EQ(m.st.panelMode, PanelMode::Menu);
    EXPECT_EQ(m.st.balloonDuration, 1000);
    EXPECT_EQ(box.geometry.width, 3000);
    EXPECT_EQ(box.geometry.height, 2400);
    // The text label is inset at 90,120 and is 210 twips smaller each way than the 3000 x 2400
    // balloon.
    EXPECT_EQ(box.HanasuNaiyo.geometry, (TwipsRect{90, 120, 2790, 2190}));
    for (int i = 0; i < 6; ++i) {
        const LabelModel& choice = box.Sentaku[i];
        EXPECT_TRUE(choice.visible) << i;
        EXPECT_EQ(choice.caption, m.st.choiceText[i]);
        // Choice i sits i steps of 315 (the 255-twip label plus a 60-twip gap) above the 90-twip
        // bottom margin, so the first choice is lowest: 2400 - 90 - 315 = 1995.
        EXPECT_EQ(choice.geometry, (TwipsRect{90, 2400 - 90 - (i + 1) * 315, 2790, 255})) << i;
    }
    EXPECT_EQ(box.Sentaku[0].geometry.top, 1995);
    // Only six of the seven labels are used.
    EXPECT_FALSE(box.Sentaku[6].visible);
    EXPECT_EQ(secondsUntilClosed(1500), -1);
}

TEST_F(HanasuTest, ChoicesWithATimedLineOpenNoMenu) {
    m.st.choiceText[0] = QStringLiteral("記事を参照");
    // One choice sits 90 + 315 = 405 above the bottom of the 4200-wide balloon, 3990 wide; a
    // 10-second line opens no menu, and closing the balloon hides the choice.
    Hanasu(m, QStringLiteral("だそうです。"), 4200, 0, QString(), 10, 1);
    EXPECT_TRUE(m.HanasuBox.Sentaku[0].visible);
    EXPECT_EQ(m.HanasuBox.Sentaku[0].geometry, (TwipsRect{90, 1800 - 405, 3990, 255}));
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(secondsUntilClosed(), 10);
    EXPECT_FALSE(m.HanasuBox.Sentaku[0].visible);
}

TEST_F(HanasuTest, PlainLineSaidOverChoicesWithdrawsThemAndStandsAlone) {
    openMainMenuLike();
    // Choices are withdrawn by HanasuKesu before this line is said. The caption holds only this
    // line and the height is back to 1800, and legActive is cleared because choices were showing.
    Hanasu(m, QStringLiteral("時間になりました。"), 0, 0, QString(), 5, 0);

    const HanasuBoxModel& box = m.HanasuBox;
    EXPECT_EQ(box.HanasuNaiyo.caption, QStringLiteral("時間になりました。"));
    for (const LabelModel& choice : box.Sentaku) {
        EXPECT_FALSE(choice.visible);
    }
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(box.geometry.height, 1800);
    EXPECT_EQ(m.st.legActive, 0) << "the character walks on as after a closed menu";
    EXPECT_EQ(secondsUntilClosed(), 5);

    // The same for a timed line's choice; lines said without choices still
    // stack under each other.
    m.st.choiceText[0] = QStringLiteral("記事を参照");
    Hanasu(m, QStringLiteral("だそうです。"), 4200, 0, QString(), 10, 1);
    // This line withdraws the timed line's choice and its 10 seconds; the next line stacks under
    // it, so 3 + 5 = 8.
    Hanasu(m, QStringLiteral("あなたさん、"), 0, 0, QString(), 0, 0);
    Hanasu(m, QStringLiteral("時間になりました。"), 0, 0, QString(), 5, 0);
    EXPECT_EQ(box.HanasuNaiyo.caption, QStringLiteral("あなたさん、\r\n時間になりました。"));
    EXPECT_FALSE(box.Sentaku[0].visible);
    EXPECT_EQ(secondsUntilClosed(), 8);
}

TEST_F(HanasuTest, KesuClearsLegActiveOnlyWhenChoicesWereShowing) {
    // legActive is cleared only when the first choice label is showing at the moment of closing.
    Hanasu(m, QStringLiteral("ふつうの話"), 0, 0, QString(), 0, 0);
    HanasuKesu(m);
    EXPECT_EQ(m.st.legActive, 1);

    m.st.choiceText[0] = QStringLiteral("次へ");
    m.st.choiceCode[0] = 6007;
    Hanasu(m, QStringLiteral("はじめまして"), 3200, 0, QStringLiteral("hanasu.wav"), 1000, 1);
    HanasuKesu(m);
    EXPECT_EQ(m.st.legActive, 0);
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.balloonShown, 0);
    EXPECT_FALSE(m.HanasuBox.visible);
    EXPECT_FALSE(m.HanasuBox.Sentaku[0].visible);
    EXPECT_TRUE(m.HanasuBox.HanasuNaiyo.caption.isEmpty());
    EXPECT_EQ(m.st.choiceCode[0], 6007); // the codes outlive the labels

    // Closed twice in a row: the second close finds no choices.
    m.st.legActive = 1;
    HanasuKesu(m);
    EXPECT_EQ(m.st.legActive, 1);
}

TEST_F(HanasuTest, BalloonGoesLeftOfTheCharacterWhenThereIsRoom) {
    m.st.posX = 300; // 4500 twips
    // The default 3000-twip balloon ends at the character's left edge, 4500 - 3000 = 1500, and its
    // top is 450 below the character's top.
    Hanasu(m, QStringLiteral("左"), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.left, 1500);
    EXPECT_EQ(m.HanasuBox.geometry.top, 100 * 15 + 450);

    m.st.posX = 200; // exactly the width: the balloon starts at the screen's edge
    placeBalloon(m, kRunningOffset);
    EXPECT_EQ(m.HanasuBox.geometry.left, 0);
}

TEST_F(HanasuTest, BalloonGoesRightOfTheCharacterAtTheLeftEdge) {
    m.st.posX = 150;
    // With no room on the left the balloon goes right: offset pixels from the character's left
    // edge, 80 for a running line and 105 with kGreetingPauseOffset.
    Hanasu(m, QStringLiteral("右"), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.left, (150 + 80) * 15);
    EXPECT_EQ(placeBeside(m, 3000, 1800, kGreetingPauseOffset).left, (150 + 105) * 15);
}

TEST_F(HanasuTest, BalloonIsRaisedNearTheBottomOfTheScreen) {
    const int screenHeight = platform.screen.height() * 15;
    m.st.posY = 650; // bottom exactly 450 twips above the screen's edge: still below the top
    Hanasu(m, QStringLiteral("下"), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.top, 650 * 15 + 450);

    m.st.posY = 651;
    // One pixel lower the balloon would cross the bottom, so its top becomes the screen's bottom
    // less 1800 + 450 = 2250.
    placeBalloon(m, kRunningOffset);
    EXPECT_EQ(m.HanasuBox.geometry.top, screenHeight - 2250);
}

TEST_F(HanasuTest, PlacementHasRoomForLargeScreens) {
    platform.screen = QSize(5120, 2880);
    m.st.posX = 5000;
    m.st.posY = 2800;
    // At 5000 pixels the character is at 75000 twips, and the balloon goes left of it at 72000;
    // posY 2800 crosses the bottom, so top is 43200 - 2250.
    const BesidePosition p = placeBeside(m, 3000, 1800, kRunningOffset);
    EXPECT_EQ(p.left, 5000 * 15 - 3000);
    EXPECT_EQ(p.top, 2880 * 15 - 2250);
}

// Lines that would not all show above the choices make the balloon taller,
// as far as half the character's monitor, and no further; lines that fit
// keep the size asked for.
TEST_F(HanasuTest, TheBalloonGrowsUntilItsLinesShowWithinHalfTheMonitor) {
    m.st.choiceText[0] = QStringLiteral("記事を参照");
    const QString row = QString(12, u'あ'); // one row of 3000 twips: 186 pixels hold 11
    Hanasu(m, row.left(11), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.height, 1800);
    Hanasu(m, QStringLiteral("あ\r\nい\r\nう\r\nえ"), 0, 0, QString(), 0, 1);
    // Five rows of 20 pixels above one choice: 210 + 315 + 100 * 15.
    EXPECT_EQ(m.HanasuBox.geometry.height, 2025);
    EXPECT_EQ(m.HanasuBox.HanasuNaiyo.geometry.height, 2025 - 210);
    EXPECT_EQ(m.HanasuBox.Sentaku[0].geometry.top, 2025 - 405);
    EXPECT_EQ(m.HanasuBox.geometry.top, 100 * 15 + 450);

    HanasuKesu(m);
    // A hundred rows need far more than half the monitor, so the height stops at 400 pixels, 6000
    // twips.
    Hanasu(m, row.repeated(100), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.height, 400 * 15);
    // Near the bottom of the monitor it stands above the edge, whole.
    m.st.posY = 700;
    // Near the bottom the tall balloon is raised so that it and the 450-twip margin end at the
    // monitor's 12000-twip bottom.
    placeBalloon(m, kRunningOffset);
    EXPECT_EQ(m.HanasuBox.geometry.top, 800 * 15 - 6000 - 450);

    // A smaller monitor holds a smaller balloon.
    platform.screen = QSize(640, 360);
    m.st.posY = 100;
    HanasuKesu(m);
    // Half of 360 pixels caps the balloon at 180 pixels, 2700 twips.
    Hanasu(m, row.repeated(100), 0, 0, QString(), 0, 0);
    EXPECT_EQ(m.HanasuBox.geometry.height, 180 * 15);
}

TEST_F(HanasuTest, SoundsFollowTheSoundSetting) {
    // Only soundOn 1 plays; 0 and 2 both stay silent. Below, an empty sound name plays nothing,
    // and BEEP beeps instead of playing a file.
    m.st.soundOn = 0;
    OtoNare(m, QStringLiteral("BEEP"));
    OtoNare(m, QStringLiteral("hanasu.wav"));
    m.st.soundOn = 2;
    OtoNare(m, QStringLiteral("BEEP"));
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.sounds.isEmpty());

    m.st.soundOn = 1;
    Hanasu(m, QStringLiteral("静か"), 0, 0, QString(), 0, 0);
    EXPECT_TRUE(platform.sounds.isEmpty());
    Hanasu(m, QStringLiteral("いいですか？"), 3000, 1500, QStringLiteral("BEEP"), 1000, 2);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(HanasuTest, BuiltInSoundPlaysWhenTheUsersFileIsMissing) {
    // With no SOUND folder each of these names falls back to a built-in resource under :/sounds
    // that holds a RIFF file.
    for (const char* name : {"poyo.wav", "hanasu.wav", "jihou.wav", "alarm.wav"}) {
        OtoNare(m, QString::fromLatin1(name));
    }
    EXPECT_EQ(platform.sounds, (QStringList{":/sounds/poyo.wav", ":/sounds/hanasu.wav",
                                            ":/sounds/jihou.wav", ":/sounds/alarm.wav"}));
    for (const QString& source : platform.sounds) {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << source.toStdString();
        EXPECT_TRUE(f.read(4) == "RIFF") << source.toStdString();
    }

    platform.sounds.clear();
    OtoNare(m, QStringLiteral("x.wav")); // neither the user's nor built in
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(HanasuTest, UsersOwnSoundTakesPrecedence) {
    // Files in the work folder's SOUND come before built-ins, and a name with no built-in plays
    // from there too, by absolute path.
    writeOwnSound(QStringLiteral("hanasu.wav"));
    writeOwnSound(QStringLiteral("x.wav"));
    OtoNare(m, QStringLiteral("hanasu.wav"));
    OtoNare(m, QStringLiteral("x.wav"));
    EXPECT_EQ(platform.sounds, (QStringList{QFileInfo(path("SOUND/hanasu.wav")).absoluteFilePath(),
                                            QFileInfo(path("SOUND/x.wav")).absoluteFilePath()}));
}

TEST_F(HanasuTest, SoundNamesCannotLeaveTheSoundFolder) {
    writeFile(QStringLiteral("outside.wav"), QByteArray("RIFF"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("SOUND")));
    // References to the parent with either slash, and an absolute path outside SOUND, all play
    // nothing although the file exists.
    OtoNare(m, QStringLiteral("../outside.wav"));
    OtoNare(m, QStringLiteral("..\\outside.wav"));
    OtoNare(m, path(QStringLiteral("outside.wav")));
    EXPECT_TRUE(platform.sounds.isEmpty());
}

} // namespace
