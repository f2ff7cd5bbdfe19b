#include "ui/widgets/label_button.h"

#include "ui/widgets/press_timing.h"
#include "ui/widgets/shell_units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

LabelButton::LabelButton(QWidget* parent, std::function<void(Qt::MouseButton)> onPress,
                         std::function<void()> onMove)
    : QLabel(parent), onPress_(std::move(onPress)), onMove_(std::move(onMove)) {
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // Taken by a click as well as by Tab: where the desktop has Tab pass
    // over controls a click cannot focus, it would never reach it otherwise.
    setFocusPolicy(Qt::StrongFocus);
}

void LabelButton::showEvent(QShowEvent* e) {
    // Also sent each time the panel opens again.
    guard_.offered(pressClockMs());
    QLabel::showEvent(e);
}

void LabelButton::mousePressEvent(QMouseEvent* e) {
    press(e, PressKind::Single);
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent* e) {
    press(e, everyPress_ ? PressKind::Single : PressKind::Repeat);
}

void LabelButton::press(QMouseEvent* e, PressKind kind) {
    e->accept();
    if (guard_.accepts(kind, pressClockMs(), doubleClickMs())) {
        onPress_(e->button());
    }
}

void LabelButton::mouseMoveEvent(QMouseEvent*) {
    onMove_();
}

void LabelButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        // A key is pressed on purpose, never by a click meant for something
        // else; held down it presses once, a stepper's steps on.
        if (!e->isAutoRepeat() || everyPress_) {
            onPress_(Qt::LeftButton);
        }
        return;
    default:
        QLabel::keyPressEvent(e);
    }
}

void LabelButton::paintEvent(QPaintEvent*) {
    // Drawn as a plain label draws its caption: a label that can take the
    // keyboard would lay its text out anew, and paint twice, at every show.
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), text(), foregroundRole());
    p.end();
    if (hasFocus()) {
        drawFocusFrame(*this);
    }
}
