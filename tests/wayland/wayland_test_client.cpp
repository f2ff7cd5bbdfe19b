// A small Wayland client for the end-to-end tests:
//   input W H      moves and clicks a virtual pointer and types on a virtual
//                  keyboard over a desktop W x H pixels large, as told on its
//                  standard input, one command a line ("move X Y", "down B",
//                  "up B", "key K": Linux input codes), answering "ok" once
//                  the compositor has handled each;
//   target [layer] shows a window filling the output (maximised, or as a
//                  layer surface on the bottom layer) that prints
//                  "press X Y B" for every button pressed on it and "key K"
//                  for every key typed into it.

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"
#include "xdg-shell-client.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Objects bound from the registry; each stays null if the compositor doesn't advertise it, and
// input and target check the ones they need.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    xdg_wm_base* wmBase = nullptr;
    zwlr_layer_shell_v1* layerShell = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

// Registry callback: binds each known interface at the lower of the advertised version and the
// highest this client handles. For example, wl_compositor advertised at 6 is bound at 4, and a
// seat at 9 is bound at 5.
void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto& g = *static_cast<Globals*>(data);
    const auto is = [interface](const wl_interface& i) {
        return std::strcmp(interface, i.name) == 0;
    };
    const auto bind = [&](const wl_interface& i, uint32_t most) {
        return wl_registry_bind(registry, name, &i, version < most ? version : most);
    };
    if (is(wl_compositor_interface)) {
        g.compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
    } else if (is(wl_shm_interface)) {
        g.shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
    } else if (is(wl_seat_interface) && !g.seat) {
        g.seat = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
    } else if (is(xdg_wm_base_interface)) {
        g.wmBase = static_cast<xdg_wm_base*>(bind(xdg_wm_base_interface, 1));
    } else if (is(zwlr_layer_shell_v1_interface)) {
        g.layerShell = static_cast<zwlr_layer_shell_v1*>(bind(zwlr_layer_shell_v1_interface, 1));
    } else if (is(zwlr_virtual_pointer_manager_v1_interface)) {
        g.pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            bind(zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (is(zwp_virtual_keyboard_manager_v1_interface)) {
        g.keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            bind(zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

// Removals are ignored; the client is short-lived.
void globalRemove(void*, wl_registry*, uint32_t) {}

// Milliseconds from the steady clock, truncated to 32 bits and so wrapping; event timestamps only
// need to be relative.
uint32_t now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A keymap with the keys the tests type: Esc and the digit 1.
constexpr char kKeymap[] =
    "xkb_keymap {\n"
    " xkb_keycodes \"k\" { minimum = 8; maximum = 255; <ESC> = 9; <AE01> = 10; };\n"
    " xkb_types \"t\" { type \"ONE_LEVEL\" { modifiers = none; level_name[Level1] = \"Any\"; }; "
    "};\n"
    " xkb_compat \"c\" { };\n"
    " xkb_symbols \"s\" { key <ESC> { [ Escape ] }; key <AE01> { [ 1 ] }; };\n"
    "};\n";

// Creates a virtual pointer and keyboard on the seat and uploads the keymap. It then turns each
// stdin line into events and prints "ok" only after a roundtrip, so the test knows the compositor
// has received them. Returns 2 if a needed global is missing or the keymap can't be written, 1 if
// the connection fails, and 0 at end of input.
int input(wl_display* display, Globals& g, uint32_t width, uint32_t height) {
    if (!g.pointers || !g.keyboards || !g.seat) {
        std::fputs("no virtual pointer or keyboard here\n", stderr);
        return 2;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);
    // The size includes the array's terminating NUL, so the keymap reaches the compositor as a
    // null-terminated string.
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, kKeymap, sizeof kKeymap) != static_cast<ssize_t>(sizeof kKeymap)) {
        return 2;
    }
    // The keymap must be set before any key is sent, since the compositor needs it to interpret
    // keycodes.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof kKeymap);
    close(fd);
    // Makes sure both devices and the keymap are processed before the first "ok".
    wl_display_roundtrip(display);
    std::puts("ok");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        // A missing number leaves 0, and an unknown command still gets a roundtrip and an "ok".
        uint32_t a = 0, b = 0;
        words >> command >> a >> b;
        if (command == "move") {
            // The position is given against the W x H extent, which the compositor scales to its
            // outputs; with "input 1920 1080", "move 960 540" lands mid-desktop.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), a, b, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "down" || command == "up") {
            // Button codes are Linux input codes, such as 272 for the left button.
            zwlr_virtual_pointer_v1_button(pointer, now(), a,
                                           command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                             : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "key") {
            // Press and release together make each command one full tap. Codes are Linux input
            // codes, which xkb offsets by 8: "key 1" is <ESC> (9) and "key 2" is <AE01> (10) in
            // the keymap.
            zwp_virtual_keyboard_v1_key(keyboard, now(), a, WL_KEYBOARD_KEY_STATE_PRESSED);
            zwp_virtual_keyboard_v1_key(keyboard, now(), a, WL_KEYBOARD_KEY_STATE_RELEASED);
        }
        // The roundtrip waits until the compositor has answered a sync sent after the events; a
        // negative result means the connection is gone.
        if (wl_display_roundtrip(display) < 0) {
            return 1;
        }
        std::puts("ok");
        std::fflush(stdout);
    }
    return 0;
}

// The window of `target`.
struct Target {
    Globals* g = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    int width = 0;
    int height = 0;
    // Set once "ready" has been printed, so it is printed only at the first configure.
    bool ready = false;
    // Last pointer position, surface-local, reported with each button press.
    double x = 0;
    double y = 0;
};

// Builds a new buffer only at the first size or when the size changes; a zero size or an unchanged
// one only leaves the caller to commit. For 1920 x 1080, stride is 7680 and size 8294400 bytes.
void draw(Target& t, int width, int height) {
    if (width <= 0 || height <= 0 || (t.buffer && width == t.width && height == t.height)) {
        return;
    }
    t.width = width;
    t.height = height;
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("target", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) {
        return;
    }
    auto* pixels =
        static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    for (int i = 0; i < width * height; ++i) {
        pixels[i] = 0xff2050a0; // a blue that the mascot never draws
    }
    munmap(pixels, size);
    // The compositor maps the same memfd through the pool, so the local mapping can be dropped
    // before this.
    wl_shm_pool* pool = wl_shm_create_pool(t.g->shm, fd, size);
    t.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    // Destroying the pool leaves the buffers already created from it usable.
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(t.surface, t.buffer, 0, 0);
    // The caller commits, which makes this attach and damage take effect.
    wl_surface_damage_buffer(t.surface, 0, 0, width, height);
}

// Stores the position for the next button press; motion reuses this function.
void pointerEnter(void* data, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
    auto& t = *static_cast<Target*>(data);
    t.x = wl_fixed_to_double(x);
    t.y = wl_fixed_to_double(y);
}
void pointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {}
void pointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    pointerEnter(data, nullptr, 0, nullptr, x, y);
}
// Only presses are printed, with the position truncated to whole pixels; releases are ignored.
void pointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    auto& t = *static_cast<Target*>(data);
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
        std::printf("press %d %d %u\n", static_cast<int>(t.x), static_cast<int>(t.y), button);
        std::fflush(stdout);
    }
}
// Empty handlers, so every slot of the listener table holds a function.
void pointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void pointerFrame(void*, wl_pointer*) {}
void pointerAxisSource(void*, wl_pointer*, uint32_t) {}
void pointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void pointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void pointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
constexpr wl_pointer_listener kPointer{
    pointerEnter, pointerLeave,      pointerMotion,   pointerButton,       pointerAxis,
    pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisDiscrete, pointerAxisValue120};

