#pragma once

#include <QPoint>

#include <deque>
#include <optional>

// Tells a desktop that places the character's window itself, whatever the
// program asks, from one that is merely slow to follow, by looking at where
// the window really is now and then. One look proves nothing: a busy window
// manager may not have handled the last moves yet, or the window may not be
// placed yet at all. The desktop is taken to place the window itself only
// when several looks over a few seconds, with moves asked in between or
// long after the last one, find it somewhere the program never put it
// lately; and that is taken back when later looks find it where it was put.
// Where every look agrees with the program, looking stops.
class PlacementWatch {
public:
    enum class Verdict {
        Unknown,
        Honoured,        // the window stands where the program puts it
        PlacedByDesktop, // the desktop places it itself
    };

    // The window was asked to stand at `at` (desktop pixels) at `ms`.
    void asked(QPoint at, qint64 ms);
    // A look found the window at `really` at `ms`; returns the verdict.
    Verdict looked(QPoint really, qint64 ms);
    [[nodiscard]] Verdict verdict() const { return verdict_; }
    // When to look next (on the clock of `ms`), or nothing when no more
    // looks are needed.
    [[nodiscard]] std::optional<qint64> nextLook() const;

    // A place asked this long ago or less may still be on its way.
    static constexpr qint64 kSlowMs = 3000;
    // A look comes this long after the last move at the earliest.
    static constexpr qint64 kSettleMs = 1000;
    // Looks that must agree before the verdict, and the time they span.
    static constexpr int kLooks = 3;
    static constexpr qint64 kSpanMs = 2000;
    // While the desktop places the window, how often to look again.
    static constexpr qint64 kRecheckMs = 10000;

private:
    struct Ask {
        QPoint at;
        qint64 ms;
    };
    std::deque<Ask> asked_;
    std::optional<qint64> lastLook_;
    std::optional<qint64> firstMiss_;
    int misses_ = 0;
    int agreements_ = 0;
    Verdict verdict_ = Verdict::Unknown;
};
