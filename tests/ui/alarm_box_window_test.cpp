/*
 * Drives the alarm panel window against its Mascot model. Each test opens the panel with
 * AlarmHiraku and pushes the model into the widgets with sync. It then checks geometry, text,
 * colours, focus order, or that a sync sends nothing. Controls are found by their object names, so
 * the tests rely on the window naming them alaonN, AlaTextN and alalabelN. Clicks and keys go
 * through the widgets, and their effect is read back from both the model and the widgets, which
 * checks that the two stay in step.
 */
#include "tests/ui/request_counter.h"
#include "ui/widgets/alarm_box_window.h"

#include "alarm/alarm_box.h"
#include "core/main_tick.h"
#include "tests/support/mascot_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class AlarmBoxWindowTest : public MascotTest {
protected:
    // Built from the fixture's model m before SetUp runs, so SetUp has to call sync for the window
    // to take on the opened panel.
    AlarmBoxWindow window{m};

    void SetUp() override {
        // The character position is set before AlarmHiraku so the panel is placed against it; the
        // geometry test below depends on 400 and 100.
        m.st.posX = 400;
        m.st.posY = 100;
        AlarmHiraku(m);
        window.sync();
        // Waiting for exposure lets the mouse and key events in the tests reach a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looked up by object name on each call, so the index must match the window's numbering, such
    // as the Alaon values for the buttons.
    QLabel* button(int i) const {
        return window.findChild<QLabel*>(QStringLiteral("alaon%1").arg(i));
    }
    QLineEdit* box(int i) const {
        return window.findChild<QLineEdit*>(QStringLiteral("AlaText%1").arg(i));
    }
    QLabel* label(int i) const {
        return window.findChild<QLabel*>(QStringLiteral("alalabel%1").arg(i));
    }
    // Hover and state colours are expected in the palette's Window role, so that is the colour
    // compared.
    static QColor ground(const QWidget* w) { return w->palette().color(QPalette::Window); }
};

TEST_F(AlarmBoxWindowTest, StandsBesideTheCharacterAtTheModelsPixels) {
    EXPECT_TRUE(window.isVisible());
    // The model works in 15 units per pixel: x = (6000 - 1725) / 15 = 285 and y = (1500 + 450) /
    // 15 = 130, for a panel of 115 by 161 pixels.
    EXPECT_EQ(window.geometry(), QRect((400 * 15 - 1725) / 15, (100 * 15 + 450) / 15, 115, 161));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A plain window: Qt makes tool windows transient, and managers hide
    // transient utility windows of an inactive application.
    EXPECT_EQ(window.windowType(), Qt::Window);

    // The character walks on: the panel follows at the running offset.
    m.st.posX = 20;
    // followPanels moves the panel in the model only; sync then carries it to the window, 80
    // pixels right of and 30 below the character.
    followPanels(m);
    window.sync();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(20 + 80, 100 + 30));
}

