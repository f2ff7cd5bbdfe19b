/*
 * Finds sanpo-wayland.so in the candidate folders, opens it, and keeps its handle together with
 * its two entry points. The plugin object owns the handle and closes it when destroyed, so every
 * backend it made must already be gone by then.
 */
#include "ui/wayland/wayland_plugin.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Where the library is looked for: beside the program (the build tree),
// then in the program's library folder as installed.
QStringList candidates() {
    // /proc/self/exe, resolved through its links, gives the program's real file wherever it was
    // started from.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QDir here = QFileInfo(program).absoluteDir();
    return {
        here.filePath(QStringLiteral("sanpo-wayland.so")),
        QDir::cleanPath(here.filePath(QStringLiteral(SANPO_PLUGIN_FROM_BIN "/sanpo-wayland.so")))};
}

} // namespace

std::unique_ptr<WaylandPlugin> WaylandPlugin::load(QString* why) {
    QStringList failures;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        // RTLD_NOW binds every symbol at once, so a missing libwayland fails here with dlerror's
        // message instead of at a later call.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failures << QString::fromLocal8Bit(dlerror());
            continue;
        }
        auto probe = reinterpret_cast<Probe>(dlsym(handle, "sanpo_wayland_offers_layer_shell"));
        auto make = reinterpret_cast<Make>(dlsym(handle, "sanpo_wayland_backend"));
        if (probe && make) {
            return std::unique_ptr<WaylandPlugin>(new WaylandPlugin(handle, probe, make));
        }
        // A library that opens but lacks either entry point is closed, and the next candidate is
        // tried.
        failures << path + QStringLiteral(": not the Wayland backend");
        dlclose(handle);
    }
    if (why) {
        *why = failures.isEmpty() ? QStringLiteral("sanpo-wayland.so is not installed")
                                  : failures.join(QStringLiteral("; "));
    }
    return nullptr;
}

WaylandPlugin::WaylandPlugin(void* handle, Probe probe, Make make)
    : handle_(handle), probe_(probe), make_(make) {}

WaylandPlugin::~WaylandPlugin() {
    dlclose(handle_);
}

bool WaylandPlugin::offersLayerShell() const {
    return probe_();
}

std::unique_ptr<DesktopBackend> WaylandPlugin::backend() const {
    return std::unique_ptr<DesktopBackend>(make_());
}
