/*
 * Drives the settings panel through its event handlers on a started mascot and checks how values
 * travel between state, controls and file. Opening with SetteiHiraku copies the mascot state into
 * the controls. Handlers such as HScroll1_Change, STCheck_Click and Combo3_Click change only the
 * controls. A left press on OK copies the controls back, saves the data file and closes the panel,
 * while Cancel closes without copying or writing. The data file lives in the fixture's directory,
 * so tests read it back line by line and can block it to make a save fail.
 */
#include "settings/settei.h"

#include "core/dragging.h"
#include "core/main_tick.h"
#include "core/pictures/character_catalogue.h"
#include "core/startup.h"
#include "settings/choice_menu.h"
#include "settings/cp932.h"
#include "settings/data_file.h"
#include "settings/save_failure.h"
#include "tests/support/mascot_fixture.h"

#include <QDir>
#include <QFile>

namespace {

class SetteiTest : public MascotTest {
protected:
    // Form_Load and KyaraIchiran run before the position is assigned, so every test starts from
    // the first-run state with the character at pixel (500, 100), which the geometry checks below
    // depend on.
    void SetUp() override {
        startRunning();
        Form_Load(m);
        KyaraIchiran(m);
        m.st.posX = 500;
        m.st.posY = 100;
    }

    // Every press uses the left button; OnlyTheLeftButtonActs shows that other buttons do nothing.
    void press(int index) { STButton_MouseDown(m, index, MouseButton::Left); }
    SetteiModel& s() { return m.Settei; }
    QString caption(int label) const {
        return m.Settei.SetteiMoji[static_cast<std::size_t>(label)].caption;
    }
    int shown(int check) const { return m.Settei.STCheck[static_cast<std::size_t>(check)].value; }
    // The saved lines end in CR LF, so splitting on LF leaves a CR on each line for chop to
    // remove; the empty piece after the last LF stays empty, since chop on an empty array does
    // nothing.
    QList<QByteArray> fileLines() const {
        QList<QByteArray> lines = readFile(kDataFileName).split('\n');
        for (QByteArray& l : lines) {
            l.chop(1); // CR
        }
        return lines;
    }
};

TEST_F(SetteiTest, OpeningCopiesTheStateIntoTheControls) {
    MascotState& st = m.st;
    st.masterName = QStringLiteral("ご主人");
    st.charEntry = 4;
    st.soundOn = 0;
    st.timeSignalOn = 1;
    st.chatterOn = 0;
    st.normalTalkOn = 0;
    st.feedTalkOn = 1;
    st.autoFetchMode = 2;
    st.browserPath = QStringLiteral("/usr/bin/firefox");
    st.feedName[1] = QStringLiteral("ニュース");
    // The feed boxes are filled before opening to show that opening leaves them alone.
    s().Text1.text = QStringLiteral("書きかけ");
    s().Text2.text = QStringLiteral("http://example.org/");
    m.st.legActive = 1;

    SetteiHiraku(m);

    EXPECT_EQ(s().SetteiText.text, QStringLiteral("ご主人"));
    EXPECT_EQ(s().Combo3Box.ListIndex, 4);
    EXPECT_EQ(s().Combo1Box.ListIndex, 2);
    EXPECT_EQ(shown(SetteiCheck::Sound), 0);
    EXPECT_EQ(shown(SetteiCheck::TimeSignal), 1);
    EXPECT_EQ(shown(SetteiCheck::Chatter), 0);
    EXPECT_EQ(shown(SetteiCheck::NormalTalk), 0);
    EXPECT_EQ(shown(SetteiCheck::FeedTalk), 1);
    EXPECT_EQ(s().Text3.text, QStringLiteral("/usr/bin/firefox"));
    // With only feedName[1] set, the list holds that name and then kNewFeedRow, and no row starts
    // selected.
    EXPECT_EQ(s().List1.rows, (QStringList{QStringLiteral("ニュース"), kNewFeedRow}));
    EXPECT_EQ(s().List1.ListIndex, -1);
    // The feed boxes keep what they held.
    EXPECT_EQ(s().Text1.text, QStringLiteral("書きかけ"));
    EXPECT_EQ(s().Text2.text, QStringLiteral("http://example.org/"));

    EXPECT_TRUE(s().visible);
    EXPECT_EQ(st.panelMode, PanelMode::Settings);
    // In twips: left = 500 × 15 − 6135 = 1365, which puts the panel's right edge at the
    // character's x; top = 100 × 15 + 450 = 1950; size 6135 × 5775.
    EXPECT_EQ(s().geometry, (TwipsRect{500 * 15 - 6135, 100 * 15 + 450, 6135, 5775}));
    // Near the left edge it opens 105 pixels right of the character.
    st.posX = 300;
    SetteiHiraku(m);
    // At x 300 the panel would start at 4500 − 6135 = −1635, so it opens on the right instead:
    // (300 + 105) × 15 = 6075.
    EXPECT_EQ(s().geometry.left, (300 + 105) * 15);
}

TEST_F(SetteiTest, TheFirstRunSettingsShowAsTheirBarsAndLabels) {
    SetteiHiraku(m);
    // First-run walkInterval 31 shows as speed 41 − 31 = 10, talkInterval 5 as 5 minutes,
    // charEntry 11 as row 11, and autoFetchMode 0 as the row reading しない.
    EXPECT_EQ(s().HScroll1.value, 10);
    EXPECT_EQ(caption(SetteiLabel::MoveSpeed), QStringLiteral("移動速度:10"));
    EXPECT_EQ(s().HScroll2.value, 5);
    EXPECT_EQ(caption(SetteiLabel::TalkInterval), QStringLiteral("話しかけてくる頻度:5分"));
    EXPECT_EQ(s().Combo3Box.ListIndex, 11);
    EXPECT_EQ(s().Combo1Box.ListIndex, 0);
    EXPECT_EQ(s().Combo1.value(0), QStringLiteral("しない"));
}

TEST_F(SetteiTest, BarsKeepTheirLabelsCurrentAndChangeTheStateOnlyOnOk) {
    SetteiHiraku(m);
    HScroll1_Change(m, 40);
    EXPECT_EQ(caption(SetteiLabel::MoveSpeed), QStringLiteral("移動速度:40"));
    HScroll2_Change(m, 10);
    EXPECT_EQ(caption(SetteiLabel::TalkInterval), QStringLiteral("話しかけてくる頻度:10分"));
    // Until OK the state still holds the first-run values.
    EXPECT_EQ(m.st.walkInterval, 31);
    EXPECT_EQ(m.st.talkInterval, 5);
    press(SetteiButton::Ok);
    // Speed 40 is stored as walkInterval 41 − 40 = 1.
    EXPECT_EQ(m.st.walkInterval, 1) << "the fastest speed steps every tick";
    EXPECT_EQ(m.st.talkInterval, 10);

    SetteiHiraku(m);
    EXPECT_EQ(s().HScroll1.value, 40);
    HScroll1_Change(m, 1);
    HScroll2_Change(m, 1);
    press(SetteiButton::Ok);
    // Speed 1 is stored as the slowest walkInterval, 41 − 1 = 40.
    EXPECT_EQ(m.st.walkInterval, 40);
    EXPECT_EQ(m.st.talkInterval, 1);

    // Values from beyond a bar stop at its ends.
    HScroll1_Change(m, 0);
    // 0 and 11 lie outside the bars' ranges of 1..40 and 1..10, so the bar and its label take the
    // nearer end.
    EXPECT_EQ(s().HScroll1.value, 1);
    HScroll2_Change(m, 11);
    EXPECT_EQ(s().HScroll2.value, 10);
    EXPECT_EQ(caption(SetteiLabel::TalkInterval), QStringLiteral("話しかけてくる頻度:10分"));
}

TEST_F(SetteiTest, HandEditedIntervalsShowClampedAndOkStoresWhatShows) {
    m.st.walkInterval = 0; // 41 - 0 = 41 is beyond the bar
    m.st.talkInterval = 60;
    SetteiHiraku(m);
    // Out-of-range state shows clamped: speed 41 becomes 40 and 60 minutes becomes 10; OK then
    // writes back what shows, 41 − 40 = 1 and 10.
    EXPECT_EQ(s().HScroll1.value, 40);
    EXPECT_EQ(caption(SetteiLabel::MoveSpeed), QStringLiteral("移動速度:40"));
    EXPECT_EQ(s().HScroll2.value, 10);
    EXPECT_EQ(caption(SetteiLabel::TalkInterval), QStringLiteral("話しかけてくる頻度:10分"));
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.walkInterval, 1);
    EXPECT_EQ(m.st.talkInterval, 10);

