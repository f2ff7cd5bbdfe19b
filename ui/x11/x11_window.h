#pragma once

#include "ui/desktop/qt_window.h"
#include "ui/desktop/window_role.h"

#include <QRect>

#include <memory>
#include <optional>

class QObject;
class WindowMover;
class X11SpriteSurface;

// A window of the mascot on X11: the content widget is the X11 window
// itself, a quiet guest of the window manager (see desktop_guest.h) that is
// see-through where a compositor runs and hears nothing of its own moves
// (see WindowMover). The character's frames are kept in the X server and
// shown from there (see X11SpriteSurface); on XWayland in a window no larger
// than what each frame draws, as its compositors take clicks on the whole
// window of an X11 client (mutter, kwin_wayland): they then swallow as few
// as they can.
// Otherwise, and for the balloon, Qt paints the widget and the window is
// shaped to the frame's input region.
class X11Window : public QtWindow {
public:
    X11Window(QWidget& content, WindowRole role, WindowMover& mover);
    ~X11Window() override;

    void present(const DesktopFrame& frame, QPoint at) override;
    [[nodiscard]] bool needsPicture() const override { return surface_ != nullptr; }
    [[nodiscard]] std::optional<QPoint> truePosition() override;
    void placeAgain() override;
    void placePastDesktop() override;
    void flush() override;

    using QtWindow::content;

protected:
    void moveContent(QPoint at) override;
    void shapeChanged() override;

private:
    WindowMover& mover_;
    std::unique_ptr<X11SpriteSurface> surface_; // the character's, where the server can keep it
    std::optional<QRect> placed_; // the window's geometry as last sent, with a surface
    QPoint drawnAt_;              // where the window starts in the frame
    bool hugDrawn_ = false;       // the window is only as large as what the frame draws
    std::unique_ptr<QObject> pressFocus_;
};
