/*
 * Supplies the press guard's clock and interval: steady-clock milliseconds since that clock's
 * epoch, and Qt's double-click setting.
 */
#include "ui/widgets/press_timing.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <chrono>

qint64 pressClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int doubleClickMs() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}
