/*
 * Gives a panel the keyboard. One filter, owned by the panel and set on the panel and on each
 * child that exists at the call, activates the panel's window on any press while the window is
 * inactive. takeKeyboardAt focuses the first control before activating the panel.
 */
#include "ui/widgets/panel_keyboard.h"

#include <QEvent>
#include <QWidget>

namespace {

class PressActivates : public QObject {
public:
    explicit PressActivates(QWidget& panel) : QObject(&panel), panel_(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && !panel_.isActiveWindow()) {
            panel_.activateWindow();
        }
        // The event is passed on, so the control still gets its press.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& panel_;
};

} // namespace

void takeKeyboardOnPress(QWidget& panel) {
    auto* filter = new PressActivates(panel);
    panel.installEventFilter(filter);
    // Lists and multi-line boxes take the mouse on their viewports: children too.
    for (QWidget* child : panel.findChildren<QWidget*>()) {
        child->installEventFilter(filter);
    }
}

void takeKeyboardAt(QWidget& panel, QWidget& first) {
    first.setFocus(Qt::ActiveWindowFocusReason);
    panel.activateWindow();
}
