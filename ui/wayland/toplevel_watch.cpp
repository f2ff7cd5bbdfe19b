/*
 * Tracks each toplevel the foreign-toplevel manager announces in a heap-held Toplevel whose
 * address is the listener data. Handle events fill the pending fields, and done copies them into
 * the committed ones before calling check. check calls the callback only when the answer for the
 * character's output changes. closed and the character's outputChanged signal also lead to check.
 */
#include "ui/wayland/toplevel_watch.h"

#include "ui/wayland/layer_window.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

#include <wayland-client.h>

#include <algorithm>

namespace {

using Toplevel = ToplevelWatch::Toplevel;

Toplevel& of(void* data) {
    return *static_cast<Toplevel*>(data);
}

// The listener table needs every entry filled, so unused events get empty handlers.
void title(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void appId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}

void outputEnter(void* data, zwlr_foreign_toplevel_handle_v1*, wl_output* output) {
    auto& outputs = of(data).pendingOutputs;
    // Entering the same output twice keeps one entry, so a single leave removes it entirely.
    if (std::find(outputs.begin(), outputs.end(), output) == outputs.end()) {
        outputs.push_back(output);
    }
}

void outputLeave(void* data, zwlr_foreign_toplevel_handle_v1*, wl_output* output) {
    auto& outputs = of(data).pendingOutputs;
    outputs.erase(std::remove(outputs.begin(), outputs.end(), output), outputs.end());
}

void state(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    Toplevel& t = of(data);
    t.pendingActivated = false;
    t.pendingFullscreen = false;
    // states->size counts bytes, so the entry count is size / sizeof(uint32_t). Both flags are
    // rebuilt from the whole array, because a state missing from it has ended.
    const auto* begin = static_cast<const uint32_t*>(states->data);
    for (const uint32_t* s = begin; s != begin + states->size / sizeof(uint32_t); ++s) {
        t.pendingActivated =
            t.pendingActivated || *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        t.pendingFullscreen =
            t.pendingFullscreen || *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN;
    }
}

void done(void* data, zwlr_foreign_toplevel_handle_v1*) {
    of(data).watch->done(of(data));
}

void closed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    of(data).watch->closed(of(data));
}

void parent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

constexpr zwlr_foreign_toplevel_handle_v1_listener kToplevel{title, appId, outputEnter, outputLeave,
                                                             state, done,  closed,      parent};

void toplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
              zwlr_foreign_toplevel_handle_v1* handle) {
    static_cast<ToplevelWatch*>(data)->added(handle);
}

void finished(void* data, zwlr_foreign_toplevel_manager_v1*) {
    static_cast<ToplevelWatch*>(data)->finished();
}

constexpr zwlr_foreign_toplevel_manager_v1_listener kManager{toplevel, finished};

} // namespace

ToplevelWatch::ToplevelWatch(zwlr_foreign_toplevel_manager_v1* manager, LayerWindow& character,
                             std::function<void(bool)> changed)
    : manager_(manager), character_(character), changed_(std::move(changed)) {
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kManager, this);
    // Moving the character to another output can change the answer without any toplevel event.
    connect(&character_, &LayerWindow::outputChanged, this, &ToplevelWatch::check);
}

ToplevelWatch::~ToplevelWatch() {
    for (const auto& t : toplevels_) {
        zwlr_foreign_toplevel_handle_v1_destroy(t->handle);
    }
    // After finished the manager is gone, so stop is sent only while it still exists.
    if (manager_) {
        zwlr_foreign_toplevel_manager_v1_stop(manager_);
    }
}

void ToplevelWatch::added(zwlr_foreign_toplevel_handle_v1* handle) {
    // Each Toplevel lives on the heap, so the address given to the listener stays valid as
    // toplevels_ grows.
    auto t = std::make_unique<Toplevel>();
    t->watch = this;
    t->handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevel, t.get());
    toplevels_.push_back(std::move(t));
}

void ToplevelWatch::done(Toplevel& t) {
    t.outputs = t.pendingOutputs;
    t.activated = t.pendingActivated;
    t.fullscreen = t.pendingFullscreen;
    check();
}

void ToplevelWatch::closed(Toplevel& t) {
    // The handle is destroyed before erase frees t, and t must not be touched after the erase.
    zwlr_foreign_toplevel_handle_v1_destroy(t.handle);
    toplevels_.erase(std::find_if(toplevels_.begin(), toplevels_.end(),
                                  [&t](const auto& p) { return p.get() == &t; }));
    check();
}

void ToplevelWatch::finished() {
    // The compositor destroyed the manager.
    manager_ = nullptr;
}

void ToplevelWatch::check() {
    const wl_output* mine = character_.output();
    const bool here =
        mine && std::any_of(toplevels_.begin(), toplevels_.end(), [mine](const auto& t) {
            return t->activated && t->fullscreen &&
                   std::find(t->outputs.begin(), t->outputs.end(), mine) != t->outputs.end();
        });
    // last_ starts empty, so the first check calls changed_ only when the answer is true; after
    // that, only a change calls it.
    if (last_ == here || (!last_ && !here)) {
        last_ = here;
        return;
    }
    last_ = here;
    changed_(here);
}
