#include "ui/widgets/form1.h"

#include "core/dragging.h"
#include "core/hiding.h"
#include "core/mascot.h"
#include "core/pace.h"
#include "core/startup.h"
#include "ui/desktop/desktop_backend.h"
#include "ui/desktop/qt_window.h"
#include "ui/desktop/window_role.h"
#include "ui/widgets/shell_units.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdio>

namespace {

// The core works in screen twips: a drag keeps its meaning while the window
// moves under the pointer.
QPoint twips(const QMouseEvent* e) {
    const QPoint p = e->globalPosition().toPoint();
    return {p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel};
}
} // namespace

Form1::Form1(Mascot& m, QWidget* parent)
    : QWidget(parent), m_(m), window_(std::make_unique<QtWindow>(*this, false)) {
    setUpWindow(*this, WindowRole::Character);
    setWindowTitle(QStringLiteral("sanpo"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    Form_Load(m_);
    // Until the first frame is drawn the window has nothing to show.
    resize(1, 1);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Form1::wake);
    lookTimer_.setSingleShot(true);
    connect(&lookTimer_, &QTimer::timeout, this, &Form1::checkPlacement);
    clock_.start();
    timer_.start(0);
}

Form1::~Form1() = default;

void Form1::showOn(DesktopBackend& backend) {
    window_ = backend.window(*this, WindowRole::Character, input_);
    placedAt_.reset();
}

void Form1::placeAgain() {
    placedAt_.reset();
    window_->placeAgain();
}

const QRegion& Form1::inputShape() {
    const Sprite& sprite = m_.sprite;
    auto it = shapes_.constFind(sprite.shapeVersion);
    if (it == shapes_.cend()) {
        // A walk cycles through a few outlines; other pictures bring others.
        constexpr qsizetype kKeptShapes = 32;
        if (shapes_.size() >= kKeptShapes) {
            shapes_.clear();
        }
        it = shapes_.insert(sprite.shapeVersion,
                            QRegion(QBitmap::fromImage(sprite.image.createAlphaMask())));
    }
    return *it;
}

void Form1::wake() {
    lateness_.woke(clock_.elapsed());
    pacer_.runDue(m_, clock_.elapsed());
    sync();
    armTimer(pacer_.msUntilWake(m_, clock_.elapsed()));
}

void Form1::wakeOnNextTick() {
    armTimer(pacer_.msUntilNextTick(clock_.elapsed()));
}

void Form1::armTimer(qint64 ms) {
    lateness_.planned(clock_.elapsed() + ms);
    timer_.start(static_cast<int>(ms));
}

void Form1::sync() {
    if (::isHidden(m_) != hidden_) {
        hidden_ = !hidden_;
        if (hidden_) {
            window_->hide();
        } else {
            pacer_.resume(clock_.elapsed());
        }
        emit hiddenChanged(hidden_);
    }
    if (hidden_) {
        // What put them away goes out now: nothing else is sent while they
        // stay away.
        window_->flush();
        return; // the windows that follow stay as they were put away
    }
    const Sprite& sprite = m_.sprite;
    if (sprite.image.isNull()) {
        emit synced();
        window_->flush();
        return;
    }
    const QPoint at(sprite.x, sprite.y);
    if (placedAt_ != at) {
        placedAt_ = at;
        placement_.asked(at, clock_.elapsed());
        scheduleLook();
    }
    window_->present({sprite.image, inputShape(), sprite.shapeVersion}, at);
    emit synced();
    window_->flush();
}

void Form1::scheduleLook() {
    if (lookTimer_.isActive()) {
        return;
    }
    if (const std::optional<qint64> next = placement_.nextLook()) {
        lookTimer_.start(static_cast<int>(std::max<qint64>(0, *next - clock_.elapsed())));
    }
}

void Form1::checkPlacement() {
    const std::optional<QPoint> at = window_->isShown() ? window_->truePosition() : std::nullopt;
    if (!at) {
        return; // looked at again after the next move
    }
    const bool before = placement_.verdict() == PlacementWatch::Verdict::PlacedByDesktop;
    const bool now =
        placement_.looked(*at, clock_.elapsed()) == PlacementWatch::Verdict::PlacedByDesktop;
    if (now != before) {
        if (now) {
            std::fprintf(stderr,
                         "sanpo: the desktop keeps the character's window at %d,%d, not at %d,%d "
                         "where it was put: it places X11 windows itself, so the character "
                         "cannot walk or be carried here; its balloon stays beside it.\n",
                         at->x(), at->y(), placedAt_->x(), placedAt_->y());
        } else {
            std::fputs("sanpo: the desktop now leaves the character's window where it is put.\n",
                       stderr);
        }
        emit placementChanged(now);
    }
    scheduleLook();
}

QPoint Form1::displacement() {
    if (placement_.verdict() != PlacementWatch::Verdict::PlacedByDesktop || !placedAt_) {
        return {};
    }
    const std::optional<QPoint> at = window_->truePosition();
    return at ? *at - *placedAt_ : QPoint();
}

QRect Form1::trueGeometry() {
    return {window_->truePosition().value_or(placedAt_.value_or(QPoint())), m_.sprite.image.size()};
}

QPaintEngine* Form1::paintEngine() const {
    // Where the desktop window shows the frames, Qt paints nothing here.
    return window_->needsPicture() ? nullptr : QWidget::paintEngine();
}

void Form1::hideEvent(QHideEvent*) {
    // Put away from outside (the tray, a fullscreen window).
    if (window_->isShown()) {
        window_->hide();
    }
}

void Form1::paintEvent(QPaintEvent*) {
    if (window_->needsPicture()) {
        return; // the desktop window shows the frame itself
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_.sprite.image);
}

void Form1::mousePressEvent(QMouseEvent* event) {
    const QPoint t = twips(event);
    Form_MouseDown(m_, mouseButtonCode(event->button()), shiftCode(event->modifiers()), t.x(),
                   t.y());
    sync();
    wakeOnNextTick();
}

void Form1::mouseDoubleClickEvent(QMouseEvent* event) {
    // A right double-click is one command: its second press would close the
    // menu the first one opened. The left button just picks it up again.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    const QPoint t = twips(event);
    Form_MouseMove(m_, mouseButtonCode(event->button()), shiftCode(event->modifiers()), t.x(),
                   t.y());
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint t = twips(event);
    Form_MouseUp(m_, mouseButtonCode(event->button()), shiftCode(event->modifiers()), t.x(), t.y());
    sync();
    wakeOnNextTick();
}
