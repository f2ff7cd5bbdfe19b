#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <memory>

#include <xcb/xcb.h>

// Tells when X11's own tray (the XEmbed system tray, which panels such as
// tint2 and xfce4-panel offer) is there: one that holds its selection now,
// or one that announces itself later on the root window. A tray icon made
// before any tray is there would never reach a desktop-bus tray that
// starts later, so the icon waits for the first tray of either kind.
class XEmbedTrayWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Calls `appeared` once, at once when a tray is there. Returns null where
    // Qt does not run on an X server.
    [[nodiscard]] static std::unique_ptr<XEmbedTrayWatch> create(std::function<void()> appeared);
    ~XEmbedTrayWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    XEmbedTrayWatch(xcb_connection_t* c, xcb_window_t root, xcb_atom_t selection,
                    std::function<void()> appeared);
    void tell();

    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t selection_;
    xcb_atom_t manager_ = 0;
    std::function<void()> appeared_;
};
