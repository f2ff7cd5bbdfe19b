#pragma once

#include "ui/desktop/desktop_input.h"

#include <QPointer>

class QWidget;

// Hands the pointer and keys a backend reports for a window it draws itself
// to that window's content widget, which is not on screen itself, as Qt
// delivers them to widgets that are: to the child under the pointer, a
// button held keeping every move and the release for the widget it was
// pressed on; moves without a button only to widgets that track the mouse;
// the second press of a double-click as a double-click.
class ContentInput : public DesktopInput {
public:
    explicit ContentInput(QWidget& content) : content_(content) {}

    void pointer(const PointerEvent& event) override;
    void key(int qtKey, bool autoRepeat) override;

private:
    [[nodiscard]] QWidget* widgetAt(QPointF local) const;

    QWidget& content_;
    QPointer<QWidget> pressed_; // holds the pointer until the last button is released
};
