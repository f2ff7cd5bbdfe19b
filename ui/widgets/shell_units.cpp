/*
 * Converts the core's twips rectangles, mouse buttons and modifiers into Qt terms, and gives the
 * shell's windows their Mincho fonts, tab order and focus frame.
 */
#include "ui/widgets/shell_units.h"

#include "core/rounding.h"

#include <QPainter>
#include <QWidget>

namespace {
QFont mincho() {
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"),
                   QStringLiteral("IPA明朝"), QStringLiteral("Noto Serif CJK JP")});
    return f;
}
} // namespace

QRect toPixels(const TwipsRect& r) {
    // Each of left, top, width and height is rounded on its own, so the right edge can differ by a
    // pixel from left plus width rounded together.
    const auto px = [](int twips) { return roundHalfEven(double(twips) / kTwipsPerPixel); };
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}

QFont minchoFontPoints(int points) {
    QFont f = mincho();
    f.setPointSize(points);
    return f;
}

QFont minchoFontPixels(int pixels) {
    QFont f = mincho();
    f.setPixelSize(pixels);
    return f;
}

int mouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers mods) {
    // The flags add up: Shift with Alt gives 1 | 4 = 5.
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
           (mods & Qt::AltModifier ? 4 : 0);
}

void setTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* before = nullptr;
    for (QWidget* w : widgets) {
        // The first widget only starts the chain, so a list of one or none changes nothing.
        if (before != nullptr) {
            QWidget::setTabOrder(before, w);
        }
        before = w;
    }
}

void drawFocusFrame(QWidget& w) {
    QPainter p(&w);
    // The grounds it is drawn on are light whatever the desktop's colours.
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // Insets one pixel on each side; right and bottom take two because a rectangle drawn with a
    // one-pixel pen also covers its right and bottom edges.
    p.drawRect(w.rect().adjusted(1, 1, -2, -2));
}
