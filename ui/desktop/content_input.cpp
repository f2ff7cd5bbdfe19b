/*
 * Turns the pointer and keys a backend reports into Qt mouse and key events sent straight to the
 * content widget or one of its children. A press picks the target and remembers it in pressed_, so
 * the later moves and the release go to that same widget until no button is held.
 */
#include "ui/desktop/content_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

QWidget* ContentInput::widgetAt(QPointF local) const {
    QWidget* child = content_.childAt(local.toPoint());
    return child ? child : &content_;
}

void ContentInput::pointer(const PointerEvent& event) {
    // A leave has nothing to deliver; the case in the switch below only keeps the switch whole.
    if (event.kind == PointerEvent::Kind::Leave) {
        return;
    }
    // While a button is held, the pressed widget keeps the pointer. If that widget has been
    // deleted, the QPointer reads as null and the child under the pointer takes over.
    QWidget* target = pressed_ ? pressed_.data() : widgetAt(event.local);
    QEvent::Type type = QEvent::MouseMove;
    switch (event.kind) {
    case PointerEvent::Kind::Press:
        type = event.repeat ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress;
        pressed_ = target;
        break;
    case PointerEvent::Kind::Release:
        type = QEvent::MouseButtonRelease;
        // buttons is what stays held after the release, so with two buttons down the first release
        // keeps the grab.
        if (event.buttons == Qt::NoButton) {
            pressed_.clear();
        }
        break;
    case PointerEvent::Kind::Move:
        if (event.buttons == Qt::NoButton && !target->hasMouseTracking()) {
            return;
        }
        break;
    case PointerEvent::Kind::Leave:
        return;
    }
    const QPointF inTarget = target->mapFrom(&content_, event.local);
    QMouseEvent mouse(type, inTarget, event.local, event.at, event.button, event.buttons,
                      event.modifiers, QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(target, &mouse);
}

void ContentInput::key(int qtKey, bool autoRepeat) {
    // Through the application, so that its event filters see the key first.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&content_, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&content_, &release);
}
