#pragma once

#include "ui/desktop/window_role.h"

class QWidget;

// Makes `window` a quiet guest of the desktop under any X11 window manager:
// placed exactly where the program puts it, floating under tiling managers,
// left out of task bars and pagers from before it maps, shown without taking
// the keyboard (panels ask for it themselves; the character and its balloon
// when clicked), and never hidden for belonging to an inactive application.
// Call it after setUpWindow(), before the window is first shown.
void makeDesktopGuest(QWidget& window, WindowRole role);
