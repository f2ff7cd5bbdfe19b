/*
 * Checks setDisplayScale on a running character standing at 500, 300. The tests check that its
 * feet stay put, that it stays on its monitor, that the balloon and panels follow it, and that
 * sizes out of range are clamped. The fixture draws the character first, so each test can see the
 * picture redrawn at the new size.
 */
#include "core/character_size.h"

#include "core/main_tick.h"
#include "core/pictures/byouga.h"
#include "core/walking.h"
#include "settings/settei.h"
#include "speech/hanasu.h"
#include "tests/support/mascot_fixture.h"

namespace {

class CharacterSizeTest : public MascotTest {
protected:
    void SetUp() override {
        startRunning();
        m.st.posX = 500;
        m.st.posY = 300;
        Byouga(m);
    }
    // feet() truncates to int, so it is exact only where the scaled half width and height are
    // whole.
    QPoint feet() const {
        return {m.st.posX + static_cast<int>(scaledPixels(m.st, kCellWidth) / 2),
                m.st.posY + static_cast<int>(scaledPixels(m.st, kCellHeight))};
    }
};

TEST_F(CharacterSizeTest, ItKeepsStandingWhereItsFeetWereAndIsDrawnAtOnce) {
    const QPoint before = feet();
    setDisplayScale(m, 200);
    // The feet are at 540, 422 with an 80 by 122 cell. At 200% the cell is 160 by 244, giving a
    // top left of 540-80, 422-244.
    EXPECT_EQ(QPoint(m.st.posX, m.st.posY), QPoint(460, 178));
    EXPECT_EQ(feet(), before);
    EXPECT_EQ(m.sprite.image.size(), QSize(160, 246)) << "drawn before the next tick";
    EXPECT_EQ(QPoint(m.sprite.x, m.sprite.y), QPoint(460, 178));
    setDisplayScale(m, 75);
    // The 91.5 height gives posY 330.5, which roundHalfEven takes to the even 330.
    EXPECT_EQ(QPoint(m.st.posX, m.st.posY), QPoint(510, 330)) << "feet at 540, 422: 91.5 high";
    EXPECT_EQ(m.sprite.image.size(), QSize(60, 93));
}

TEST_F(CharacterSizeTest, GrownAtAnEdgeItStaysWhollyOnItsMonitor) {
    m.st.legActive = 1;
    m.st.posX = 1280 - 80; // the right limit
    m.st.posY = 800 - 122; // the bottom limit
    // Feet at 1240, 800 give a top left of 1120, 434. keepOnMonitor moves x back to 1280-240, and
    // since it reports a move, legActive is reset.
    setDisplayScale(m, 300);
    EXPECT_EQ(m.st.posX, 1280 - 240);
    EXPECT_EQ(m.st.posY, 800 - 366) << "its feet were on the bottom edge: they stay there";
    EXPECT_EQ(m.st.legActive, 0) << "the next leg leads away from the edge";

    setDisplayScale(m, 100);
    m.st.posX = 0;
    m.st.posY = 0;
    setDisplayScale(m, 250);
    EXPECT_EQ(QPoint(m.st.posX, m.st.posY), QPoint(0, 0));
}

TEST_F(CharacterSizeTest, ItStaysOnTheMonitorItStoodOn) {
    // Two monitors one above the other; it stands at the top of the lower.
    platform.monitors = {{0, 0, 1280, 800}, {0, 800, 1280, 800}};
    m.st.posX = 600;
    m.st.posY = 800;
    // Feet at 922 put the top at 556, on the upper monitor. keepOnMonitor uses the monitor taken
    // before the resize, so the top is pushed back to 800.
    setDisplayScale(m, 300);
    EXPECT_EQ(m.st.posY, 800) << "not lifted onto the monitor above";
    EXPECT_EQ(standingMonitor(m), QRect(0, 800, 1280, 800));
}

TEST_F(CharacterSizeTest, TheBalloonAndThePanelStayBesideIt) {
    m.st.posX = 10; // no room on its left
    Hanasu(m, QStringLiteral("こんにちは"), 0, 0, QString(), 0, 0);
    setDisplayScale(m, 200);
    // Right of the grown character, as far below its top as its face is.
    EXPECT_EQ(m.HanasuBox.geometry.left, (m.st.posX + 160) * 15);
    EXPECT_EQ(m.HanasuBox.geometry.top, m.st.posY * 15 + 900);

    HanasuKesu(m);
    SetteiHiraku(m);
    setDisplayScale(m, 50);
    EXPECT_EQ(m.Settei.geometry.left, (m.st.posX + 40 + 25) * 15) << "the gap stays as it is";
    EXPECT_EQ(m.Settei.geometry.top, m.st.posY * 15 + 225);
}

TEST_F(CharacterSizeTest, SizesOutsideTheRangeAreBroughtIntoIt) {
    setDisplayScale(m, 1000);
    EXPECT_EQ(m.st.displayScale, kMaxDisplayScale);
    setDisplayScale(m, 0);
    EXPECT_EQ(m.st.displayScale, kMinDisplayScale);
    // A state that holds none of them is drawn and walks at the nearer end,
    // never at no size at all.
    m.st.displayScale = -20;
    Byouga(m);
    // displayPercent clamps -20 to 50, giving a picture 40 wide and a right limit 40 from the
    // edge.
    EXPECT_EQ(m.sprite.image.size(), QSize(40, 62));
    EXPECT_EQ(walkLimits(m).right, 1280 - 40);
}

TEST(CharacterSizeChoices, TheStepsAndASizeEditedInByHand) {
    EXPECT_EQ(displayScaleChoices(100), (std::vector<int>{50, 75, 100, 125, 150, 200, 250, 300}));
    // 110 is not a step, so lower_bound inserts it before 125.
    EXPECT_EQ(displayScaleChoices(110),
              (std::vector<int>{50, 75, 100, 110, 125, 150, 200, 250, 300}));
    EXPECT_EQ(displayScaleCaption(125), QStringLiteral("１２５％"));
}

} // namespace