TEST_F(AlarmBoxWindowTest, ControlsSitAtTheirPixels) {
    EXPECT_EQ(label(0)->geometry(), QRect(8, 8, 97, 17));
    EXPECT_EQ(label(0)->text(), QStringLiteral("アラーム"));
    EXPECT_EQ(label(1)->geometry(), QRect(49, 51, 17, 41));
    EXPECT_EQ(box(0)->geometry(), QRect(8, 48, 41, 38));
    EXPECT_EQ(box(1)->geometry(), QRect(64, 48, 41, 38));
    // HoursDown sits at y 32, above the hours box, and HoursUp at y 87, below it; the arrow texts
    // checked further down belong to these places.
    EXPECT_EQ(button(Alaon::HoursDown)->geometry(), QRect(8, 32, 41, 15));
    EXPECT_EQ(button(Alaon::HoursUp)->geometry(), QRect(8, 87, 41, 15));
    EXPECT_EQ(button(Alaon::MinutesDown)->geometry(), QRect(64, 32, 41, 15));
    EXPECT_EQ(button(Alaon::MinutesUp)->geometry(), QRect(64, 87, 41, 15));
    EXPECT_EQ(button(Alaon::On)->geometry(), QRect(8, 112, 49, 17));
    EXPECT_EQ(button(Alaon::Off)->geometry(), QRect(56, 112, 49, 17));
    EXPECT_EQ(button(Alaon::Ok)->geometry(), QRect(8, 136, 97, 17));
    EXPECT_EQ(button(Alaon::HoursDown)->text(), QStringLiteral("▲"));
    EXPECT_EQ(button(Alaon::HoursUp)->text(), QStringLiteral("▼"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("00"));
    EXPECT_EQ(box(0)->font().pointSize(), 24);
    EXPECT_EQ(box(0)->font().families().value(0), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(label(1)->font().pointSize(), 24);
}

TEST_F(AlarmBoxWindowTest, ClicksStepTheBoxes) {
    QTest::mouseClick(button(Alaon::HoursUp), Qt::LeftButton);
    // From 00, one step up gives 01, and one step down on the minutes wraps to 59. The right click
    // leaves the hours at 01, so only the left button steps.
    EXPECT_EQ(m.AlarmBox.AlaText[AlaBox::Hours].text, QStringLiteral("01"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("01"));
    QTest::mouseClick(button(Alaon::MinutesDown), Qt::LeftButton);
    EXPECT_EQ(box(1)->text(), QStringLiteral("59"));
    QTest::mouseClick(button(Alaon::HoursUp), Qt::RightButton);
    EXPECT_EQ(box(0)->text(), QStringLiteral("01"));
}

TEST_F(AlarmBoxWindowTest, HoverColoursFollowThePointer) {
    EXPECT_EQ(ground(button(Alaon::Off)), QColor(kAlaonState));
    QTest::mouseMove(button(Alaon::Ok));
    EXPECT_EQ(ground(button(Alaon::Ok)), QColor(kAlaonHover));
    EXPECT_EQ(ground(button(Alaon::Off)), QColor(kAlaonState));
    EXPECT_EQ(ground(button(Alaon::On)), QColor(kAlaonPlain));
    QTest::mouseMove(button(Alaon::MinutesUp));
    EXPECT_EQ(ground(button(Alaon::MinutesUp)), QColor(kAlaonHover));
    EXPECT_EQ(ground(button(Alaon::Ok)), QColor(kAlaonPlain));
}

TEST_F(AlarmBoxWindowTest, TypingIsCheckedAtOnce) {
    box(1)->setFocus();
    box(1)->selectAll();
    // 75 is past the minutes' range and is pulled back to 59 while typing, in the model and in the
    // box at once.
    QTest::keyClicks(box(1), QStringLiteral("75"));
    EXPECT_EQ(m.AlarmBox.AlaText[AlaBox::Minutes].text, QStringLiteral("59"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("59"));
    box(0)->selectAll();
    QTest::keyClicks(box(0), QStringLiteral("7"));
    // The hours keep the single digit 7 while typing; pressing On stores the time as four digits,
    // 0759, and pads the box to 07.
    EXPECT_EQ(m.AlarmBox.AlaText[AlaBox::Hours].text, QStringLiteral("7"));
    QTest::mouseClick(button(Alaon::On), Qt::LeftButton);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0759"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("07"));
}

TEST_F(AlarmBoxWindowTest, OkClosesThePanel) {
    QTest::mouseClick(button(Alaon::Ok), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // OK both hides the window and sets the model's panel mode to None.
    EXPECT_EQ(m.st.panelMode, PanelMode::None);
}

// Keyboard only: the hours box has the keys when the panel opens; Tab goes
// row by row through the steppers, the boxes and the buttons; Space and
// Enter press them.
TEST_F(AlarmBoxWindowTest, TabReachesEveryControlRowByRowAndKeysPressTheButtons) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The hours box holds the keyboard right after the panel opens, with no click needed.
    ASSERT_EQ(QApplication::focusWidget(), box(AlaBox::Hours));
    QStringList reached;
    // Nine Tabs visit the eight other controls and then return to AlaText0, which shows the chain
    // is closed.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    // The expected names are object names, so renaming a control or renumbering Alaon changes this
    // string.
    EXPECT_EQ(reached.join(u' ').toStdString(),
              "AlaText1 alaon3 alaon5 alaon0 alaon1 alaon6 alaon2 alaon4 AlaText0");

    button(Alaon::HoursUp)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(Alaon::HoursUp), Qt::Key_Space);
    EXPECT_EQ(box(AlaBox::Hours)->text(), QStringLiteral("01"));
    button(Alaon::On)->setFocus(Qt::TabFocusReason);
    // Enter and Return press a button as well as Space does.
    QTest::keyClick(button(Alaon::On), Qt::Key_Enter);
    EXPECT_EQ(m.st.alarmTime, QStringLiteral("0100"));
    button(Alaon::Ok)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(Alaon::Ok), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AlarmBoxWindowTest, AnUnchangedModelSendsNothing) {
    // Events still pending from opening are drained first so they are not counted.
    QApplication::processEvents();
    // Filters on the window and on every child catch whatever RequestCounter counts from any of
    // them.
    RequestCounter counter;
    window.installEventFilter(&counter);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        child->installEventFilter(&counter);
    }
    // Two syncs in a row with the model unchanged must send nothing, the second as much as the
    // first.
    window.sync();
    window.sync();
    QApplication::processEvents();
    EXPECT_EQ(counter.requests, 0);

    // A change of colour repaints.
    alaon_MouseMove(m, Alaon::On);
    window.sync();
    QApplication::processEvents();
    EXPECT_GT(counter.requests, 0);
}

} // namespace
