#include "speech/hanasu.h"

#include "core/character_size.h"
#include "core/clock_text.h"
#include "core/mascot.h"
#include "core/pictures/byouga.h"
#include "core/rounding.h"
#include "core/walking.h"
#include "speech/balloon_fit.h"
#include "speech/sound_source.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <optional>

namespace {
constexpr int kTextLeft = 90;
constexpr int kTextTop = 120;
constexpr int kInnerMargin = 210; // label width and height = balloon size - this
constexpr int kChoiceBottom = 90;
constexpr int kChoiceGap = 60;
constexpr int kBelowTop = 450;

// Where an element goes right of the character, in twips: `offset` is
// measured at the plain size, where it is the character's width and a gap
// beyond it. The character grows; the gap stays.
int rightOfCharacter(const Mascot& m, int offset) {
    const int width = roundHalfEven(scaledPixels(m.st, kCellWidth));
    return (m.st.posX + width + offset - kCellWidth) * kTwipsPerPixel;
}

QRect toRect(const TwipsRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// The panel open beside the character, if one is.
std::optional<QRect> openPanel(const Mascot& m) {
    for (const PanelModel* panel :
         {static_cast<const PanelModel*>(&m.Settei), static_cast<const PanelModel*>(&m.RssBox),
          static_cast<const PanelModel*>(&m.AlarmBox)}) {
        if (panel->visible) {
            return toRect(panel->geometry);
        }
    }
    return std::nullopt;
}

// Where the balloon goes when its place beside the character would cover
// the open panel, whose boxes and lists the user is working in: on the
// character's other side, else above or below the panel. Where none of
// these fits on the monitor, it keeps its place.
BesidePosition clearOfPanel(const Mascot& m, const QRect& panel, BesidePosition p, int width,
                            int height, int offset) {
    const QRect monitor = standingMonitor(m);
    const QRect screen(monitor.left() * kTwipsPerPixel, monitor.top() * kTwipsPerPixel,
                       monitor.width() * kTwipsPerPixel, monitor.height() * kTwipsPerPixel);
    const int x = m.st.posX * kTwipsPerPixel;
    const bool panelOnLeft = panel.left() < x;
    const std::array<BesidePosition, 3> candidates{{
        {panelOnLeft ? rightOfCharacter(m, offset) : x - width, p.top},
        {p.left, panel.top() - height},
        {p.left, panel.top() + panel.height()},
    }};
    for (const BesidePosition& c : candidates) {
        const QRect r(c.left, c.top, width, height);
        if (screen.contains(r) && !r.intersects(panel)) {
            return c;
        }
    }
    return p;
}

} // namespace

void Hanasu(Mascot& m, const QString& text, int width, int height, const QString& sound,
            int seconds, int choices) {
    MascotState& st = m.st;
    HanasuBoxModel& box = m.HanasuBox;

    // A line said over choices (the alarm or a feed notice under an open
    // menu) withdraws them: the question is no longer the point, and the
    // line gets the balloon to itself instead of a strip above the choices.
    // The user opens the menu again with the next right click.
    if (choices <= 0 && box.Sentaku[0].visible) {
        HanasuKesu(m);
    }

    st.balloonSeconds = 0;
    st.balloonShown = 1;
    const int lineSeconds = seconds == 0 ? kDefaultLineSeconds : seconds;
    st.balloonDuration += lineSeconds;
    st.balloonClock = timeOfDayText(m.platform.now());
    if (!sound.isEmpty()) {
        OtoNare(m, sound);
    }

    LabelModel& label = box.HanasuNaiyo;
    if (!label.caption.isEmpty()) {
        label.caption += QStringLiteral("\r\n") + text;
    } else {
        label.caption = text;
    }

    // The balloon grows where its lines would not all show above the choices.
    const int shown = std::clamp(choices, 0, kChoiceLabels);
    const int w = width == 0 ? kDefaultBalloonWidth : width;
    const int h =
        balloonHeightFor(m, label.caption, w, height == 0 ? kDefaultBalloonHeight : height, shown);
    box.geometry.width = w;
    box.geometry.height = h;

    label.geometry.left = kTextLeft;
    label.geometry.top = kTextTop;
    label.geometry.width = w - kInnerMargin;
    label.geometry.height = h - kInnerMargin;
    label.visible = true;

    if (shown > 0) {
        for (int i = 1; i <= shown; ++i) {
            LabelModel& choice = box.Sentaku[static_cast<std::size_t>(i - 1)];
            choice.geometry.left = kTextLeft;
            choice.geometry.width = w - kInnerMargin;
            choice.geometry.height = kChoiceLabelHeight;
            choice.geometry.top = h - kChoiceBottom - i * (kChoiceLabelHeight + kChoiceGap);
            choice.caption = st.choiceText[static_cast<std::size_t>(i - 1)];
            choice.visible = true;
        }
        ++box.offers;
        if (seconds == kMenuSeconds) {
            st.panelMode = PanelMode::Menu;
            st.balloonDuration = kMenuSeconds;
        }
    }

    placeBalloon(m, kRunningOffset);
    box.visible = true;
}

void HanasuKesu(Mascot& m) {
    MascotState& st = m.st;
    HanasuBoxModel& box = m.HanasuBox;
    box.visible = false;
    // Closing the balloon ends a menu, not a panel that a line (the alarm,
    // a feed notice) was said over: that panel stays open and followed.
    if (st.panelMode == PanelMode::Menu) {
        st.panelMode = PanelMode::None;
    }
    if (box.Sentaku[0].visible) {
        st.legActive = 0;
    }
    for (LabelModel& choice : box.Sentaku) {
        choice.visible = false;
        choice.caption.clear();
    }
    st.balloonSeconds = 0;
    st.balloonShown = 0;
    st.balloonDuration = 0;
    box.HanasuNaiyo.caption.clear();
}

void OtoNare(Mascot& m, const QString& sound) {
    if (m.st.soundOn != 1) {
        return;
    }
    if (sound == QStringLiteral("BEEP")) {
        m.platform.beep();
        return;
    }
    if (const auto source = soundSource(m.workDir, sound)) {
        m.platform.playSound(*source);
    }
}

BesidePosition placeBeside(const Mascot& m, int width, int height, int offset) {
    // The character's monitor is its screen: what it says stays there.
    const QRect screen = standingMonitor(m);
    const int screenLeft = screen.left() * kTwipsPerPixel;
    const int screenBottom = (screen.top() + screen.height()) * kTwipsPerPixel;
    const int x = m.st.posX * kTwipsPerPixel;
    const int y = m.st.posY * kTwipsPerPixel;
    // Below the character's top by as much of it as at the plain size; the
    // margin above the screen's bottom stays.
    const int below = roundHalfEven(scaledPixels(m.st, kBelowTop));
    BesidePosition p;
    p.left = x - width >= screenLeft ? x - width : rightOfCharacter(m, offset);
    p.top = y + height + below <= screenBottom ? y + below : screenBottom - (height + kBelowTop);
    // On a monitor too small for the rule, or beside a character carried
    // past its edge, the element is kept on the monitor rather than cut off.
    const int screenRight = (screen.left() + screen.width()) * kTwipsPerPixel;
    p.left = std::max(std::min(p.left, screenRight - width), screenLeft);
    p.top = std::max(p.top, screen.top() * kTwipsPerPixel);
    return p;
}

void placeBalloon(Mascot& m, int offset) {
    TwipsRect& g = m.HanasuBox.geometry;
    BesidePosition p = placeBeside(m, g.width, g.height, offset);
    if (const std::optional<QRect> panel = openPanel(m);
        panel && QRect(p.left, p.top, g.width, g.height).intersects(*panel)) {
        p = clearOfPanel(m, *panel, p, g.width, g.height, offset);
    }
    g.left = p.left;
    g.top = p.top;
}

void balloonCountdown(Mascot& m) {
    MascotState& st = m.st;
    const QString clock = timeOfDayText(m.platform.now());
    if (clock == st.balloonClock) {
        return;
    }
    st.balloonClock = clock;
    st.balloonSeconds += 1;
    if (st.balloonDuration > kLastingBalloon) {
        st.balloonSeconds = 0;
    }
    if (st.balloonSeconds >= st.balloonDuration) {
        HanasuKesu(m);
    }
}
