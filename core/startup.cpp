/*
 * Steps the mascot through start-up, one main-tick call at a time. Phase0_FirstTick seeds the
 * generator, draws the mood and looks for the data file. Without the file, the first-run set-up
 * gives default values and starts the introduction, and Phase96 closes it with the first save.
 * With the file, Phase97 loads, Phase98 greets and Phase99 holds still before the running phase.
 * stateReady must be true before saveForEnd writes anything, and every end goes through Shuuryou.
 */
#include "core/startup.h"

#include "core/clock_text.h"
#include "core/hiding.h"
#include "core/mascot.h"
#include "core/pictures/byouga.h"
#include "core/pictures/character_catalogue.h"
#include "core/rounding.h"
#include "core/walking.h"
#include "feeds/feed_run.h"
#include "feeds/rss_update.h"
#include "settings/data_file.h"
#include "settings/save_failure.h"
#include "speech/aisatsu.h"
#include "speech/hanasu.h"
#include "speech/jikoshoukai.h"

void Form_Load(Mascot& m) {
    m.Settei.Combo1 = {QStringLiteral("しない"), QStringLiteral("５分"), QStringLiteral("３０分"),
                       QStringLiteral("１時間")};
}

void Phase0_FirstTick(Mascot& m) {
    const QDateTime now = m.platform.now();
    m.platform.seedRandom(static_cast<quint32>(now.time().msecsSinceStartOfDay()));
    // r lies in 0..99. A draw of 0.5 gives 49.5, rounded to the even 50, so the mood is 2;
    // floorInt makes this r mod 3.
    const int r = roundHalfEven(m.platform.random() * 99);
    m.st.mood = r - floorInt(r / 3.0) * 3;
    m.st.phase = Phase::Load;
    // Cleared first so that a repeated call does not keep an earlier finding.
    m.st.dataFileFound = 0;
    if (dataFilePresent(m)) {
        m.st.dataFileFound = 1;
    }
    if (m.st.dataFileFound == 0) {
        // With the file found, the phase stays Load.
        m.st.phase = Phase::FirstRunSetup;
    }
}

void setFirstRunValues(Mascot& m) {
    MascotState& st = m.st;
    st.displayScale = 100;
    st.facing = static_cast<int>(Facing::Front);
    st.walkInterval = 31;
    st.mood = 2;
    st.masterName = QStringLiteral("あなた");
    st.charIndex = 11;
    st.charEntry = 11;
    st.feedTalkOn = 0;
    st.timeSignalOn = 1;
    st.soundOn = 1;
    st.chatterOn = 1;
    st.normalTalkOn = 1;
    st.autoFetchMode = 0;
    st.talkInterval = 5;
    const QRect screen = m.platform.primaryMonitor();
    // This is the middle of the monitor less 40 and 61. A 1280 by 800 monitor at the origin gives
    // 600 and 339; an odd width of 1281 gives 640.5, which rounds half-even to 640.
    st.posX = screen.left() + roundHalfEven(screen.width() * kTwipsPerPixel / 30.0) - 40;
    st.posY = screen.top() + roundHalfEven(screen.height() * kTwipsPerPixel / 30.0) - 61;
}

void Phase5_FirstRunSetup(Mascot& m) {
    setFirstRunValues(m);
    // Set before the introduction, so that a quit during it already writes the data file.
    m.stateReady = true;
    KyaraIchiran(m);
    GazouYomikomi(m);
    Byouga(m);
    Jikoshoukai(m);
    m.st.phase = Phase::IntroductionFirst;
}

void Phase96_IntroductionDone(Mascot& m) {
    m.st.stepTicks = 0;
    m.st.legActive = 0;
    m.st.panelMode = PanelMode::None;
    HanasuKesu(m);
    // Saved once the introduction's balloon is gone, so that a failure said
    // now stays in view.
    JouhouHozon(m);
    m.st.phase = Phase::Running;
}

void Phase97_Load(Mascot& m) {
    // Set before loading, so that when KyaraIchiran sends an invalid stored character entry back
    // to first-run set-up, that phase is not overwritten here.
    m.st.phase = Phase::Greeting;
    JouhouYomikomi(m);
    // Saved on a monitor that is gone or was larger, it would stand where
    // nobody can see or click it.
    keepInWalkArea(m);
    KyaraIchiran(m);
}

void Phase98_Greeting(Mascot& m) {
    GazouYomikomi(m);
    Byouga(m);
    m.st.nowHHNN = hhnn(m.platform.now());
    Aisatsu(m);
    if (m.st.autoFetchMode > 0) {
        RssZenKoushin(m);
    }
    m.st.phase = Phase::GreetingPause;
}

void endGreetingPause(Mascot& m) {
    const QString now = hhnn(m.platform.now());
    m.st.nowHHNN = now;
    m.st.lastHHNN = now;
    m.st.stepTicks = 0;
    m.st.phase = Phase::Running;
}

void Phase99_GreetingPause(Mascot& m) {
    Byouga(m);
    if (m.st.balloonShown == 1) {
        placeBalloon(m, kGreetingPauseOffset);
        balloonCountdown(m);
    }
    const QString seconds = timeOfDayText(m.platform.now());
    // The pause counts changes of the time text, not ticks. The first call already differs from
    // the greeting's hhnn text, and the fifth change ends the pause.
    if (seconds != m.st.nowHHNN) {
        m.st.nowHHNN = seconds;
        m.st.stepTicks += 1;
    }
    if (m.st.stepTicks > 4) {
        endGreetingPause(m);
    }
}

bool saveForEnd(Mascot& m) {
    settleFeedRun(m);
    // settleFeedRun runs even when nothing may be saved. Before stateReady the result is false.
    return m.stateReady && JouhouHozon(m);
}

void Shuuryou(Mascot& m, QuitAsker asker) {
    // Only a state that was ready and not saved counts as lost. An end before that exits with 0.
    const bool lost = !saveForEnd(m) && m.stateReady;
    if (lost && asker == QuitAsker::User && holdQuitBack(m)) {
        return;
    }
    m.platform.quit(lost ? 1 : 0);
}

void secondStart(Mascot& m) {
    // Started again from the menu: whoever put it away is looking for it now.
    setHidden(m, HideCause::User, false);
    if (m.st.phase != Phase::Running || m.st.panelMode != PanelMode::None ||
        m.st.balloonShown != 0) {
        return;
    }
    m.st.nowHHNN = hhnn(m.platform.now());
    Aisatsu(m);
}

void Form_KeyDown(Mascot& m, int keyCode, int /*shift*/) {
    if (keyCode == kKeyEscape) {
        Shuuryou(m);
    }
}
