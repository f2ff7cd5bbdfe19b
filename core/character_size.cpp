#include "core/character_size.h"

#include "core/mascot.h"
#include "core/pictures/byouga.h"
#include "core/rounding.h"
#include "core/screen_change.h"
#include "core/walking.h"

#include <algorithm>

std::vector<int> displayScaleChoices(int current) {
    std::vector<int> choices(kDisplayScaleSteps.begin(), kDisplayScaleSteps.end());
    const auto at = std::lower_bound(choices.begin(), choices.end(), current);
    if (at == choices.end() || *at != current) {
        choices.insert(at, current);
    }
    return choices;
}

QString displayScaleCaption(int percent) {
    // Written as the panel's other choices are, in full-width figures.
    QString caption;
    for (const QChar c : QString::number(percent)) {
        caption += c.isDigit() ? QChar(u'０' + (c.unicode() - u'0')) : c;
    }
    return caption + u'％';
}

int displayPercent(const MascotState& st) {
    return std::clamp(st.displayScale, kMinDisplayScale, kMaxDisplayScale);
}

double scaledPixels(const MascotState& st, double pixels) {
    return pixels * displayPercent(st) / 100.0;
}

void setDisplayScale(Mascot& m, int percent) {
    MascotState& st = m.st;
    const int next = std::clamp(percent, kMinDisplayScale, kMaxDisplayScale);
    if (st.displayScale == next) {
        return;
    }
    const QRect monitor = standingMonitor(m);
    const double footX = st.posX + scaledPixels(st, kCellWidth) / 2;
    const double footY = st.posY + scaledPixels(st, kCellHeight);
    st.displayScale = next;
    st.posX = roundHalfEven(footX - scaledPixels(st, kCellWidth) / 2);
    st.posY = roundHalfEven(footY - scaledPixels(st, kCellHeight));
    // Grown at an edge, it steps back onto its monitor and chooses its way
    // again from there; one being carried is left to its drop.
    if (st.mouseHeld == 0 && keepOnMonitor(m, monitor)) {
        st.legActive = 0;
    }
    if (!m.sprite.image.isNull()) {
        Byouga(m);
    }
    placeBesideAgain(m);
}
