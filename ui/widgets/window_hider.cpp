/*
 * Keeps a list of windows, hides them all at once, and on return shows again only those it hid
 * that their callback still wants.
 */
#include "ui/widgets/window_hider.h"

void WindowHider::add(QWidget* window, std::function<bool()> wanted) {
    windows_.push_back({window, std::move(wanted), false});
}

void WindowHider::apply(bool hidden) {
    for (Entry& e : windows_) {
        // A window destroyed since it was added is null here and skipped.
        if (!e.window) {
            continue;
        }
        if (hidden) {
            // Stays true over repeated hides, so hiding twice does not forget a window.
            e.putAway = e.putAway || e.window->isVisible();
            e.window->hide();
        } else {
            // A window added without a callback is never shown from here.
            if (e.putAway && e.wanted && e.wanted()) {
                e.window->show();
                e.window->raise();
            }
            e.putAway = false;
        }
    }
}