    // −32768 gives a speed far above 40 and −3 minutes lies below 1; 32767 later gives a speed far
    // below 1, which shows as 1 and is stored by OK as 41 − 1 = 40.
    m.st.walkInterval = -32768;
    m.st.talkInterval = -3;
    SetteiHiraku(m);
    EXPECT_EQ(s().HScroll1.value, 40);
    EXPECT_EQ(s().HScroll2.value, 1);
    m.st.walkInterval = 32767;
    SetteiHiraku(m);
    EXPECT_EQ(s().HScroll1.value, 1);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.walkInterval, 40);
    EXPECT_EQ(m.st.talkInterval, 1);
}

TEST_F(SetteiTest, OkCopiesEveryControlBackAndSavesTheFile) {
    SetteiHiraku(m);
    SetteiText_Change(m, SetteiBox::SetteiText, QStringLiteral("太郎"));
    STCheck_Click(m, SetteiCheck::Sound, 0);
    STCheck_Click(m, SetteiCheck::TimeSignal, 0);
    STCheck_Click(m, SetteiCheck::FeedTalk, 1);
    Combo1_Click(m, 3);
    Combo3_Click(m, 2);
    SetteiText_Change(m, SetteiBox::Text3, QStringLiteral("/usr/bin/chromium"));
    HScroll2_Change(m, 7);
    // legActive is raised so that the checks can show OK clears it.
    m.st.legActive = 1;
    // The file must not exist yet, so the lines read below come only from this OK.
    ASSERT_FALSE(QFile::exists(path(kDataFileName)));

    press(SetteiButton::Ok);

    const MascotState& st = m.st;
    EXPECT_EQ(st.masterName, QStringLiteral("太郎"));
    EXPECT_EQ(st.soundOn, 0);
    EXPECT_EQ(st.timeSignalOn, 0);
    // Chatter and normal talk were left at their first-run value of 1.
    EXPECT_EQ(st.chatterOn, 1);
    EXPECT_EQ(st.normalTalkOn, 1);
    EXPECT_EQ(st.feedTalkOn, 1);
    EXPECT_EQ(st.autoFetchMode, 3);
    EXPECT_EQ(st.charEntry, 2);
    // Choosing a character sets both the stored entry and the index in use.
    EXPECT_EQ(st.charIndex, 2);
    EXPECT_EQ(st.browserPath, QStringLiteral("/usr/bin/chromium"));
    EXPECT_FALSE(s().visible);
    EXPECT_EQ(st.panelMode, PanelMode::None);
    EXPECT_EQ(st.legActive, 0);
    EXPECT_EQ(st.phase, Phase::Running);

    // Indexes are data file lines counted from 0; numbers are written with a space on each side,
    // and the name is written as code page 932 bytes.
    const QList<QByteArray> lines = fileLines();
    ASSERT_GE(lines.size(), kDataFileLines);
    EXPECT_EQ(lines[1], encodeCp932(QStringLiteral("太郎")));
    EXPECT_EQ(lines[2], QByteArray(" 0 "));   // soundOn
    EXPECT_EQ(lines[3], QByteArray(" 0 "));   // timeSignalOn
    EXPECT_EQ(lines[6], QByteArray(" 1 "));   // feedTalkOn
    EXPECT_EQ(lines[7], QByteArray(" 7 "));   // talkInterval
    EXPECT_EQ(lines[8], QByteArray(" 3 "));   // autoFetchMode
    // The speed bar was left at 10, so 41 − 10 = 31 is written.
    EXPECT_EQ(lines[13], QByteArray(" 31 ")); // walkInterval
    EXPECT_EQ(lines[14], QByteArray("/usr/bin/chromium"));
    EXPECT_EQ(lines[16], QByteArray(" 2 ")); // charEntry
}

