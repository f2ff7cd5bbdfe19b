#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

#include <optional>

// What one window of the mascot shows: a picture in desktop pixels and where
// the window takes the pointer. A content widget that paints itself is of
// the frame's size.
struct DesktopFrame {
    QImage picture;       // premultiplied ARGB; may be null where needsPicture() is false
    QRegion input;        // in the picture's pixels; clicks elsewhere reach what is below
    quint64 shapeKey = 0; // changes whenever `input` does
};

// One window of the mascot on the desktop, the character's or the balloon's,
// as a desktop backend shows it for a content widget. Positions are desktop
// pixels, the coordinates of QScreen::geometry(); the backend puts the window
// on the output that shows it. Presses, moves and releases on the window
// reach the content widget as Qt mouse events whose global positions are
// desktop pixels, and its keys as key events, whether the window system
// delivers them to the widget itself or the backend hands them over.
class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Shows `frame` with its top-left corner at `at`. Sends only what changed
    // since the last present: a picture with the cacheKey() of the last one
    // costs no pixels, an unchanged shapeKey no shape.
    virtual void present(const DesktopFrame& frame, QPoint at) = 0;
    // Moves what was presented last.
    virtual void move(QPoint at) = 0;
    virtual void hide() = 0;
    [[nodiscard]] virtual bool isShown() const = 0;

    // Whether present() shows frame.picture; false where the content widget
    // paints itself, which then needs no picture.
    [[nodiscard]] virtual bool needsPicture() const = 0;

    // Where the top-left corner of the last frame really is, as the window
    // system has it: some desktops place windows themselves. Nothing when it
    // cannot tell. May cost a round trip to the window system.
    [[nodiscard]] virtual std::optional<QPoint> truePosition() = 0;

    // Sends the window's place again at the next present, also when it did
    // not change: monitors changed, and the desktop may have moved windows.
    virtual void placeAgain() = 0;

    // From now on asks the desktop to leave the window where the program
    // puts it, past a window manager that places windows itself; takes
    // effect with the content's next native window. Nothing where windows
    // stand where they are put anyway.
    virtual void placePastDesktop() {}

    // Sends what this window and the others of its desktop queued.
    virtual void flush() = 0;
};
