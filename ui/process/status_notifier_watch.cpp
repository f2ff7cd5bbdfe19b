#include "ui/process/status_notifier_watch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
} // namespace

StatusNotifierWatch::StatusNotifierWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)),
      watcher_(kWatcherService, bus_, QDBusServiceWatcher::WatchForRegistration) {
    if (!bus_.isConnected()) {
        return;
    }
    // A watcher that (re)starts, and a host that registers with one that
    // was there before it: a panel's tray often registers the watcher's
    // name first and its host a moment later.
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierWatch::ask);
    bus_.connect(QString(), kWatcherPath, kWatcherService,
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostRegistered()));
    ask();
}

void StatusNotifierWatch::hostRegistered() {
    ask();
}

void StatusNotifierWatch::ask() {
    if (ready_) {
        return;
    }
    // Asked without waiting: a watcher that hangs must not stop the mascot.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (ready_ || reply.isError() || !reply.value().variant().toBool()) {
            return;
        }
        ready_ = true;
        emit hostReady();
    });
}
