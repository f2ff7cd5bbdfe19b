#include "ui/process/escape_quits.h"

#include "core/startup.h"

#include <QApplication>
#include <QKeyEvent>

bool EscapeQuits::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
        type != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape) {
        return QObject::eventFilter(watched, event);
    }
    // An open drop-down list closes already when asked whether it wants the
    // key, before the press itself comes and goes up to the panel: that
    // press, of the same moment, is the popup's too, until the key is let go.
    if (type == QEvent::KeyRelease) {
        popupEscAt_.reset();
        return QObject::eventFilter(watched, event);
    }
    if (QApplication::activePopupWidget() != nullptr) {
        popupEscAt_ = key->timestamp();
        return QObject::eventFilter(watched, event);
    }
    if (popupEscAt_ && *popupEscAt_ != key->timestamp()) {
        popupEscAt_.reset(); // its release went elsewhere
    }
    if (popupEscAt_ || type == QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    // A key held down repeats until the program is gone: one save is enough.
    if (!key->isAutoRepeat()) {
        Form_KeyDown(m_, kKeyEscape, 0);
    }
    return true;
}