// The keymap is not needed, since raw codes are printed, but its descriptor must still be closed.
void keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) {
    close(fd);
}
void keyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void keyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
// The printed code is the same Linux code the input mode takes as "key K", so tests can compare
// them directly.
void key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        std::printf("key %u\n", key);
        std::fflush(stdout);
    }
}
void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
constexpr wl_keyboard_listener kKeyboard{keymap, keyboardEnter, keyboardLeave,
                                         key,    modifiers,     repeatInfo};

// File-scope guards, because the capabilities event can arrive more than once; each device is
// created only once.
wl_pointer* targetPointer = nullptr;
wl_keyboard* targetKeyboard = nullptr;
// Passes the Target on, so the pointer and keyboard handlers can reach it.
void capabilities(void* data, wl_seat* seat, uint32_t caps) {
    if ((caps & WL_SEAT_CAPABILITY_POINTER) && !targetPointer) {
        targetPointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(targetPointer, &kPointer, data);
    }
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !targetKeyboard) {
        targetKeyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(targetKeyboard, &kKeyboard, data);
    }
}
void seatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener kSeat{capabilities, seatName};

// Prints "ready W H" once, after the first configure has been acked and committed.
void announce(Target& t) {
    if (!t.ready) {
        t.ready = true;
        std::printf("ready %d %d\n", t.width, t.height);
        std::fflush(stdout);
    }
}