TEST_F(SetteiTest, OkWhoseSaveFailsKeepsThePanelOpenAndSaysWhy) {
    // A directory with the data file's name makes the save fail as CannotWrite.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kDataFileName));
    m.st.charEntry = 3;
    SetteiHiraku(m);
    SetteiText_Change(m, SetteiBox::SetteiText, QStringLiteral("太郎"));
    press(SetteiButton::Ok);
    // Panel and mode stay as they were, so the same edits can be saved again.
    EXPECT_TRUE(s().visible) << "closing would say it was saved";
    EXPECT_EQ(m.st.panelMode, PanelMode::Settings);
    EXPECT_TRUE(
        m.HanasuBox.HanasuNaiyo.caption.contains(saveFailureLine(3, SaveTrouble::CannotWrite)));

    // OK again, once the file can be written: saved and closed.
    ASSERT_TRUE(QDir(dir.path()).rmdir(kDataFileName));
    // The second OK still carries the typed name because the failed OK kept the controls as they
    // were.
    press(SetteiButton::Ok);
    EXPECT_FALSE(s().visible);
    EXPECT_EQ(fileLines().value(1), encodeCp932(QStringLiteral("太郎")));
}

TEST_F(SetteiTest, OkWithNoCharacterChosenKeepsTheStoredOne) {
    m.st.charEntry = 4;
    SetteiHiraku(m);
    // ListIndex is written directly because Combo3_Click rejects −1.
    s().Combo3Box.ListIndex = -1; // nothing shows as chosen
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.charEntry, 4) << "an entry outside the list replays the first run";
    EXPECT_EQ(fileLines().value(16), QByteArray(" 4 "));
}

