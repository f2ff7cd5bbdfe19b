#pragma once

#include "ui/desktop/desktop_backend.h"

#include <memory>

// The mascot's windows on X11 (also XWayland): null where Qt does not run on
// an X server.
[[nodiscard]] std::unique_ptr<DesktopBackend> makeX11Backend();
