/*
 * Drives start-up through Timer1_Timer ticks against a FakePlatform and a temporary data folder
 * from the MascotTest fixture. The tests cover seeding and the mood draw, first-run placement and
 * the introduction, and loading and correcting a stored file. They also cover the greeting pause
 * counted in changes of the seconds, and each way out through Shuuryou with its save. To make the
 * file found, missing, damaged or unwritable, the tests write it, truncate it, or put a directory
 * in its place.
 */
#include "core/startup.h"

#include "core/main_tick.h"
#include "core/rounding.h"
#include "settings/choice_menu.h"
#include "settings/data_file.h"
#include "settings/save_failure.h"
#include "speech/hanasu.h"
#include "tests/support/mascot_fixture.h"

#include <QFile>

namespace {

class StartupTest : public MascotTest {
protected:
    // A stored file from an earlier run, with user data worth keeping.
    QByteArray storedFile(int charEntry) {
        // Stored defaults for the fake's screen, then values that differ from the first-run ones,
        // so that a test can tell loaded data from defaults.
        MascotState st;
        setStoredDefaults(st, platform.screen);
        st.masterName = QStringLiteral("花子");
        st.charEntry = charEntry;
        st.pinned = 1;
        st.posX = 17;
        st.walkInterval = 3;
        st.browserPath = QStringLiteral("/usr/bin/browser");
        st.alarmTime = QStringLiteral("0730");
        st.feedName[1] = QStringLiteral("ニュース");
        st.feedUrl[1] = QStringLiteral("http://127.0.0.1:8000/rss");
        st.articleTitle[1] = QStringLiteral("見出し");
        st.articleRead[1] = 1;
        st.lastFetchText = QStringLiteral("2026/12/08 21:00:00");
        return encodeDataFile(st);
    }
};

TEST_F(StartupTest, FirstTickSeedsDrawsTheMoodAndFindsNoFile) {
    platform.script({0.5}); // 49.5 rounds to the even 50
    // One tick runs phase 0 only.
    Timer1_Timer(m);
    ASSERT_EQ(platform.seeds.size(), 1u);
    // The seed is the milliseconds since midnight of the fake clock.
    EXPECT_EQ(platform.seeds[0],
              static_cast<quint32>(platform.clock.time().msecsSinceStartOfDay()));
    EXPECT_EQ(m.st.mood, 50 % 3);
    EXPECT_EQ(m.st.dataFileFound, 0);
    EXPECT_EQ(m.st.phase, Phase::FirstRunSetup);
    EXPECT_TRUE(m.sprite.image.isNull()) << "nothing is drawn in the first tick";
}

TEST_F(StartupTest, MoodCoversTheWholeRange) {
    // The three draws give 0 → 0 → mood 0; 98.99 → 99 → mood 0; and 0.99 → 1 → mood 1.
    platform.script({0.0, 0.9999, 0.01});
    Phase0_FirstTick(m);
    EXPECT_EQ(m.st.mood, 0);
    Phase0_FirstTick(m);
    EXPECT_EQ(m.st.mood, 99 % 3);
    Phase0_FirstTick(m);
    EXPECT_EQ(m.st.mood, 1); // 0.99 rounds to 1
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(-3.5), -4);
    EXPECT_EQ(roundHalfEven(2.4999), 2);
    EXPECT_EQ(roundHalfEven(-0.6), -1);
    // floorInt goes toward minus infinity, not toward zero.
    EXPECT_EQ(floorInt(-0.5), -1);
}

TEST_F(StartupTest, FileInOtherLetterCaseMeansFirstRun) {
    // A name that differs only in letter case is not taken for the data file.
    writeFile(QStringLiteral("Jouhou.mrdt"), storedFile(3));
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::FirstRunSetup);
}

