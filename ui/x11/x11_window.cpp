#include "ui/x11/x11_window.h"

#include "ui/x11/desktop_guest.h"
#include "ui/x11/see_through.h"
#include "ui/x11/true_position.h"
#include "ui/x11/window_mover.h"
#include "ui/x11/x11_sprite_surface.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// A click on the character gives it the keyboard, so that Esc works; the
// window manager has been told so by the guest hints before the press
// reached Qt.
class FocusOnPress : public QObject {
public:
    explicit FocusOnPress(QWidget& window) : window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            window_.activateWindow();
            window_.setFocus(Qt::MouseFocusReason);
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

X11Window::X11Window(QWidget& content, WindowRole role, WindowMover& mover)
    : QtWindow(content, role == WindowRole::Balloon), mover_(mover) {
    makeDesktopGuest(content, role);
    mover_.quiet(content);
    // Where a compositor draws the desktop, the figure's edges and the
    // balloon's corners are see-through by alpha: some compositors draw the
    // shaped-away pixels black or leave old frames behind there. The shape
    // stays, for the pointer and for desktops without one.
    if (desktopComposites()) {
        content.setAttribute(Qt::WA_TranslucentBackground);
    }
    if (role == WindowRole::Character) {
        pressFocus_ = std::make_unique<FocusOnPress>(content);
        // The X server paints the window from its own copy of the frame.
        content.setAttribute(Qt::WA_PaintOnScreen);
        surface_ = X11SpriteSurface::create(content);
        if (!surface_) {
            content.setAttribute(Qt::WA_PaintOnScreen, false);
        }
        hugDrawn_ = serverIsXWayland();
    }
}

X11Window::~X11Window() = default;

void X11Window::present(const DesktopFrame& frame, QPoint at) {
    if (!surface_) {
        QtWindow::present(frame, at);
        return;
    }
    // What the frame draws, or one see-through pixel.
    QRect drawn =
        hugDrawn_ ? frame.input.boundingRect() & frame.picture.rect() : frame.picture.rect();
    if (drawn.isEmpty()) {
        drawn = QRect(0, 0, 1, 1);
    }
    surface_->show(frame.picture, drawn, frame.shapeKey);
    drawnAt_ = drawn.topLeft();
    const QRect geometry(at + drawn.topLeft(), drawn.size());
    if (placed_ != geometry) {
        placed_ = geometry;
        mover_.place(content(), geometry);
    }
    if (!content().isVisible()) {
        content().show();
    }
}

void X11Window::placeAgain() {
    QtWindow::placeAgain();
    placed_.reset();
}

void X11Window::moveContent(QPoint at) {
    mover_.move(content(), at);
}

void X11Window::shapeChanged() {
    // Compositors that mix X11 windows with their own take the input shape,
    // not the bounding one, for where clicks go.
    shapeInputToBounding(content());
}

std::optional<QPoint> X11Window::truePosition() {
    const std::optional<QPoint> window = ::truePosition(content());
    return window ? std::optional<QPoint>(*window - drawnAt_) : std::nullopt;
}

void X11Window::placePastDesktop() {
    if (surface_) {
        return; // the server's pictures belong to this native window
    }
    // The content's next native window is one the manager does not handle.
    content().setWindowFlag(Qt::X11BypassWindowManagerHint);
    forgetSent();
}

void X11Window::flush() {
    mover_.flush();
}
