/*
 * Exercises the alarm panel through its entry points as the user reaches them: opening it,
 * pressing its buttons with a mouse button code, moving over them and typing into its two boxes.
 * The fixture opens the panel for the first character standing at 400, 100 with no alarm time
 * stored, so both boxes start at "00" and Off carries the state colour. The helpers read the
 * boxes' texts and the buttons' colours straight from the model. lines() splits the balloon's
 * caption at CRLF and gives an empty list for an empty caption. Each test then checks the boxes,
 * the stored hhnn time, the panel mode or what was spoken.
 */
#include "alarm/alarm_box.h"

#include "speech/hanasu.h"
#include "tests/support/mascot_fixture.h"

namespace {

class AlarmBoxTest : public MascotTest {
protected:
    void SetUp() override {
        m.st.charIndex = 0;
        m.st.posX = 400;
        m.st.posY = 100;
        AlarmHiraku(m);
    }

    QString& hours() { return m.AlarmBox.AlaText[AlaBox::Hours].text; }
    QString& minutes() { return m.AlarmBox.AlaText[AlaBox::Minutes].text; }
    void press(int index) { alaon_MouseDown(m, index, kAlarmLeftButton); }
    QColor colour(int index) const {
        return m.AlarmBox.alaon[static_cast<std::size_t>(index)].background;
    }
    QStringList lines() const {
        const QString text = m.HanasuBox.HanasuNaiyo.caption;
        return text.isEmpty() ? QStringList{} : text.split(QStringLiteral("\r\n"));
    }
};

TEST_F(AlarmBoxTest, OpeningPlacesThePanelAndShowsTheState) {
    EXPECT_EQ(m.st.panelMode, PanelMode::Alarm);
    EXPECT_TRUE(m.AlarmBox.visible);
    // Left is the character's x in twips (pixels times 15) less the panel's 1725 width, which puts
    // the panel to its left. Top is 450 twips below the character's top.
    EXPECT_EQ(m.AlarmBox.geometry, (TwipsRect{400 * 15 - 1725, 100 * 15 + 450, 1725, 2415}));
    EXPECT_EQ(colour(Alaon::Off), QColor(kAlaonState));
    EXPECT_EQ(colour(Alaon::On), QColor(kAlaonPlain));

    // Too close to the left edge: to the right of the character, 105 pixels in.
    m.AlarmBox.visible = false;
    m.st.posX = 50;
    // With a time stored, AlarmHiraku gives On the state colour and Off the plain one.
    m.st.alarmTime = QStringLiteral("0730");
    AlarmHiraku(m);
    EXPECT_EQ(m.AlarmBox.geometry.left, (50 + 105) * 15);
    EXPECT_EQ(colour(Alaon::On), QColor(kAlaonState));
    EXPECT_EQ(colour(Alaon::Off), QColor(kAlaonPlain));
    // A set alarm shows its time.
    EXPECT_EQ(hours(), QStringLiteral("07"));
    EXPECT_EQ(minutes(), QStringLiteral("30"));

    // A stored time the clock never shows (edited by hand) leaves the boxes.
    m.AlarmBox.visible = false;
    // isClockTime rejects this time because 24 passes kLastHour and 60 passes kLastMinute, so the
    // boxes keep 07 and 30 from the last opening.
    m.st.alarmTime = QStringLiteral("2460");
    AlarmHiraku(m);
    EXPECT_EQ(hours(), QStringLiteral("07"));
    EXPECT_EQ(minutes(), QStringLiteral("30"));
}

TEST_F(AlarmBoxTest, OpeningClosesTheMenu) {
    m.st.choiceText[0] = QStringLiteral("アラーム");
    // A balloon holding a choice puts the panel mode to Menu. Opening the alarm panel must then
    // clear the balloon and its choice, and reset legActive.
    Hanasu(m, QStringLiteral("何か用ですか？"), 3000, 2400, QString(), 1000, 1);
    ASSERT_EQ(m.st.panelMode, PanelMode::Menu);
    m.st.legActive = 1;
    AlarmHiraku(m);
    EXPECT_EQ(m.st.balloonShown, 0);
    EXPECT_FALSE(m.HanasuBox.Sentaku[0].visible);
    EXPECT_EQ(m.st.panelMode, PanelMode::Alarm);
    EXPECT_EQ(m.st.legActive, 0);
}

TEST_F(AlarmBoxTest, ButtonsStepRoundTheClock) {
    // Each press tidies both boxes first, then steps. 00 minus one falls below 0 and wraps to 23;
    // 23 plus one passes 23 and wraps to 00.
    press(Alaon::HoursDown);
    EXPECT_EQ(hours(), QStringLiteral("23"));
    press(Alaon::HoursUp);
    EXPECT_EQ(hours(), QStringLiteral("00"));
    press(Alaon::MinutesDown);
    EXPECT_EQ(minutes(), QStringLiteral("59"));
    press(Alaon::MinutesUp);
    EXPECT_EQ(minutes(), QStringLiteral("00"));

    // Away from the ends, a step is a plain plus or minus one.
    hours() = QStringLiteral("09");
    press(Alaon::HoursUp);
    EXPECT_EQ(hours(), QStringLiteral("10"));
    press(Alaon::HoursDown);
    EXPECT_EQ(hours(), QStringLiteral("09"));
    minutes() = QStringLiteral("58");
    press(Alaon::MinutesUp);
    EXPECT_EQ(minutes(), QStringLiteral("59"));
}

TEST_F(AlarmBoxTest, BoxesAreTidiedBeforeTheButtonActs) {
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("7"));
    AlaText_Change(m, AlaBox::Minutes, QString());
    // Tidying reads "7" as 07 and the empty box as 00 before the step, so MinutesUp leaves 07 and
    // 01.
    press(Alaon::MinutesUp);
    EXPECT_EQ(hours(), QStringLiteral("07"));
    EXPECT_EQ(minutes(), QStringLiteral("01"));