TEST_F(StartupTest, FirstRunCentresIlvenneWithMoodTwoAndCreatesTheFile) {
    // The character stands at half of 1280 less 40, and half of 800 less 61.
    platform.screen = QSize(1280, 800);
    Timer1_Timer(m); // phase 0
    Timer1_Timer(m); // phase 5
    EXPECT_EQ(m.st.charIndex, 11);
    EXPECT_EQ(m.st.charEntry, 11);
    EXPECT_EQ(m.st.mood, 2);
    EXPECT_EQ(m.st.posX, 600);
    EXPECT_EQ(m.st.posY, 339);
    EXPECT_EQ(m.st.walkInterval, 31);
    EXPECT_EQ(m.st.masterName, QStringLiteral("あなた"));
    EXPECT_FALSE(QFile::exists(path(kDataFileName)))
        << "the file is created when the introduction ends";
    EXPECT_EQ(m.st.phase, 6) << "the introduction waits for its clicks";
    m.st.phase = Phase::IntroductionDone; // as its last "次へ" does
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::Running);
    // The file first appears here, written by Phase96's save.
    EXPECT_TRUE(QFile::exists(path(kDataFileName)));
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.balloonShown, 0);
}

TEST_F(StartupTest, OddScreenSizesRoundTheCentreHalfToEven) {
    // The tie rounding gives 640 - 40 = 600 and 402 - 61 = 341.
    platform.screen = QSize(1281, 803); // 640.5 -> 640, 401.5 -> 402
    Timer1_Timer(m);
    Timer1_Timer(m);
    EXPECT_EQ(m.st.posX, 600);
    EXPECT_EQ(m.st.posY, 341);
}

TEST_F(StartupTest, FirstRunStandsInTheMiddleOfThePrimaryMonitor) {
    // Each entry is given as left, top, width, height. The first is the primary here, so the
    // centre is 1280 + 960 across and 540 down.
    platform.monitors = {{1280, 0, 1920, 1080}, {0, 0, 1280, 1024}};
    Timer1_Timer(m);
    Timer1_Timer(m);
    EXPECT_EQ(m.st.posX, 1280 + 960 - 40);
    EXPECT_EQ(m.st.posY, 540 - 61);
}

TEST_F(StartupTest, StoredPositionOffTheScreenIsBroughtBackOntoIt) {
    // Saved pinned at the far corner of a larger monitor.
    MascotState st;
    // Stored for a 1920 by 1200 screen, larger than the fake's.
    setStoredDefaults(st, QSize(1920, 1200));
    st.charEntry = 3;
    st.pinned = 1;
    st.posX = 1900;
    st.posY = 1100;
    writeFile(kDataFileName, encodeDataFile(st));
    ASSERT_TRUE(tickUntilPhase(Phase::GreetingPause));
    // keepInWalkArea pulled the character back in on load, and the pinned flag survives the move.
    EXPECT_EQ(m.st.posX, 1200);
    EXPECT_EQ(m.st.posY, 678);
    EXPECT_EQ(m.st.pinned, 1);
    // The balloon ends at the character's new left edge, in units of 15 per pixel here.
    EXPECT_EQ(m.HanasuBox.geometry.left, 1200 * 15 - m.HanasuBox.geometry.width);

    // On a monitor that is still there it stays where it was.
    platform.monitors = {{0, 0, 1280, 800}, {1280, 0, 2560, 1440}};
    // A fresh state restarts from phase 0 and reads the same file.
    m.st = MascotState();
    ASSERT_TRUE(tickUntilPhase(Phase::GreetingPause));
    EXPECT_EQ(m.st.posX, 1900);
    EXPECT_EQ(m.st.posY, 1100);
}

