#pragma once

#include <QPointF>
#include <Qt>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_surface;

// What one of the mascot's surfaces does with the input a seat reports on
// it. Positions are surface-local, in logical pixels.
class SurfaceInput {
public:
    virtual ~SurfaceInput() = default;
    virtual void pointerEntered(QPointF local) = 0;
    virtual void pointerLeft() = 0;
    virtual void pointerMoved(QPointF local) = 0;
    // `time` in milliseconds, of the compositor's clock.
    virtual void pointerButton(uint32_t time, Qt::MouseButton button, bool pressed) = 0;
    virtual void keyboardEntered() = 0;
    virtual void keyboardLeft() = 0;
    // `key` is a Linux input key code.
    virtual void keyPressed(uint32_t key) = 0;
};

// The compositor's seats: their pointers and keyboards, as they come and go,
// and their events handed to the surface they are on. Every surface made on
// the connection carries its SurfaceInput as user data.
class WaylandSeats {
public:
    WaylandSeats() = default;
    ~WaylandSeats();
    WaylandSeats(const WaylandSeats&) = delete;
    WaylandSeats& operator=(const WaylandSeats&) = delete;

    void add(wl_registry* registry, uint32_t global, uint32_t version);
    bool remove(uint32_t global);

    // `input` is going away: no more events for it.
    void forget(const SurfaceInput* input);

    struct Seat {
        uint32_t global = 0;
        wl_seat* seat = nullptr;
        wl_pointer* pointer = nullptr;
        wl_keyboard* keyboard = nullptr;
        SurfaceInput* pointerOn = nullptr;
        SurfaceInput* keyboardOn = nullptr;
    };

private:
    std::vector<std::unique_ptr<Seat>> seats_;
};
