#pragma once

#include "ui/desktop/desktop_backend.h"
#include "ui/desktop/desktop_window.h"
#include "ui/wayland/wayland_seat.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct wl_output;
class LayerSurface;
class QWidget;
class WaylandDisplay;

// A window of the mascot on a compositor with layer shell: a layer surface
// on the output that shows it (see LayerSurface), made anew on another
// output when the window moves there. It takes the pointer only on the
// frame's input region and the keyboard only from a press on it until the
// keyboard goes elsewhere; the content widget is never on screen itself,
// the pointer and Esc reach it through the DesktopInput.
//
// While a button held on it carries the window, the surface that has the
// pointer stays where the press found it, see-through, and a second surface
// that takes no input shows the frame where it is carried, on whatever
// output: compositors differ on where they count the pointer's positions
// from when a surface under a held button moves, and a surface that moves
// to another output loses the held button. The drop brings the first one
// to the frame.
class LayerWindow : public QObject, public DesktopWindow, public SurfaceInput {
    Q_OBJECT
public:
    LayerWindow(WaylandDisplay& display, QWidget& content, WindowRole role, DesktopInput& input);
    ~LayerWindow() override;

    void present(const DesktopFrame& frame, QPoint at) override;
    void move(QPoint at) override;
    void hide() override;
    [[nodiscard]] bool isShown() const override { return shown_; }
    [[nodiscard]] bool needsPicture() const override { return true; }
    [[nodiscard]] std::optional<QPoint> truePosition() override;
    void placeAgain() override;
    void flush() override;

    // The output the window shows on, or last showed on while hidden; null
    // before it first showed and once that output is gone.
    [[nodiscard]] wl_output* output() const { return shownOn_; }

    void pointerEntered(QPointF local) override;
    void pointerLeft() override;
    void pointerMoved(QPointF local) override;
    void pointerButton(uint32_t time, Qt::MouseButton button, bool pressed) override;
    void keyboardEntered() override {}
    void keyboardLeft() override;
    void keyPressed(uint32_t key) override;

signals:
    // The window went onto another output.
    void outputChanged();

private:
    // Brings the surfaces in line with what is wanted.
    void apply();
    // Keeps `slot` a surface on `output` for frames of `size`, making a new
    // one where it is not: the old one goes once the new one shows.
    void keep(std::unique_ptr<LayerSurface>& slot, wl_output* output, QSize size, bool input);
    void lost(LayerSurface* surface);
    void report(PointerEvent::Kind kind, Qt::MouseButton button, bool repeat = false);
    void releaseAll();
    [[nodiscard]] QPointF desktopPoint() const;

    WaylandDisplay& display_;
    QWidget& content_;
    WindowRole role_;
    DesktopInput& input_;

    // What is wanted.
    std::optional<DesktopFrame> frame_;
    QPoint at_;
    bool shown_ = false;
    bool keyboardWanted_ = false;

    std::unique_ptr<LayerSurface> surface_;              // takes the input
    std::unique_ptr<LayerSurface> carrier_;              // shows the frame while it is carried
    std::vector<std::unique_ptr<LayerSurface>> leaving_; // shown until their successor shows
    QImage clear_;                                       // what the surface shows meanwhile
    wl_output* shownOn_ = nullptr;
    wl_output* lostOutput_ = nullptr; // closed there; not again until the outputs change

    // The pointer, as the surface that takes the input reports it.
    QPointF local_;
    Qt::MouseButtons held_;
    std::optional<QPoint> pressedAt_; // where the window stood at the first press
    struct LastPress {
        uint32_t time = 0;
        Qt::MouseButton button = Qt::NoButton;
        QPointF at;
    };
    std::optional<LastPress> lastPress_;
};