TEST_F(StartupTest, NormalStartLoadsGreetsAndPausesForFiveSecondChanges) {
    writeFile(kDataFileName, storedFile(3));
    Timer1_Timer(m);
    // The file was found, so the phase stays Load.
    EXPECT_EQ(m.st.phase, Phase::Load);
    EXPECT_EQ(m.st.dataFileFound, 1);
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::Greeting);
    EXPECT_EQ(m.st.masterName, QStringLiteral("花子"));
    // The stored entry 3 becomes the character index.
    EXPECT_EQ(m.st.charIndex, 3);
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::GreetingPause);
    EXPECT_FALSE(m.sprite.image.isNull());

    // The pause counts changes of the seconds, not ticks.
    for (int i = 0; i < 50; ++i) {
        Timer1_Timer(m);
    }
    EXPECT_EQ(m.st.phase, Phase::GreetingPause);
    EXPECT_EQ(m.st.stepTicks, 1);
    for (int change = 2; change <= 4; ++change) {
        // Each second of advance gives one change. The extra tick in the same second adds nothing.
        platform.advance(1000);
        Timer1_Timer(m);
        Timer1_Timer(m);
        EXPECT_EQ(m.st.phase, Phase::GreetingPause);
    }
    // The fifth change brings stepTicks to 5, above 4, and the pause ends.
    platform.advance(1000);
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::Running);
    EXPECT_EQ(m.st.stepTicks, 0);
    // The running phase starts with both minute texts set to the same HHmm of the clock.
    EXPECT_EQ(m.st.nowHHNN, platform.clock.toString(QStringLiteral("HHmm")));
    EXPECT_EQ(m.st.lastHHNN, m.st.nowHHNN);
}

TEST_F(StartupTest, InvalidCharacterEntryReplaysTheFirstRunButKeepsTheUsersData) {
    // Both entries are rejected by the character list.
    for (int bad : {12, -1}) {
        SCOPED_TRACE(bad);
        m.st = MascotState{};
        writeFile(kDataFileName, storedFile(bad));
        Timer1_Timer(m); // 0
        Timer1_Timer(m); // 97 -> the character list sends it to 5
        EXPECT_EQ(m.st.phase, Phase::FirstRunSetup);
        Timer1_Timer(m); // 5
        // The fields setFirstRunValues assigns take their first-run values again.
        EXPECT_EQ(m.st.charEntry, 11);
        EXPECT_EQ(m.st.charIndex, 11);
        EXPECT_EQ(m.st.masterName, QStringLiteral("あなた"));
        EXPECT_EQ(m.st.walkInterval, 31);
        EXPECT_EQ(m.st.posX, 600);
        // The fields it leaves alone keep what the file held: the pin, the browser, the alarm, the
        // feeds and the last fetch.
        EXPECT_EQ(m.st.pinned, 1);
        EXPECT_EQ(m.st.browserPath, QStringLiteral("/usr/bin/browser"));
        EXPECT_EQ(m.st.alarmTime, QStringLiteral("0730"));
        EXPECT_EQ(m.st.feedUrl[1], QStringLiteral("http://127.0.0.1:8000/rss"));
        EXPECT_EQ(m.st.articleTitle[1], QStringLiteral("見出し"));
        EXPECT_EQ(m.st.articleRead[1], 1);
        EXPECT_EQ(m.st.lastFetchText, QStringLiteral("2026/12/08 21:00:00"));
    }
}

TEST_F(StartupTest, EscBeforeTheLoadLeavesTheFileUntouched) {
    const QByteArray original = storedFile(3);
    writeFile(kDataFileName, original);
    // Before any tick stateReady is false, so the quit writes nothing.
    Form_KeyDown(m, kKeyEscape, 0); // before the first tick
    EXPECT_EQ(platform.quits, 1);
    Timer1_Timer(m); // phase 0 found the file; the load has not run
    Form_KeyDown(m, kKeyEscape, 0);
    EXPECT_EQ(platform.quits, 2);
    // The bytes are unchanged, so no save replaced the file.
    EXPECT_EQ(readFile(kDataFileName), original);
}

