#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct wl_output;
struct zwlr_foreign_toplevel_handle_v1;
struct zwlr_foreign_toplevel_manager_v1;
class LayerWindow;

// Follows, through the compositor's list of open windows, whether a
// fullscreen window has the focus on the output the character shows on: a
// video, a game, a presentation. Told of every change, it costs nothing
// while nothing changes.
class ToplevelWatch : public QObject {
    Q_OBJECT
public:
    ToplevelWatch(zwlr_foreign_toplevel_manager_v1* manager, LayerWindow& character,
                  std::function<void(bool)> changed);
    ~ToplevelWatch() override;

    struct Toplevel {
        ToplevelWatch* watch = nullptr;
        zwlr_foreign_toplevel_handle_v1* handle = nullptr;
        std::vector<wl_output*> outputs;
        bool activated = false;
        bool fullscreen = false;
        // Changes since the last done.
        std::vector<wl_output*> pendingOutputs;
        bool pendingActivated = false;
        bool pendingFullscreen = false;
    };

    void added(zwlr_foreign_toplevel_handle_v1* handle);
    void done(Toplevel& t);
    void closed(Toplevel& t);
    void finished();

private:
    void check();

    zwlr_foreign_toplevel_manager_v1* manager_;
    LayerWindow& character_;
    std::function<void(bool)> changed_;
    std::vector<std::unique_ptr<Toplevel>> toplevels_;
    std::optional<bool> last_;
};
