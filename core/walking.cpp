/*
 * Keeps the character's cell inside one monitor and drives its wandering, all through the
 * position, step and facing fields of m.st. The monitor is the one under the cell's middle.
 * walkLimitsOn turns that monitor and the scaled cell size into bounds for the cell's top-left
 * corner. chooseLeg picks a facing and per-step deltas that point away from near edges. walkStep
 * then adds those deltas each call, clamps at any bound it reaches and clears legActive there.
 */
#include "core/walking.h"

#include "core/character_size.h"
#include "core/mascot.h"
#include "core/pictures/byouga.h"
#include "core/rounding.h"

namespace {
// Pixels inside each bound within which chooseLeg turns the character away from that edge.
constexpr int kTurnMargin = 30;

double cellWidth(const Mascot& m) {
    return scaledPixels(m.st, kCellWidth);
}

double cellHeight(const Mascot& m) {
    return scaledPixels(m.st, kCellHeight);
}
} // namespace

QRect standingMonitor(const Mascot& m) {
    // The half cell is floored, so a scaled width of 75.0 puts the middle 37 pixels right of posX.
    const QPoint middle(m.st.posX + floorInt(cellWidth(m) / 2),
                        m.st.posY + floorInt(cellHeight(m) / 2));
    return m.platform.monitorAt(middle);
}

WalkLimits walkLimits(const Mascot& m) {
    return walkLimitsOn(m, standingMonitor(m));
}

WalkLimits walkLimitsOn(const Mascot& m, const QRect& screen) {
    WalkLimits l;
    l.left = screen.left();
    l.top = screen.top();
    // Right and bottom stay double because the scaled cell may be fractional: a left edge of 0, a
    // width of 1920 and a cell of 100.5 give 1819.5.
    l.right = screen.left() + screen.width() - cellWidth(m);
    l.bottom = screen.top() + screen.height() - cellHeight(m);
    l.leftTurn = l.left + kTurnMargin;
    l.topTurn = l.top + kTurnMargin;
    l.rightTurn = l.right - kTurnMargin;
    l.bottomTurn = l.bottom - kTurnMargin;
    return l;
}

bool keepInWalkArea(Mascot& m) {
    return keepOnMonitor(m, standingMonitor(m));
}

bool keepOnMonitor(Mascot& m, const QRect& monitor) {
    MascotState& st = m.st;
    const WalkLimits l = walkLimitsOn(m, monitor);
    const int x = st.posX;
    const int y = st.posY;
    // Left and top are applied before right and bottom. If the monitor is narrower than the cell,
    // right falls below left and the right clamp wins.
    if (st.posX < l.left) {
        st.posX = l.left;
    }
    if (st.posY < l.top) {
        st.posY = l.top;
    }
    if (st.posX > l.right) {
        // A fractional bound is rounded half to even, so 1819.5 becomes 1820.
        st.posX = roundHalfEven(l.right);
    }
    if (st.posY > l.bottom) {
        st.posY = roundHalfEven(l.bottom);
    }
    // Compares with the position saved before clamping, so a character already inside reports
    // false.
    return st.posX != x || st.posY != y;
}

void chooseLeg(Mascot& m) {
    MascotState& st = m.st;
    const WalkLimits l = walkLimits(m);
    st.legActive = 1;
    // r is a whole number from the random value scaled by 1000. legRoll keeps its last two digits:
    // 457 gives 57, and facing is then 57 / 25 = 2.
    const int r = roundHalfEven(m.platform.random() * 1000);
    st.legRoll = r - floorInt(r / 100.0) * 100;
    st.facing = st.legRoll / 25;
    // throwFacing holds a facing plus one, with 0 meaning none. It overrides the roll once and is
    // then cleared.
    if (st.throwFacing > 0) {
        st.facing = st.throwFacing - 1;
        st.throwFacing = 0;
    }

    // The switch below maps facings to directions: 0 is +Y, 1 is -X, 2 is -Y and 3 is +X. Each
    // test reverses a facing that heads into an edge less than kTurnMargin away.
    if (st.posY <= l.topTurn && st.facing == 2) {
        st.facing = 0;
    }
    if (st.posX <= l.leftTurn && st.facing == 1) {
        st.facing = 3;
    }
    if (st.posX >= l.rightTurn && st.facing == 3) {
        st.facing = 1;
    }
    if (st.posY >= l.bottomTurn && st.facing == 0) {
        st.facing = 2;
    }

    // A random 0.6 gives speed floor(7.4) = 7, and a random 0.1 gives drift floor(-2.5) = -3.
    const int speed = floorInt(m.platform.random() * 4 + 5);
    const int drift = floorInt(m.platform.random() * 5 - 3);
    switch (st.facing) {
    case 0:
        st.stepDX = drift;
        st.stepDY = speed;
        break;
    case 1:
        st.stepDX = -speed;
        st.stepDY = drift;
        break;
    case 2:
        st.stepDX = drift;
        st.stepDY = -speed;
        break;
    default:
        st.stepDX = speed;
        st.stepDY = drift;
        break;
    }

    // The second pass also turns the drift axis. Facing 3 near the top with a drift of -2 ends up
    // with stepDY 2.
    if (st.posY <= l.topTurn && st.stepDY < 0) {
        st.stepDY = -st.stepDY;
    }
    if (st.posX <= l.leftTurn && st.stepDX < 0) {
        st.stepDX = -st.stepDX;
    }
    if (st.posX >= l.rightTurn && st.stepDX > 0) {
        st.stepDX = -st.stepDX;
    }
    if (st.posY >= l.bottomTurn && st.stepDY > 0) {
        st.stepDY = -st.stepDY;
    }
}

void walkStep(Mascot& m) {
    MascotState& st = m.st;
    const WalkLimits l = walkLimits(m);
    st.posX += st.stepDX;
    st.posY += st.stepDY;
    // Positions are ints, so being below top + 1 means being at or above the top edge. Touching
    // the edge ends the leg just as crossing it does.
    if (st.posY < l.top + 1) {
        st.posY = l.top;
        st.legActive = 0;
    }
    if (st.posX < l.left + 1) {
        st.posX = l.left;
        st.legActive = 0;
    }
    // Against the double bound, reaching it ends the leg. The position is snapped to the rounded
    // bound.
    if (st.posX >= l.right) {
        st.posX = roundHalfEven(l.right);
        st.legActive = 0;
    }
    if (st.posY >= l.bottom) {
        st.posY = roundHalfEven(l.bottom);
        st.legActive = 0;
    }
}
