/*
 * Decides how tall a speech balloon, in twips, must be for its text, using the platform's measured
 * text height in pixels. Room for text is the height less a fixed margin and 315 twips per choice;
 * for example, 1800 twips with two choices leaves 1800 − 210 − 630 = 960 twips. balloonHeightFor
 * grows a balloon that is too small, up to the larger of its height and half the monitor, and
 * fitsInBalloon tells whether the text fits within that limit.
 */
#include "speech/balloon_fit.h"

#include "core/mascot.h"
#include "core/rounding.h"
#include "core/walking.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kTextMargin = 210; // balloon size - text label size (hanasu.cpp)
constexpr int kChoiceStep = 315; // a choice's height and the gap above it

// Pixels of text that show in a balloon `height` twips tall above `choices`.
int textRoom(int height, int choices) {
    return (height - kTextMargin - choices * kChoiceStep) / kTwipsPerPixel;
}

int labelWidth(int width) {
    return roundHalfEven(double(width - kTextMargin) / kTwipsPerPixel);
}

std::optional<int> measured(const Mascot& m, const QString& text, int width, int limit) {
    // A non-positive width or room yields no measurement, which both callers treat as fitting.
    if (limit <= 0 || labelWidth(width) <= 0) {
        return std::nullopt;
    }
    return m.platform.balloonTextHeight(text, labelWidth(width), limit);
}

} // namespace

int tallestBalloon(const Mascot& m) {
    return standingMonitor(m).height() / 2 * kTwipsPerPixel;
}

int balloonHeightFor(const Mascot& m, const QString& text, int width, int height, int choices) {
    const int tallest = std::max(height, tallestBalloon(m));
    const std::optional<int> needed = measured(m, text, width, textRoom(tallest, choices));
    if (!needed || *needed <= textRoom(height, choices)) {
        return height;
    }
    return std::min(tallest, kTextMargin + choices * kChoiceStep + *needed * kTwipsPerPixel);
}

bool fitsInBalloon(const Mascot& m, const QString& text, int width, int height, int choices) {
    const int room = textRoom(std::max(height, tallestBalloon(m)), choices);
    const std::optional<int> needed = measured(m, text, width, room);
    return !needed || *needed <= room;
}
