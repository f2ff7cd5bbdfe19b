/*
 * Mirrors the core's balloon model in a window of its own. sync takes the model's rectangle,
 * shifted beside the character's true place once a follower callback is set. It rebuilds the
 * outlines only for a new size, updates the text and choices, and hands the desktop window a
 * picture, the outline and a size key. picture() draws its kept image again only after a change.
 * Choice hovers and presses go to the handlers, and presses must first pass a PressGuard.
 */
#include "ui/widgets/balloon_window.h"

#include "core/mascot.h"
#include "settings/choice_menu.h"
#include "ui/desktop/desktop_backend.h"
#include "ui/desktop/qt_window.h"
#include "ui/desktop/window_role.h"
#include "ui/widgets/balloon_labels.h"
#include "ui/widgets/press_timing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCornerRadius = 7; // pixels

// A rounded rectangle built from whole-pixel rows, so that the window's
// shape and the painted balloon are exactly the same pixels.
QRegion roundedRows(QRect r, int radius) {
    // The radius is capped at half of each side, so the rows never cross: a 10 by 6 rectangle gets
    // radius 3.
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    QRegion region(r.adjusted(0, radius, 0, -radius));
    for (int row = 0; row < radius; ++row) {
        // Each inset is measured at the row's centre. With radius 7, row 0 has dy 6.5 and inset
        // round(7 - 2.60) = 4, and row 6 has dy 0.5 and inset 0.
        const double dy = radius - row - 0.5;
        const int inset =
            static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
        const int width = r.width() - 2 * inset;
        region += QRect(r.left() + inset, r.top() + row, width, 1);
        region += QRect(r.left() + inset, r.bottom() - row, width, 1);
    }
    return region;
}

} // namespace

QRect BalloonWindow::besideTrueCharacter(QRect balloon, const TrueCharacter& character,
                                         QRect screen) {
    balloon.translate(character.displacement);
    const QRect& figure = character.rect;
    // Moved with the character, the balloon keeps its gap to it; where that
    // leaves the screen, it goes to the character's other side.
    if (balloon.left() < screen.left()) {
        // The gap is measured after the shift, so the balloon lands the same distance past the
        // figure's right edge.
        const int gap = figure.left() - balloon.right();
        balloon.moveLeft(figure.right() + gap);
    } else if (balloon.right() > screen.right()) {
        const int gap = balloon.left() - figure.right();
        balloon.moveRight(figure.left() - gap);
    }
    return balloon;
}

BalloonWindow::ChoiceHandlers BalloonWindow::coreHandlers() {
    return {&Sentaku_MouseMove, &Sentaku_MouseDown};
}

BalloonWindow::BalloonWindow(Mascot& m, QWidget* parent)
    : BalloonWindow(m, coreHandlers(), parent) {}

