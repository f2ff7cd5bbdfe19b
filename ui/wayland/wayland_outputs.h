#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_output;
struct wl_registry;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

// The compositor's outputs as this connection knows them: where each lies
// on the desktop in logical pixels (the coordinates of QScreen::geometry()
// and of layer surfaces' margins) and its integer scale.
class WaylandOutputs : public QObject {
    Q_OBJECT
public:
    struct Output {
        WaylandOutputs* owner = nullptr;
        uint32_t global = 0;
        wl_output* output = nullptr;
        zxdg_output_v1* xdg = nullptr;
        QRect logical;
        int scale = 1;
        QString name;
        // From wl_output, for compositors without the logical description.
        QPoint position;
        QSize modeSize;
        bool ready = false; // described once at least
    };

    WaylandOutputs() = default;
    ~WaylandOutputs() override;
    WaylandOutputs(const WaylandOutputs&) = delete;
    WaylandOutputs& operator=(const WaylandOutputs&) = delete;

    // Registry announcements.
    void add(wl_registry* registry, uint32_t global, uint32_t version);
    bool remove(uint32_t global);
    void setLogicalDescriptions(zxdg_output_manager_v1* manager);

    // The output that shows `point`, else the one nearest to it, leaving
    // out `except`; null when there is none.
    [[nodiscard]] const Output* at(QPoint point, const wl_output* except = nullptr) const;
    [[nodiscard]] const Output* find(const wl_output* output) const;
    [[nodiscard]] bool empty() const { return outputs_.empty(); }

signals:
    // An output appeared, went, moved or changed size or scale.
    void changed();

private:
    void describeLogically(Output& o);
    void done(Output& o);

    zxdg_output_manager_v1* xdgManager_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;

    friend struct OutputListeners;
};
