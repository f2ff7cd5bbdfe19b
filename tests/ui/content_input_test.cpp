#include "ui/desktop/content_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A child that notes the mouse events it gets.
class Recorder : public QWidget {
public:
    Recorder(QWidget* parent, QRect geometry, bool tracking) : QWidget(parent) {
        setGeometry(geometry);
        setMouseTracking(tracking);
    }
    struct Seen {
        QEvent::Type type;
        QPointF local;
        QPointF global;
    };
    std::vector<Seen> seen;

protected:
    bool event(QEvent* e) override {
        if (auto* m = dynamic_cast<QMouseEvent*>(e)) {
            seen.push_back({m->type(), m->position(), m->globalPosition()});
            return true;
        }
        return QWidget::event(e);
    }
};

PointerEvent at(PointerEvent::Kind kind, QPointF local, Qt::MouseButton button,
                Qt::MouseButtons held, bool repeat = false) {
    PointerEvent e;
    e.kind = kind;
    e.local = local;
    e.at = local + QPointF(1000, 500); // the window stands at (1000, 500)
    e.button = button;
    e.buttons = held;
    e.repeat = repeat;
    return e;
}

TEST(ContentInputTest, ThePointerReachesChildrenAsQtWouldDeliverIt) {
    QWidget content;
    content.resize(200, 100);
    auto* choice = new Recorder(&content, QRect(0, 0, 100, 50), true);
    auto* other = new Recorder(&content, QRect(100, 0, 100, 50), false);
    content.setAttribute(Qt::WA_DontShowOnScreen);
    content.show();
    ContentInput input(content);
    using K = PointerEvent::Kind;

    // Hovering: only a widget that tracks the mouse hears moves.
    input.pointer(at(K::Move, {10, 10}, Qt::NoButton, Qt::NoButton));
    input.pointer(at(K::Move, {150, 10}, Qt::NoButton, Qt::NoButton));
    ASSERT_EQ(choice->seen.size(), 1U);
    EXPECT_EQ(choice->seen[0].type, QEvent::MouseMove);
    EXPECT_EQ(choice->seen[0].global, QPointF(1010, 510));
    EXPECT_TRUE(other->seen.empty());

    // A press holds the pointer for its widget until the release, wherever
    // the pointer goes meanwhile.
    input.pointer(at(K::Press, {20, 20}, Qt::LeftButton, Qt::LeftButton));
    input.pointer(at(K::Move, {150, 30}, Qt::NoButton, Qt::LeftButton));
    input.pointer(at(K::Release, {150, 30}, Qt::LeftButton, Qt::NoButton));
    ASSERT_EQ(choice->seen.size(), 4U);
    EXPECT_EQ(choice->seen[1].type, QEvent::MouseButtonPress);
    EXPECT_EQ(choice->seen[2].type, QEvent::MouseMove);
    EXPECT_EQ(choice->seen[2].local, QPointF(150, 30)); // in its own coordinates
    EXPECT_EQ(choice->seen[3].type, QEvent::MouseButtonRelease);
    EXPECT_TRUE(other->seen.empty());

    // The second press of a double-click is one, as the balloon's press
    // guard expects.
    input.pointer(at(K::Press, {120, 10}, Qt::LeftButton, Qt::LeftButton, true));
    ASSERT_EQ(other->seen.size(), 1U);
    EXPECT_EQ(other->seen[0].type, QEvent::MouseButtonDblClick);
    EXPECT_EQ(other->seen[0].local, QPointF(20, 10));
}

// Counts the Esc presses the application sees, as the program's Esc filter
// does.
class EscCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            ++count;
        }
        return false;
    }
};

TEST(ContentInputTest, KeysPassTheApplicationsFilters) {
    QWidget content;
    ContentInput input(content);
    EscCounter counter;
    qApp->installEventFilter(&counter);
    input.key(Qt::Key_Escape, false);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.count, 1);
}

} // namespace
