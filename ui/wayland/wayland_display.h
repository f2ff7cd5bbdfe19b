#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

struct wl_compositor;
struct wl_display;
struct wl_registry;
struct wl_shm;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
class QSocketNotifier;
class WaylandOutputs;
class WaylandSeats;

// The mascot's own connection to the Wayland compositor, beside Qt's: the
// globals it uses, and its events read and dispatched from Qt's event loop
// whenever the compositor sends some, so it wakes the program only then.
class WaylandDisplay : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor named by WAYLAND_DISPLAY and learns its
    // globals. Returns null without a compositor or without layer shell.
    static std::unique_ptr<WaylandDisplay> connect();
    ~WaylandDisplay() override;

    // Reads the compositor's events from Qt's event loop from now on.
    // REQUIRES: a QCoreApplication exists.
    void watch();
    // Sends the requests made so far.
    void flush();
    // Sends the requests made so far and waits until the compositor has
    // handled them and sent what they cause (start-up only).
    void roundtrip();

    [[nodiscard]] wl_display* display() const { return display_; }
    [[nodiscard]] wl_compositor* compositor() const { return compositor_; }
    [[nodiscard]] wl_shm* shm() const { return shm_; }
    [[nodiscard]] zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
    [[nodiscard]] uint32_t layerShellVersion() const { return layerShellVersion_; }
    // The optional globals: null where the compositor does not offer them.
    [[nodiscard]] wp_viewporter* viewporter() const { return viewporter_; }
    [[nodiscard]] wp_fractional_scale_manager_v1* fractionalScale() const { return fractional_; }
    [[nodiscard]] zwlr_foreign_toplevel_manager_v1* toplevels() const { return toplevels_; }
    [[nodiscard]] WaylandOutputs& outputs() const { return *outputs_; }
    [[nodiscard]] WaylandSeats& seats() const { return *seats_; }

private:
    explicit WaylandDisplay(wl_display* display);
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, uint32_t name);
    void readEvents();
    void lost();

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    uint32_t layerShellVersion_ = 0;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractional_ = nullptr;
    zxdg_output_manager_v1* xdgOutputs_ = nullptr;
    zwlr_foreign_toplevel_manager_v1* toplevels_ = nullptr;
    std::unique_ptr<WaylandOutputs> outputs_;
    std::unique_ptr<WaylandSeats> seats_;
    std::unique_ptr<QSocketNotifier> reader_;
    std::unique_ptr<QSocketNotifier> writer_; // only while the socket was full
};
