/*
 * Keeps the recently asked places, judges each look against them, and counts agreements and misses
 * in a row to set or withdraw the verdict.
 */
#include "ui/widgets/placement_watch.h"

#include <algorithm>

void PlacementWatch::asked(QPoint at, qint64 ms) {
    if (!asked_.empty() && asked_.back().at == at) {
        return;
    }
    asked_.push_back({at, ms});
    // What was asked long ago can no longer be on its way; the last place
    // asked always can be where the window stands.
    while (asked_.size() > 1 && asked_.front().ms < ms - kSlowMs) {
        asked_.pop_front();
    }
}

PlacementWatch::Verdict PlacementWatch::looked(QPoint really, qint64 ms) {
    lastLook_ = ms;
    if (asked_.empty()) {
        return verdict_;
    }
    const bool honoured =
        asked_.back().at == really || std::any_of(asked_.begin(), asked_.end(), [&](const Ask& a) {
            return a.at == really && a.ms >= ms - kSlowMs;
        });
    if (honoured) {
        misses_ = 0;
        firstMiss_.reset();
        ++agreements_;
        // From Unknown a single agreement decides, but overturning PlacedByDesktop takes kLooks
        // agreements in a row.
        if (agreements_ >= kLooks || verdict_ == Verdict::Unknown) {
            verdict_ = Verdict::Honoured;
        }
        return verdict_;
    }
    agreements_ = 0;
    ++misses_;
    if (!firstMiss_) {
        firstMiss_ = ms;
    }
    // For example, misses at 1000, 2000 and 3000 ms are three looks spanning 2000 ms, which is
    // enough to decide.
    if (misses_ >= kLooks && ms - *firstMiss_ >= kSpanMs) {
        verdict_ = Verdict::PlacedByDesktop;
    }
    return verdict_;
}

std::optional<qint64> PlacementWatch::nextLook() const {
    if (asked_.empty()) {
        return std::nullopt;
    }
    if (verdict_ == Verdict::Honoured && agreements_ >= kLooks) {
        return std::nullopt;
    }
    const qint64 after = verdict_ == Verdict::PlacedByDesktop ? kRecheckMs : kSettleMs;
    const qint64 settled = asked_.back().ms + kSettleMs;
    // For example, with the last ask at 5000, the last look at 5500 and the verdict Unknown:
    // max(6000, 6500) = 6500.
    return lastLook_ ? std::max(settled, *lastLook_ + after) : settled;
}
