#include "ui/widgets/placement_watch.h"

#include <gtest/gtest.h>

namespace {

using Verdict = PlacementWatch::Verdict;

// A character walking right one pixel every half second from x = 100.
QPoint step(int i) {
    return {100 + i, 300};
}

TEST(PlacementWatchTest, AWindowManagerThatFollowsLateIsNeverTakenForOneThatPlacesItself) {
    PlacementWatch watch;
    int looks = 0;
    std::optional<qint64> timer; // armed as the character's window arms it
    for (int i = 0; i < 40; ++i) {
        const qint64 ms = i * 500;
        if (timer && *timer <= ms) {
            // Busy: it has handled the moves of two seconds ago only.
            EXPECT_NE(watch.looked(step(std::max(0, i - 5)), ms), Verdict::PlacedByDesktop) << i;
            ++looks;
            timer = watch.nextLook();
        }
        watch.asked(step(i), ms);
        if (!timer) {
            timer = watch.nextLook();
        }
    }
    EXPECT_EQ(watch.verdict(), Verdict::Honoured);
    // Once every look agreed, it stops looking.
    EXPECT_EQ(looks, PlacementWatch::kLooks);
    EXPECT_FALSE(watch.nextLook());
}

TEST(PlacementWatchTest, OnlySeveralLooksOverSecondsFindTheDesktopPlacingTheWindow) {
    PlacementWatch watch;
    const QPoint kept(600, 355); // where the desktop keeps it, never asked for
    watch.asked(step(0), 0);
    // A window not yet placed looks misplaced too: one look proves nothing.
    EXPECT_EQ(watch.looked(QPoint(0, 0), 1000), Verdict::Unknown);
    watch.asked(step(1), 1200);
    EXPECT_EQ(watch.looked(kept, 1300), Verdict::Unknown);
    // Three misses in under two seconds are not enough either.
    EXPECT_EQ(watch.looked(kept, 1900), Verdict::Unknown);
    watch.asked(step(2), 2500);
    EXPECT_EQ(watch.looked(kept, 3100), Verdict::PlacedByDesktop);
    // It looks again now and then: desktops change their minds.
    ASSERT_TRUE(watch.nextLook());
    EXPECT_GE(*watch.nextLook(), 3100 + PlacementWatch::kRecheckMs);
}

TEST(PlacementWatchTest, ADesktopFoundToLeaveTheWindowWhereItIsPutAgainIsBelieved) {
    PlacementWatch watch;
    const QPoint kept(600, 355);
    watch.asked(step(0), 0);
    for (qint64 ms : {1000, 2000, 3000}) {
        watch.looked(kept, ms);
    }
    ASSERT_EQ(watch.verdict(), Verdict::PlacedByDesktop);
    watch.asked(step(1), 10000);
    EXPECT_EQ(watch.looked(step(1), 13000), Verdict::PlacedByDesktop);
    EXPECT_EQ(watch.looked(step(1), 23000), Verdict::PlacedByDesktop);
    EXPECT_EQ(watch.looked(step(1), 33000), Verdict::Honoured);
}

TEST(PlacementWatchTest, ALookWaitsForTheLastMoveToSettle) {
    PlacementWatch watch;
    EXPECT_FALSE(watch.nextLook()); // nothing asked, nothing to look at
    watch.asked(step(0), 5000);
    ASSERT_TRUE(watch.nextLook());
    EXPECT_EQ(*watch.nextLook(), 5000 + PlacementWatch::kSettleMs);
    // The same place asked again is no new move.
    watch.asked(step(0), 5800);
    EXPECT_EQ(*watch.nextLook(), 5000 + PlacementWatch::kSettleMs);
}

} // namespace