TEST_F(SetteiTest, TalkingOnItsOwnNeedsSomethingToSay) {
    SetteiHiraku(m);
    STCheck_Click(m, SetteiCheck::NormalTalk, 0);
    STCheck_Click(m, SetteiCheck::FeedTalk, 0);
    press(SetteiButton::Ok);
    // With chatter on and both sources off, OK turns normal talk back on in the state only.
    EXPECT_EQ(m.st.normalTalkOn, 1);
    EXPECT_EQ(m.st.feedTalkOn, 0);
    EXPECT_EQ(shown(SetteiCheck::NormalTalk), 0) << "the box itself is left as it was";
    SetteiHiraku(m);
    EXPECT_EQ(shown(SetteiCheck::NormalTalk), 1) << "and shows the stored value next time";

    // Without chatter both may stay off.
    STCheck_Click(m, SetteiCheck::Chatter, 0);
    STCheck_Click(m, SetteiCheck::NormalTalk, 0);
    STCheck_Click(m, SetteiCheck::FeedTalk, 0);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.chatterOn, 0);
    EXPECT_EQ(m.st.normalTalkOn, 0);
    EXPECT_EQ(m.st.feedTalkOn, 0);

    // Headlines alone are something to say.
    SetteiHiraku(m);
    // With feed talk on, normal talk may stay off.
    STCheck_Click(m, SetteiCheck::Chatter, 1);
    STCheck_Click(m, SetteiCheck::FeedTalk, 1);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.normalTalkOn, 0);
    EXPECT_EQ(m.st.feedTalkOn, 1);
}

