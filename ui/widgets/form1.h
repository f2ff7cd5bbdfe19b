#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/pace.h"
#include "ui/desktop/content_input.h"
#include "ui/process/wake_lateness.h"
#include "ui/widgets/placement_watch.h"

struct Mascot;
class DesktopBackend;
class DesktopWindow;

// The character's own window: frameless, above other windows, no taskbar
// entry, taking the pointer only on the drawn figure so the desktop around
// it stays usable. It mirrors the core's sprite through a desktop window
// (see ui/desktop) and forwards keys and the mouse to the core.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Mascot& m, QWidget* parent = nullptr);
    ~Form1() override;

    // Shows the character on `backend` from now on; until then Qt shows
    // this widget as an ordinary window.
    void showOn(DesktopBackend& backend);
    [[nodiscard]] DesktopWindow& desktopWindow() { return *window_; }

    // Brings the window in line with the core's state after ticks or events;
    // sends nothing to the window system when nothing visible changed.
    void sync();

    // Runs the next tick on time, after input elsewhere changed the state.
    void wakeOnNextTick();

    // Sends the window's place again at the next sync, also when the core's
    // did not change: some window managers move windows by themselves when
    // a monitor changes size.
    void placeAgain();
    // How far from where the program put it the character's window really
    // is, once the desktop was found to place it by itself; (0, 0) before.
    [[nodiscard]] QPoint displacement();
    // Where the character's window really is (a round trip to the server).
    [[nodiscard]] QRect trueGeometry();

signals:
    // Emitted after every sync, for the windows that follow the character.
    void synced();
    // The mascot went out of sight (true) or came back (false).
    void hiddenChanged(bool hidden);
    // Whether the desktop places the character's window itself, whatever
    // the program asks, as it was found to after several looks.
    void placementChanged(bool byDesktop);

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Runs the ticks that fell due, mirrors the result, and sleeps until the
    // next tick that may change what is shown.
    void wake();
    void armTimer(qint64 ms);
    // Looks where the window really is when PlacementWatch asks for it.
    void scheduleLook();
    void checkPlacement();
    // The region of the sprite's opaque pixels.
    [[nodiscard]] const QRegion& inputShape();

    Mascot& m_;
    ContentInput input_{*this};
    std::unique_ptr<DesktopWindow> window_;
    QTimer timer_;
    QElapsedTimer clock_;
    WakeLateness lateness_;
    TickPacer pacer_;                // ticks on clock_
    std::optional<QPoint> placedAt_; // where the window was last sent
    PlacementWatch placement_;       // on clock_
    QTimer lookTimer_;
    QHash<quint64, QRegion> shapes_; // input regions by the sprite's shape version
    bool hidden_ = false;
};