BalloonWindow::BalloonWindow(Mascot& m, ChoiceHandlers handlers, QWidget* parent)
    : QWidget(parent), m_(m), window_(std::make_unique<QtWindow>(*this, true)),
      handlers_(std::move(handlers)), text_(new BalloonText(this)) {
    setObjectName(QStringLiteral("HanasuBox"));
    setUpWindow(*this, WindowRole::Balloon);
    setWindowTitle(QStringLiteral("sanpo balloon"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kChoiceLabels; ++i) {
        auto* choice = new ChoiceLabel(i, this);
        connect(choice, &ChoiceLabel::hovered, this, &BalloonWindow::choiceMoved);
        connect(choice, &ChoiceLabel::pressed, this, &BalloonWindow::choicePressed);
        choices_[static_cast<std::size_t>(i)] = choice;
    }
}

BalloonWindow::~BalloonWindow() = default;

void BalloonWindow::showOn(DesktopBackend& backend) {
    // The backend's window replaces the Qt one, and clearing placed_ makes the next sync resize
    // the widget and rebuild the outlines for it.
    window_ = backend.window(*this, WindowRole::Balloon, input_);
    placed_.reset();
}

void BalloonWindow::placeAgain() {
    placed_.reset();
    window_->placeAgain();
}

QRegion BalloonWindow::outline(QSize size) {
    return roundedRows(QRect(QPoint(0, 0), size), kCornerRadius);
}

void BalloonWindow::sync() {
    const HanasuBoxModel& box = m_.HanasuBox;
    if (!box.visible) {
        if (window_->isShown()) {
            window_->hide();
        }
        return;
    }
    QRect wanted = toPixels(box.geometry);
    if (trueCharacter_) {
        wanted = besideTrueCharacter(wanted, trueCharacter_(), screen()->geometry());
    }
    // The outlines are rebuilt and the widget repainted only for a new size; a move alone just
    // passes the new top-left on.
    if (!placed_ || placed_->size() != wanted.size()) {
        resize(wanted.size());
        outer_ = outline(wanted.size());
        // This region is one pixel in, with a radius one less, so outer minus inner is the
        // one-pixel rim that paintEvent draws.
        inner_ = roundedRows(QRect(QPoint(1, 1), wanted.size() - QSize(2, 2)), kCornerRadius - 1);
        update();
        changed_ = true;
    }
    placed_ = wanted;
    // A changed offers count tells the press guard when the choices were offered, and the guard
    // judges later presses against that time.
    if (offersSeen_ != box.offers) {
        offersSeen_ = box.offers;
        guard_.offered(pressClockMs());
    }
    // apply sits left of the || so it still runs when changed_ is already true.
    changed_ = text_->apply(box.HanasuNaiyo) || changed_;
    const QRect textRect = toPixels(box.HanasuNaiyo.geometry);
    // The text shows down to the top of the highest visible choice: a text top of 10 with height
    // 80 and a choice at 60 gives 50.
    int shown = textRect.height();
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        changed_ = choices_[i]->apply(box.Sentaku[i]) || changed_;
        if (box.Sentaku[i].visible) {
            shown = std::min(shown, toPixels(box.Sentaku[i].geometry).top() - textRect.top());
        }
    }
    changed_ = text_->setShownHeight(shown) || changed_;
    // One outline per size.
    const quint64 shapeKey = (quint64(quint32(wanted.width())) << 32) | quint32(wanted.height());
    window_->present({window_->needsPicture() ? picture() : QImage(), outer_, shapeKey},
                     wanted.topLeft());
}

QImage BalloonWindow::picture() {
    // In the pixels of the most detailed screen, so the text stays sharp.
    const qreal scale = qApp->devicePixelRatio();
    // At scale 2, a 200 by 90 widget needs a 400 by 180 image; a mismatch in either the scale or
    // the size draws it again.
    if (changed_ || picture_.devicePixelRatio() != scale || picture_.size() != size() * scale) {
        changed_ = false;
        picture_ = QImage(size() * scale, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(scale);
        picture_.fill(Qt::transparent);
        // Without the window's background: the corners stay see-through.
        render(&picture_, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return picture_;
}

void BalloonWindow::hideEvent(QHideEvent*) {
    // Put away from outside (the tray, a fullscreen window).
    if (window_->isShown()) {
        window_->hide();
    }
}

void BalloonWindow::followDisplacedCharacter(std::function<TrueCharacter()> character) {
    const bool already = static_cast<bool>(trueCharacter_);
    trueCharacter_ = std::move(character);
    // Only the first callback, set after none, recreates the native window and places it past the
    // desktop; replacing or clearing a callback just places the balloon again.
    if (already || !trueCharacter_) {
        placed_.reset();
        sync();
        return;
    }
    // The desktop would place the balloon itself too, over the character. A
    // new native window: the manager may keep the old one in its frame.
    window_->hide();
    destroy();
    window_->placePastDesktop();
    placed_.reset();
    sync();
}

void BalloonWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole outline is filled in the text colour first, then the inner region in the window
    // colour over it.
    p.setClipRegion(outer_);
    p.fillRect(rect(), palette().color(QPalette::WindowText));
    p.setClipRegion(inner_);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

void BalloonWindow::choiceMoved(int index) {
    if (handlers_.moved) {
        handlers_.moved(m_, index);
    }
    sync();
}

void BalloonWindow::choicePressed(int index, PressKind kind) {
    if (!guard_.accepts(kind, pressClockMs(), doubleClickMs())) {
        return;
    }
    if (handlers_.pressed) {
        handlers_.pressed(m_, index);
    }
    sync();
    emit choiceMade();
}
