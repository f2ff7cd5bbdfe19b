#pragma once

#include "ui/desktop/desktop_window.h"

#include <optional>

class QWidget;

// The content widget shown by Qt itself as a top-level window, shaped to the
// frame's input region and painting itself: where no backend draws the
// mascot (the widget tests, a desktop offering neither X11 nor layer shell),
// and the base of backends that leave the painting to Qt.
class QtWindow : public DesktopWindow {
public:
    // `raiseOnShow`: the window comes above the others each time it shows.
    QtWindow(QWidget& content, bool raiseOnShow);

    void present(const DesktopFrame& frame, QPoint at) override;
    void move(QPoint at) override;
    void hide() override;
    [[nodiscard]] bool isShown() const override;
    [[nodiscard]] bool needsPicture() const override { return false; }
    [[nodiscard]] std::optional<QPoint> truePosition() override;
    void placeAgain() override { placed_.reset(); }
    void flush() override {}

protected:
    // How the window gets to `at` and what follows a change of its shape;
    // backends put their own ways in.
    virtual void moveContent(QPoint at);
    virtual void shapeChanged() {}
    // Forgets what was sent, so the next present sends everything again.
    void forgetSent();

    [[nodiscard]] QWidget& content() const { return content_; }

private:
    QWidget& content_;
    bool raiseOnShow_;
    std::optional<QPoint> placed_;
    std::optional<quint64> shapeKey_;
    std::optional<qint64> pictureKey_;
};