    AlaText_Change(m, AlaBox::Hours, QStringLiteral("7"));
    press(Alaon::HoursUp);
    EXPECT_EQ(hours(), QStringLiteral("08"));

    AlaText_Change(m, AlaBox::Hours, QStringLiteral("9"));
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("5"));
    // On takes the tidied boxes, 09 and 05, joined as hhnn: 0905.
    press(Alaon::On);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0905"));
}

TEST_F(AlarmBoxTest, TypedValuesBeyondTheClockAreCutBackAtOnce) {
    // AlaText_Change runs clampBoxes on every edit, so a value over the range becomes 59 or 23
    // before any button is pressed.
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("75"));
    EXPECT_EQ(minutes(), QStringLiteral("59"));
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("30"));
    EXPECT_EQ(hours(), QStringLiteral("23"));
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("24"));
    EXPECT_EQ(hours(), QStringLiteral("23"));
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("60"));
    EXPECT_EQ(minutes(), QStringLiteral("59"));
    // A number far beyond int's range is still cut back to 59.
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("99999999999999999999"));
    EXPECT_EQ(minutes(), QStringLiteral("59"));
    // In range, or no number at all: kept as typed.
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("23"));
    EXPECT_EQ(hours(), QStringLiteral("23"));
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("ab"));
    // With no leading digits the text reads as 0, which is in range, so it is kept until a button
    // tidies it.
    EXPECT_EQ(hours(), QStringLiteral("ab"));
    // Index 2 is neither box, so AlaText_Change ignores it and hours keep "ab".
    AlaText_Change(m, 2, QStringLiteral("12"));
    EXPECT_EQ(hours(), QStringLiteral("ab"));
}

