/*
 * Binds each wl_seat the registry announces and follows its capabilities, making or dropping the
 * seat's pointer and keyboard as they appear and vanish. Pointer and keyboard events go to the
 * SurfaceInput stored as user data on the surface they entered. Each Seat remembers that target in
 * pointerOn and keyboardOn until a leave, a lost capability, remove() or forget() clears it. Every
 * listener gets the Seat itself as its data; that address stays put because seats are held by
 * unique_ptr while the vector grows.
 */
#include "ui/wayland/wayland_seat.h"

#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>

namespace {

using Seat = WaylandSeats::Seat;

Seat& of(void* data) {
    return *static_cast<Seat*>(data);
}

// A null surface gives no target, so this seat's events are dropped until the next enter.
SurfaceInput* inputOf(wl_surface* surface) {
    return surface ? static_cast<SurfaceInput*>(wl_surface_get_user_data(surface)) : nullptr;
}

// Older seats have no release requests; their objects are only forgotten.
void drop(wl_pointer* p) {
    if (wl_pointer_get_version(p) >= WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(p);
    } else {
        wl_pointer_destroy(p);
    }
}

void drop(wl_keyboard* k) {
    if (wl_keyboard_get_version(k) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(k);
    } else {
        wl_keyboard_destroy(k);
    }
}

void drop(wl_seat* s) {
    if (wl_seat_get_version(s) >= WL_SEAT_RELEASE_SINCE_VERSION) {
        wl_seat_release(s);
    } else {
        wl_seat_destroy(s);
    }
}

QPointF point(wl_fixed_t x, wl_fixed_t y) {
    return {wl_fixed_to_double(x), wl_fixed_to_double(y)};
}

Qt::MouseButton buttonOf(uint32_t button) {
    switch (button) {
    case BTN_LEFT:
        return Qt::LeftButton;
    case BTN_RIGHT:
        return Qt::RightButton;
    case BTN_MIDDLE:
        return Qt::MiddleButton;
    default:
        return Qt::NoButton;
    }
}

void pointerEnter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x,
                  wl_fixed_t y) {
    Seat& s = of(data);
    // Until the next leave, motion and buttons go only to this target; a null target drops them.
    s.pointerOn = inputOf(surface);
    if (s.pointerOn) {
        s.pointerOn->pointerEntered(point(x, y));
    }
}

void pointerLeave(void* data, wl_pointer*, uint32_t, wl_surface*) {
    Seat& s = of(data);
    // The target is cleared first, so motion arriving after a leave finds no target.
    if (SurfaceInput* on = std::exchange(s.pointerOn, nullptr)) {
        on->pointerLeft();
    }
}

void pointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    if (SurfaceInput* on = of(data).pointerOn) {
        on->pointerMoved(point(x, y));
    }
}

void pointerButton(void* data, wl_pointer*, uint32_t, uint32_t time, uint32_t button,
                   uint32_t state) {
    const Qt::MouseButton b = buttonOf(button);
    // Buttons other than left, right and middle map to NoButton and are not reported; a release is
    // reported with pressed false.
    if (SurfaceInput* on = of(data).pointerOn; on && b != Qt::NoButton) {
        on->pointerButton(time, b, state == WL_POINTER_BUTTON_STATE_PRESSED);
    }
}

// Unused events still need functions: libwayland calls whatever slot the bound version sends, and
// an empty slot would be called as null.
void pointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void pointerFrame(void*, wl_pointer*) {}
void pointerAxisSource(void*, wl_pointer*, uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void pointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void pointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}

constexpr wl_pointer_listener kPointer{
    pointerEnter, pointerLeave,      pointerMotion,   pointerButton,       pointerAxis,
    pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisDiscrete, pointerAxisValue120};

// The keymap is not needed: Esc is the one key the mascot answers, and its
// code is the same on every keyboard.
void keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) {
    // The compositor hands over a file descriptor holding the keymap; closing it keeps descriptors
    // from piling up each time a keymap is sent.
    close(fd);
}

void keyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    Seat& s = of(data);
    s.keyboardOn = inputOf(surface);
    if (s.keyboardOn) {
        s.keyboardOn->keyboardEntered();
    }
}

void keyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    Seat& s = of(data);
    if (SurfaceInput* on = std::exchange(s.keyboardOn, nullptr)) {
        on->keyboardLeft();
    }
}

void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    // Only presses go on; releases are dropped.
    if (SurfaceInput* on = of(data).keyboardOn; on && state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        on->keyPressed(key);
    }
}

void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

constexpr wl_keyboard_listener kKeyboard{keymap, keyboardEnter, keyboardLeave,
                                         key,    modifiers,     repeatInfo};

void capabilities(void* data, wl_seat* seat, uint32_t caps) {
    Seat& s = of(data);
    // Example: a seat that now reports only POINTER gets a pointer if it had none, and loses any
    // keyboard it had, with keyboardLeft sent to the focused surface.
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !s.pointer) {
        s.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(s.pointer, &kPointer, &s);
    } else if (!pointer && s.pointer) {
        drop(s.pointer);
        s.pointer = nullptr;
        // Once the pointer is released no leave can arrive on it, so the surface is told here.
        if (SurfaceInput* on = std::exchange(s.pointerOn, nullptr)) {
            on->pointerLeft();
        }
    }
    if (keyboard && !s.keyboard) {
        s.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(s.keyboard, &kKeyboard, &s);
    } else if (!keyboard && s.keyboard) {
        drop(s.keyboard);
        s.keyboard = nullptr;
        if (SurfaceInput* on = std::exchange(s.keyboardOn, nullptr)) {
            on->keyboardLeft();
        }
    }
}

void seatName(void*, wl_seat*, const char*) {}

constexpr wl_seat_listener kSeat{capabilities, seatName};

// The pointer and keyboard are released before the seat that made them.
void release(Seat& s) {
    if (s.pointer) {
        drop(s.pointer);
    }
    if (s.keyboard) {
        drop(s.keyboard);
    }
    drop(s.seat);
}

} // namespace

// Only the Wayland objects are torn down; surfaces are not told of any leave here.
WaylandSeats::~WaylandSeats() {
    for (const auto& s : seats_) {
        release(*s);
    }
}

void WaylandSeats::add(wl_registry* registry, uint32_t global, uint32_t version) {
    auto s = std::make_unique<Seat>();
    s->global = global;
    // Version 5: pointer frames; release requests for what it made.
    s->seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, global, &wl_seat_interface, std::min<uint32_t>(version, 5)));
    wl_seat_add_listener(s->seat, &kSeat, s.get());
    seats_.push_back(std::move(s));
}

// A false return means the global is none of these seats, and nothing changes.
bool WaylandSeats::remove(uint32_t global) {
    const auto it = std::find_if(seats_.begin(), seats_.end(),
                                 [global](const auto& s) { return s->global == global; });
    if (it == seats_.end()) {
        return false;
    }
    // The seat's targets are told they lost pointer and keyboard before its objects are released,
    // since no leave events will follow.
    if (SurfaceInput* on = (*it)->pointerOn) {
        on->pointerLeft();
    }
    if (SurfaceInput* on = (*it)->keyboardOn) {
        on->keyboardLeft();
    }
    release(**it);
    seats_.erase(it);
    return true;
}

void WaylandSeats::forget(const SurfaceInput* input) {
    for (const auto& s : seats_) {
        // Only the stored targets are cleared, and no leave is sent: the input is going away.
        if (s->pointerOn == input) {
            s->pointerOn = nullptr;
        }
        if (s->keyboardOn == input) {
            s->keyboardOn = nullptr;
        }
    }
}
