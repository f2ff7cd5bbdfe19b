/*
 * Shows the content widget through Qt and sends it only what changed. The last position, shape key
 * and picture cache key are kept as optionals, so the first present after construction,
 * placeAgain() or forgetSent() sends all three. Subclasses hook in through moveContent() and
 * shapeChanged().
 */
#include "ui/desktop/qt_window.h"

#include <QWidget>

QtWindow::QtWindow(QWidget& content, bool raiseOnShow)
    : content_(content), raiseOnShow_(raiseOnShow) {}

void QtWindow::present(const DesktopFrame& frame, QPoint at) {
    if (!frame.picture.isNull() && content_.size() != frame.picture.size()) {
        content_.resize(frame.picture.size());
    }
    if (shapeKey_ != frame.shapeKey) {
        shapeKey_ = frame.shapeKey;
        content_.setMask(frame.input);
        shapeChanged();
    }
    // A null picture, which callers may pass since needsPicture() is false, leaves the size and
    // painting alone; update() makes the widget paint itself.
    if (!frame.picture.isNull() && pictureKey_ != frame.picture.cacheKey()) {
        pictureKey_ = frame.picture.cacheKey();
        content_.update();
    }
    move(at);
    if (!content_.isVisible()) {
        content_.show();
        if (raiseOnShow_) {
            content_.raise();
        }
        // The native window exists from its first show on.
        shapeChanged();
    }
}

void QtWindow::move(QPoint at) {
    if (placed_ != at) {
        placed_ = at;
        moveContent(at);
    }
}

void QtWindow::moveContent(QPoint at) {
    content_.move(at);
}

void QtWindow::hide() {
    content_.hide();
}

bool QtWindow::isShown() const {
    return content_.isVisible();
}

std::optional<QPoint> QtWindow::truePosition() {
    return content_.pos();
}

void QtWindow::forgetSent() {
    placed_.reset();
    shapeKey_.reset();
    pictureKey_.reset();
}