TEST_F(AlarmBoxTest, SteppingABoxWithoutANumberStartsFromZero) {
    // Each text is read as 0: it has no leading digit, a leading 0, or a minus sign, which is not
    // a digit. So HoursDown wraps to 23 and MinutesUp gives 01.
    for (const char* text : {"ab", "0a", "-5", "000"}) {
        AlaText_Change(m, AlaBox::Hours, QString::fromLatin1(text));
        press(Alaon::HoursDown);
        EXPECT_EQ(hours(), QStringLiteral("23")) << text;
        AlaText_Change(m, AlaBox::Minutes, QString::fromLatin1(text));
        press(Alaon::MinutesUp);
        EXPECT_EQ(minutes(), QStringLiteral("01")) << text;
    }
    // "023" reads as 23, so HoursUp wraps to 00.
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("023"));
    press(Alaon::HoursUp);
    EXPECT_EQ(hours(), QStringLiteral("00"));
}

TEST_F(AlarmBoxTest, SpacesAroundTheNumberAreNotPartOfIt) {
    // "7 " is seven o'clock, not 70 cut back to 23.
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("7 "));
    // clampBoxes rewrites only a box over its range; 7 is not, so the text keeps its space until a
    // button tidies it.
    EXPECT_EQ(hours(), QStringLiteral("7 "));
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral(" 3"));
    press(Alaon::On);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0703"));
    EXPECT_EQ(hours(), QStringLiteral("07"));
    EXPECT_EQ(minutes(), QStringLiteral("03"));
    // Reading stops at the space, so "5 9" is 5 and MinutesDown gives 04.
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("5 9"));
    press(Alaon::MinutesDown);
    EXPECT_EQ(minutes(), QStringLiteral("04"));
}

TEST_F(AlarmBoxTest, OnAndOffSwitchWithoutClosingOrSpeaking) {
    hours() = QStringLiteral("06");
    minutes() = QStringLiteral("45");
    // On and Off only set or clear alarmTime; closing and speaking are left to Ok.
    press(Alaon::On);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0645"));
    press(Alaon::Off);
    EXPECT_EQ(m.st.alarmTime, QString());
    EXPECT_TRUE(m.AlarmBox.visible);
    EXPECT_EQ(m.st.panelMode, PanelMode::Alarm);
    EXPECT_EQ(m.st.balloonShown, 0);
}

TEST_F(AlarmBoxTest, OnlyTheLeftButtonActs) {
    // Mouse buttons 2 and 4 are not kAlarmLeftButton, and 7 and -1 are outside the buttons'
    // indices, so none of these calls tidies, steps or closes.
    alaon_MouseDown(m, Alaon::HoursDown, 2);
    alaon_MouseDown(m, Alaon::Ok, 4);
    alaon_MouseDown(m, 7, kAlarmLeftButton);
    alaon_MouseDown(m, -1, kAlarmLeftButton);
    EXPECT_EQ(hours(), QStringLiteral("00"));
    EXPECT_TRUE(m.AlarmBox.visible);
}

TEST_F(AlarmBoxTest, OkWithTheAlarmOffClosesSilently) {
    m.st.legActive = 1;
    hours() = QStringLiteral("08");
    // pressOk copies the boxes only when an alarm is already set. With none, the typed 08 is
    // dropped and the panel closes with no acknowledgement.
    press(Alaon::Ok);
    EXPECT_EQ(m.st.alarmTime, QString());
    EXPECT_FALSE(m.AlarmBox.visible);
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
    EXPECT_EQ(m.st.legActive, 0);
    EXPECT_EQ(m.st.balloonShown, 0);
}