TEST_F(SetteiTest, CancelCopiesAndWritesNothing) {
    SetteiHiraku(m);
    SetteiText_Change(m, SetteiBox::SetteiText, QStringLiteral("太郎"));
    HScroll1_Change(m, 40);
    STCheck_Click(m, SetteiCheck::Sound, 0);
    Combo3_Click(m, 0);
    Ookisa_Click(m, 0);
    m.st.legActive = 1;
    // The snapshot is taken after the edits, so the checks below compare against first-run values
    // rather than the edited controls.
    const MascotState before = m.st;
    press(SetteiButton::Cancel);
    EXPECT_FALSE(s().visible);
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.legActive, 0);
    EXPECT_EQ(m.st.masterName, before.masterName);
    // 31, 1, 11 and 100 are the first-run values, not the edits (speed 40, sound off, row 0, size
    // row 0).
    EXPECT_EQ(m.st.walkInterval, 31);
    EXPECT_EQ(m.st.soundOn, 1);
    EXPECT_EQ(m.st.charEntry, 11);
    EXPECT_EQ(m.st.displayScale, 100);
    EXPECT_FALSE(QFile::exists(path(kDataFileName)));
    // Opening again shows the state, not the abandoned edits.
    SetteiHiraku(m);
    // あなた is the first-run name.
    EXPECT_EQ(s().SetteiText.text, QStringLiteral("あなた"));
    EXPECT_EQ(s().HScroll1.value, 10);
    EXPECT_EQ(s().Combo3Box.ListIndex, 11);
}

TEST_F(SetteiTest, TheSizeChosenTakesEffectOnOkAndIsSaved) {
    m.st.posY = 300;
    SetteiHiraku(m);
    EXPECT_EQ(s().Ookisa, (QStringList{"５０％", "７５％", "１００％", "１２５％", "１５０％",
                                       "２００％", "２５０％", "３００％"}));
    // Row 2, 100%, matches the first-run displayScale.
    EXPECT_EQ(s().OokisaBox.ListIndex, 2);
    Ookisa_Click(m, 5);
    // Row 8 is past the eight rows, so row 5 (200%) stays chosen.
    Ookisa_Click(m, 8); // no such row
    EXPECT_EQ(s().OokisaBox.ListIndex, 5);
    EXPECT_EQ(m.st.displayScale, 100) << "only OK applies it";
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.displayScale, 200);
    // Doubling the size moves the character from (500, 300) to (460, 178), which keeps its feet in
    // place.
    EXPECT_EQ(QPoint(m.st.posX, m.st.posY), QPoint(460, 178)) << "its feet where they were";
    EXPECT_EQ(fileLines()[10], " 460 ");
    EXPECT_EQ(fileLines()[11], " 178 ");
    EXPECT_EQ(fileLines()[12], " 200 ");

    // A size edited in by hand is on offer as it stands, and kept by OK.
    m.st.displayScale = 110;
    SetteiHiraku(m);
    EXPECT_EQ(s().Ookisa[3], QStringLiteral("１１０％"));
    EXPECT_EQ(s().OokisaBox.ListIndex, 3);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.displayScale, 110);
}

