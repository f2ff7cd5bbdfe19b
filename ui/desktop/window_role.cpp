#include "ui/desktop/window_role.h"

#include <QWidget>

void setUpWindow(QWidget& window, WindowRole role) {
    // A plain window rather than Qt's tool window: Qt makes tool windows
    // transient for their parent or the application, and some desktops hide
    // the transient windows of an application that is not active.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (role != WindowRole::Panel) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
    }
}