TEST_F(AlarmBoxTest, OkTakesTheShownTimeAndConfirmsIt) {
    // As after a restart: the stored time is set and the panel opened anew;
    // OK alone keeps it.
    m.st.alarmTime = QStringLiteral("0730");
    // Opening fills the boxes from 0730, and Ok with a set alarm copies them back, so the time is
    // unchanged.
    AlarmHiraku(m);
    press(Alaon::Ok);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0730"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("分かりました。"),
                                    QStringLiteral("07時30分になったらお知らせします。")}));
    // 6 matches 3 for each of the two spoken lines.
    EXPECT_EQ(m.st.balloonDuration, 6);
    EXPECT_EQ(m.st.panelMode, PanelMode::None);

    HanasuKesu(m);
    // Character 3's wording is used. Ok copies the edited boxes because 0730 is still set.
    m.st.charIndex = 3;
    AlarmHiraku(m);
    hours() = QStringLiteral("06");
    minutes() = QStringLiteral("15");
    press(Alaon::Ok);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0615"));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("かしこまりました。"),
                                    QStringLiteral("06時15分になったらお知らせ致します。")}));
}

TEST_F(AlarmBoxTest, OnlyATimeTheClockShowsIsTakenAndConfirmed) {
    // What an input method types: full-width digits, read at once.
    AlaText_Change(m, AlaBox::Hours, QStringLiteral("１２"));
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("７５"));
    EXPECT_EQ(hours(), QStringLiteral("12"));
    EXPECT_EQ(minutes(), QStringLiteral("59"));
    // plainDigits maps ０..９ to 0..9 and U+3000 to a space before clampBoxes runs, so ７５ became 59
    // and this text reads as 3.
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("３\u3000"));
    press(Alaon::On);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("1203"));

    // Other texts are read by their leading digits, and the boxes show what
    // was taken.
    for (const char* text : {"7a", "007", "7.5"}) {
        AlaText_Change(m, AlaBox::Hours, QString::fromLatin1(text));
        AlaText_Change(m, AlaBox::Minutes, QStringLiteral("05"));
        press(Alaon::On);
        EXPECT_EQ(m.st.alarmTime, QStringLiteral("0705")) << text;
        EXPECT_EQ(hours(), QStringLiteral("07")) << text;
    }
    // "0045" reads as 45; Ok with an alarm set stores 0745 and speaks it.
    AlaText_Change(m, AlaBox::Minutes, QStringLiteral("0045"));
    press(Alaon::Ok);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0745"));
    EXPECT_EQ(lines().last(), QStringLiteral("07時45分になったらお知らせします。"));
}

TEST_F(AlarmBoxTest, HoverColoursThePointedButtonAndTheState) {
    // alaon_MouseMove paints every button plain, then the state button, then the pointed one, so
    // the hover colour wins where they meet.
    alaon_MouseMove(m, Alaon::HoursUp);
    for (int i = 0; i < Alaon::Count; ++i) {
        const QRgb expected = i == Alaon::HoursUp ? kAlaonHover
                              : i == Alaon::Off   ? kAlaonState
                                                  : kAlaonPlain;
        EXPECT_EQ(colour(i), QColor(expected)) << i;
    }
    press(Alaon::On);
    EXPECT_EQ(colour(Alaon::On), QColor(kAlaonPlain)); // refreshed by the next move only
    // On is now both the state button and the pointed one; hover is painted last, so it shows.
    alaon_MouseMove(m, Alaon::On);
    EXPECT_EQ(colour(Alaon::On), QColor(kAlaonHover));
    EXPECT_EQ(colour(Alaon::Off), QColor(kAlaonPlain));
    EXPECT_EQ(colour(Alaon::HoursUp), QColor(kAlaonPlain));
    // Once the pointer leaves it, On shows the state colour again.
    alaon_MouseMove(m, Alaon::Ok);
    EXPECT_EQ(colour(Alaon::On), QColor(kAlaonState));
}

TEST_F(AlarmBoxTest, TheLastCharacterConfirmsInFullPoliteJapanese) {
    // Index 11 is the last entry of the acknowledgements. On stores 0000 from the untouched boxes,
    // and Ok speaks it.
    m.st.charIndex = 11;
    press(Alaon::On);
    press(Alaon::Ok);
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("分かりました。"),
                                    QStringLiteral("00時00分になったらお知らせしますね。")}));
}

} // namespace