// The configure is acked before the commit, and with all four anchors the size given is that of
// the output.
void layerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                    uint32_t height) {
    auto& t = *static_cast<Target*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    draw(t, static_cast<int>(width), static_cast<int>(height));
    wl_surface_commit(t.surface);
    announce(t);
}
void layerClosed(void*, zwlr_layer_surface_v1*) {}
constexpr zwlr_layer_surface_v1_listener kLayer{layerConfigure, layerClosed};

// Answers the compositor's liveness check.
void ping(void*, xdg_wm_base* base, uint32_t serial) {
    xdg_wm_base_pong(base, serial);
}
constexpr xdg_wm_base_listener kWmBase{ping};

// The toplevel's size is held until the xdg_surface configure that ends the sequence.
int pendingWidth = 0;
int pendingHeight = 0;
// A width or height of 0 leaves the size to the client, which then falls back to 640 x 480.
void toplevelConfigure(void*, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    pendingWidth = width;
    pendingHeight = height;
}
// Closing the window ends the process with success.
void toplevelClose(void*, xdg_toplevel*) {
    std::exit(0);
}
void toplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void toplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
constexpr xdg_toplevel_listener kToplevel{toplevelConfigure, toplevelClose, toplevelBounds,
                                          toplevelCapabilities};
void surfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    auto& t = *static_cast<Target*>(data);
    xdg_surface_ack_configure(surface, serial);
    // A maximised configure of 1920 x 1080 gives a buffer that size; 0 x 0 gives 640 x 480.
    draw(t, pendingWidth > 0 ? pendingWidth : 640, pendingHeight > 0 ? pendingHeight : 480);
    wl_surface_commit(t.surface);
    announce(t);
}
constexpr xdg_surface_listener kXdgSurface{surfaceConfigure};

// Creates the surface and its role, then commits it without a buffer so the compositor sends the
// first configure. Every further step runs in the handlers while events are dispatched. Returns 2
// if the needed shell is missing, otherwise 0 once dispatch fails.
int target(wl_display* display, Globals& g, bool layer) {
    Target t;
    t.g = &g;
    t.surface = wl_compositor_create_surface(g.compositor);
    wl_seat_add_listener(g.seat, &kSeat, &t);
    if (layer) {
        if (!g.layerShell) {
            return 2;
        }
        // A null output leaves the choice of output to the compositor.
        auto* l = zwlr_layer_shell_v1_get_layer_surface(g.layerShell, t.surface, nullptr,
                                                        ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, "target");
        zwlr_layer_surface_v1_add_listener(l, &kLayer, &t);
        zwlr_layer_surface_v1_set_anchor(
            l, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                   ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // -1 keeps the surface from being moved or shrunk around other surfaces' exclusive zones,
        // such as panels.
        zwlr_layer_surface_v1_set_exclusive_zone(l, -1);
    } else {
        if (!g.wmBase) {
            return 2;
        }
        xdg_wm_base_add_listener(g.wmBase, &kWmBase, nullptr);
        xdg_surface* s = xdg_wm_base_get_xdg_surface(g.wmBase, t.surface);
        xdg_surface_add_listener(s, &kXdgSurface, &t);
        xdg_toplevel* top = xdg_surface_get_toplevel(s);
        xdg_toplevel_add_listener(top, &kToplevel, &t);
        xdg_toplevel_set_title(top, "target");
        xdg_toplevel_set_app_id(top, "target");
        xdg_toplevel_set_maximized(top);
    }
    // The first commit must carry no buffer; drawing waits for the configure.
    wl_surface_commit(t.surface);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

} // namespace

// A null name connects to the compositor named by the environment.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("no Wayland compositor\n", stderr);
        return 2;
    }
    Globals g;
    static constexpr wl_registry_listener kRegistry{global, globalRemove};
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &g);
    // One roundtrip delivers every global, so Globals is complete before a mode runs.
    wl_display_roundtrip(display);
    // std::stoul throws on a non-number, which ends the process.
    if (mode == "input" && argc == 4) {
        return input(display, g, static_cast<uint32_t>(std::stoul(argv[2])),
                     static_cast<uint32_t>(std::stoul(argv[3])));
    }
    if (mode == "target") {
        // Any second argument other than "layer" gives an xdg toplevel.
        return target(display, g, argc > 2 && std::string(argv[2]) == "layer");
    }
    std::fputs("usage: input W H | target [layer]\n", stderr);
    return 2;
}
