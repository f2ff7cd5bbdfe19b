#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Tells when the desktop bus has a tray: a StatusNotifierWatcher with a
// host (a panel that shows the icons) registered. Qt asks this once, when
// the first tray icon is made, and keeps the answer for the whole run; a
// panel that starts after the program (both start at login) would never
// get its icon. So the icon is made only once this says a host is there.
class StatusNotifierWatch : public QObject {
    Q_OBJECT
public:
    // Watches `bus` (the session bus; nothing happens when it is not
    // connected) from now on and asks at once.
    explicit StatusNotifierWatch(QDBusConnection bus, QObject* parent = nullptr);

signals:
    // A watcher with a host is on the bus; emitted once.
    void hostReady();

private slots:
    void hostRegistered();

private:
    // Asks the watcher, if one is there, whether a host is registered.
    void ask();

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    bool ready_ = false;
};