TEST_F(StartupTest, EscAfterTheLoadSavesTheCurrentState) {
    writeFile(kDataFileName, storedFile(3));
    Timer1_Timer(m);
    Timer1_Timer(m);
    m.st.posX = 123;
    // Only key code 27 ends the program.
    Form_KeyDown(m, 65, 0); // other keys do nothing
    EXPECT_EQ(platform.quits, 0);
    Form_KeyDown(m, kKeyEscape, 0);
    EXPECT_EQ(platform.quits, 1);
    // A second mascot on the same folder reads back what Esc saved.
    FakePlatform other;
    Mascot reloaded(other, QDir(dir.path()));
    JouhouYomikomi(reloaded);
    EXPECT_EQ(reloaded.st.posX, 123);
    EXPECT_EQ(reloaded.st.masterName, QStringLiteral("花子"));
}

TEST_F(StartupTest, AQuitWhoseSaveFailsIsHeldBackOnceAndSaidInTheCharactersWords) {
    writeFile(kDataFileName, storedFile(5));
    Timer1_Timer(m);
    Timer1_Timer(m);
    ASSERT_TRUE(m.stateReady);
    // Something the save cannot write over stands in the file's place.
    QFile::remove(path(kDataFileName));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kDataFileName));

    // A balloon already on show with a line of its own.
    Hanasu(m, QStringLiteral("言いかけたこと。"), 0, 0, QString(), 0, 0);
    Form_KeyDown(m, kKeyEscape, 0);
    EXPECT_EQ(platform.quits, 0) << "what the mascot has would be lost unseen";
    // Said in a balloon of its own: what stood there before would push it
    // out of sight.
    const QString said = m.HanasuBox.HanasuNaiyo.caption;
    // The message starts with the save-failure line for character 5 and includes the line inviting
    // another quit.
    EXPECT_TRUE(said.startsWith(saveFailureLine(5, SaveTrouble::CannotWrite))) << qPrintable(said);
    EXPECT_TRUE(said.contains(quitAgainLine(5))) << qPrintable(said);
    // A single warning names the data file's path.
    ASSERT_EQ(platform.warnings.size(), 1);
    EXPECT_TRUE(platform.warnings[0].contains(path(kDataFileName)));

    // Asked again soon after, it ends all the same, telling the shell so.
    platform.advance(5000);
    Form_KeyDown(m, kKeyEscape, 0);
    EXPECT_EQ(platform.quits, 1);
    // The lost state is reported through exit status 1.
    EXPECT_EQ(platform.exitStatus, 1);
    EXPECT_EQ(platform.warnings.size(), 1) << "one line on standard error for one failure";
}

TEST_F(StartupTest, ASaveThatFailsAtTheEndOfTheIntroductionIsSaidAndStaysInView) {
    // Phase5 is called directly, skipping phase 0.
    Phase5_FirstRunSetup(m);
    ASSERT_TRUE(QDir(dir.path()).mkdir(kDataFileName));
    m.st.phase = Phase::IntroductionDone;
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, Phase::Running);
    // The failure balloon stays open, because the save runs after HanasuKesu has closed the
    // introduction's balloon.
    EXPECT_EQ(m.st.balloonShown, 1);
    EXPECT_EQ(m.HanasuBox.HanasuNaiyo.caption,
              saveFailureLine(m.st.charIndex, SaveTrouble::CannotWrite));
}

TEST_F(StartupTest, OnlyAQuitAskedAgainSoonEndsWithoutSaving) {
    writeFile(kDataFileName, storedFile(0));
    Timer1_Timer(m);
    Timer1_Timer(m);
    QFile::remove(path(kDataFileName));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kDataFileName));
    Shuuryou(m);
    // One second past kQuitAgainSeconds, the second quit is held back again as a new one.
    platform.advance((kQuitAgainSeconds + 1) * 1000);
    Shuuryou(m);
    EXPECT_EQ(platform.quits, 0) << "asked again long after, it is held back again";

    // The session's end cannot wait: it ends at once, with status 1.
    Shuuryou(m, QuitAsker::Session);
    EXPECT_EQ(platform.quits, 1);
    EXPECT_EQ(platform.exitStatus, 1);

    // Once the file can be written, a quit saves and ends as ever.
    ASSERT_TRUE(QDir(dir.path()).rmdir(kDataFileName));
    Shuuryou(m);
    EXPECT_EQ(platform.quits, 2);
    EXPECT_EQ(platform.exitStatus, 0);
    EXPECT_TRUE(QFile::exists(path(kDataFileName)));
}

