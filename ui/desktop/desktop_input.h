#pragma once

#include <QPointF>
#include <Qt>

// The pointer on one of the mascot's windows, as a backend that draws the
// windows itself reports it. Positions are desktop pixels.
struct PointerEvent {
    enum class Kind {
        Press,
        Move,
        Release,
        Leave, // the pointer left the window, no button held on it
    };
    Kind kind = Kind::Move;
    QPointF at;                            // on the desktop
    QPointF local;                         // from the window's top-left corner
    Qt::MouseButton button = Qt::NoButton; // of a press or release
    Qt::MouseButtons buttons;              // held after the event
    Qt::KeyboardModifiers modifiers;
    bool repeat = false; // a press that completes a double-click
};

// Where a backend that draws a window itself hands over its input.
class DesktopInput {
public:
    virtual ~DesktopInput() = default;
    virtual void pointer(const PointerEvent& event) = 0;
    // A key pressed while the window has the keyboard (Qt::Key values).
    virtual void key(int qtKey, bool autoRepeat) = 0;
};