TEST_F(SetteiTest, ANewCharacterIsLoadedDuringOkAndDrawnFromTheNextTick) {
    // One tick draws the first-run character 11 and fixes a position to compare with later.
    Timer1_Timer(m);
    ASSERT_EQ(m.sprite.key.charIndex, 11);
    const QPoint at(m.sprite.x, m.sprite.y);
    SetteiHiraku(m);
    Combo3_Click(m, 8);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.charIndex, 8);
    // Character 8's pictures 117 and 118 are loaded during OK, converted the same way as the
    // images they are compared with.
    EXPECT_EQ(m.CharGazo, QImage(picturePath(117)).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(m.CharEyes, QImage(picturePath(118)).convertToFormat(QImage::Format_RGB32));
    // Picture 123 is only compared when a body picture was actually loaded.
    if (!m.CharGazo.isNull()) {
        EXPECT_NE(m.CharGazo, QImage(picturePath(123)).convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(m.sprite.key.charIndex, 11) << "nothing is drawn during OK";

    m.st.pinned = 1; // stand still, so the frame can be compared
    Timer1_Timer(m);
    // The next tick draws character 8 at the same place.
    EXPECT_EQ(m.sprite.key.charIndex, 8);
    EXPECT_EQ(QPoint(m.sprite.x, m.sprite.y), at);
    // The menu now asks in the new character's words.
    SentakuHiraku(m);
    EXPECT_EQ(m.HanasuBox.HanasuNaiyo.caption, QStringLiteral("うにゅ？"));
}

TEST_F(SetteiTest, OnlyTheLeftButtonActs) {
    SetteiHiraku(m);
    SetteiText_Change(m, SetteiBox::SetteiText, QStringLiteral("太郎"));
    // Right, 4 and 0 are not the left button, and 5 and −1 are no button; none of them acts.
    STButton_MouseDown(m, SetteiButton::Ok, MouseButton::Right);
    STButton_MouseDown(m, SetteiButton::Cancel, 4);
    STButton_MouseDown(m, SetteiButton::Ok, 0);
    STButton_MouseDown(m, 5, MouseButton::Left);
    STButton_MouseDown(m, -1, MouseButton::Left);
    EXPECT_TRUE(s().visible);
    EXPECT_EQ(m.st.panelMode, PanelMode::Settings);
    EXPECT_EQ(m.st.masterName, QStringLiteral("あなた"));
    EXPECT_FALSE(QFile::exists(path(kDataFileName)));
}

TEST_F(SetteiTest, HoverColourStaysOnTheLastButtonTouched) {
    // Every button starts white.
    for (const LabelModel& b : s().STButton) {
        EXPECT_EQ(b.background, QColor(255, 255, 255));
    }
    STButton_MouseMove(m, SetteiButton::Add);
    EXPECT_EQ(s().STButton[SetteiButton::Add].background, QColor(255, 150, 150));
    STButton_MouseMove(m, SetteiButton::Ok);
    EXPECT_EQ(s().STButton[SetteiButton::Add].background, QColor(255, 255, 255));
    EXPECT_EQ(s().STButton[SetteiButton::Ok].background, QColor(255, 150, 150));
    // Index 7 is no button, so the colour stays on OK.
    STButton_MouseMove(m, 7); // no such button: nothing moves
    EXPECT_EQ(s().STButton[SetteiButton::Ok].background, QColor(255, 150, 150));
    press(SetteiButton::Cancel);
    SetteiHiraku(m);
    // The hover colour survives Cancel and reopening.
    EXPECT_EQ(s().STButton[SetteiButton::Ok].background, QColor(255, 150, 150));
}

TEST_F(SetteiTest, ControlsTakeOnlyWhatTheyCanShow) {
    SetteiHiraku(m);
    // A value of 5 shows as checked, that is 1.
    STCheck_Click(m, SetteiCheck::Sound, 5);
    EXPECT_EQ(shown(SetteiCheck::Sound), 1);
    // Indexes 3 and 6 are not check boxes and are ignored.
    STCheck_Click(m, 3, 1); // there is no box 3
    STCheck_Click(m, 6, 1);
    EXPECT_EQ(shown(3), 0);
    // Combo1 row 4 and Combo3 rows 12 and −1 lie outside their lists, so the first-run rows 0 and
    // 11 stay chosen.
    Combo1_Click(m, 4);
    Combo3_Click(m, 12);
    Combo3_Click(m, -1);
    EXPECT_EQ(s().Combo1Box.ListIndex, 0);
    EXPECT_EQ(s().Combo3Box.ListIndex, 11);
    // Each box holds one line, as the data file does.
    SetteiText_Change(m, SetteiBox::Text2, QStringLiteral("http://a.example/\r\nfeed"));
    EXPECT_EQ(s().Text2.text, QStringLiteral("http://a.example/feed"));
    SetteiText_Change(m, SetteiBox::Text1, QString(100000, u'x'));
    // 100000 characters are cut to kMaxTypedText, 32767.
    EXPECT_EQ(s().Text1.text.size(), 32767);
}

TEST_F(SetteiTest, HandEditedFlagsAndFetchModeShowWhatTheyDo) {
    // Only 1 switches a setting on, so nothing else shows checked; a fetch
    // mode outside the list fetches on no schedule.
    m.st.soundOn = 2;
    m.st.autoFetchMode = 7;
    SetteiHiraku(m);
    EXPECT_EQ(shown(SetteiCheck::Sound), 0);
    EXPECT_EQ(s().Combo1Box.ListIndex, 0);
    press(SetteiButton::Ok);
    EXPECT_EQ(m.st.soundOn, 0);
    EXPECT_EQ(m.st.autoFetchMode, 0);
}

} // namespace