TEST_F(StartupTest, EscDuringTheFirstRunCreatesTheFileSoTheNextStartIsNormal) {
    Timer1_Timer(m);
    // stateReady is already set during the introduction.
    Timer1_Timer(m); // first-run set-up done, introduction under way
    Form_KeyDown(m, kKeyEscape, 0);
    ASSERT_TRUE(QFile::exists(path(kDataFileName)));
    FakePlatform other;
    Mascot next(other, QDir(dir.path()));
    Timer1_Timer(next);
    // The file Esc wrote is found, so the next start loads instead of replaying the first run.
    EXPECT_EQ(next.st.phase, Phase::Load);
    Timer1_Timer(next);
    EXPECT_EQ(next.st.charIndex, 11);
    EXPECT_EQ(next.st.masterName, QStringLiteral("あなた"));
}

TEST_F(StartupTest, DamagedFileStartsNormallyWithoutTheIntroduction) {
    // The file is cut to 200 bytes. Fields read before the cut keep their values, and later ones
    // take defaults.
    writeFile(kDataFileName, storedFile(3).left(200));
    // The greeting pause is reached within at most 5 ticks, with no introduction.
    ASSERT_TRUE(tickUntilPhase(Phase::GreetingPause, 5));
    EXPECT_EQ(m.st.masterName, QStringLiteral("花子"));
    EXPECT_EQ(m.st.charIndex, 3);
    EXPECT_TRUE(m.st.articleTitle[1].isEmpty()) << "beyond the end: the default";
    // The damaged file is flagged, so the next save keeps a backup first.
    EXPECT_TRUE(m.backupBeforeSave);
}

TEST_F(StartupTest, ASecondStartIsGreetedOnlyWhenNothingElseIsOnShow) {
    startRunning();
    // Nine in the morning picks the greeting checked below.
    platform.setTime(9, 0);
    secondStart(m);
    EXPECT_EQ(m.st.balloonShown, 1);
    EXPECT_TRUE(m.HanasuBox.HanasuNaiyo.caption.startsWith(u"おはよう"));

    // Something said already, a menu or panel open, or the introduction:
    // all of them stay as they are.
    const QString said = m.HanasuBox.HanasuNaiyo.caption;
    // With a balloon already showing, the greeting is skipped and the balloon's text stays the
    // same.
    secondStart(m);
    EXPECT_EQ(m.HanasuBox.HanasuNaiyo.caption, said);
    HanasuKesu(m);
    // An open panel also blocks the greeting.
    m.st.panelMode = PanelMode::Settings;
    secondStart(m);
    EXPECT_EQ(m.st.balloonShown, 0);
    m.st.panelMode = PanelMode::None;
    // The introduction is not the running phase, so again no greeting.
    m.st.phase = Phase::IntroductionFirst;
    secondStart(m);
    EXPECT_EQ(m.st.balloonShown, 0);
}

TEST_F(StartupTest, UnknownPhaseDoesNothing) {
    startRunning();
    // A phase with no handler leaves the state alone.
    m.st.phase = 42;
    const MascotState before = m.st;
    Timer1_Timer(m);
    EXPECT_EQ(m.st.phase, 42);
    EXPECT_EQ(m.st.posX, before.posX);
    // The tick draws no random numbers.
    EXPECT_EQ(platform.randomDraws, 0);
}

} // namespace
