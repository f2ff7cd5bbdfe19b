/*
 * Checks the feed address typed into the settings panel: feedAddress gives the form that is stored
 * and fetched, and other feeds' stored addresses are compared in that same form. A refusal stays
 * on the address box and its label until clearAddressRefusal restores them.
 */
#include "settings/settei_address.h"

#include "core/mascot_state.h"
#include "feeds/feed_address.h"
#include "settings/settei_model.h"

namespace {

void showRefusal(SetteiModel& s, const QString& caption) {
    LabelModel& label = s.SetteiMoji[SetteiLabel::FeedUrl];
    label.caption = caption;
    label.background = QColor(kRefusedAddressGround);
    s.Text2.background = QColor(kRefusedAddressGround);
}

// Whether a feed other than `ownSlot` is fetched from `address`, however
// its address was written when it was registered.
bool registeredElsewhere(const MascotState& st, const QString& address,
                         std::optional<int> ownSlot) {
    for (int i = 1; i <= kFeedSlots; ++i) {
        // With no ownSlot, as for 追加, the inequality holds for every slot, so each registered feed
        // is compared.
        if (i != ownSlot && !st.feedName[i].isEmpty() && feedAddress(st.feedUrl[i]) == address) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> takeFeedAddress(SetteiModel& s, const MascotState& st,
                                       std::optional<int> ownSlot) {
    std::optional<QString> address = feedAddress(s.Text2.text);
    if (!address) {
        // A blank box, or one holding only spaces, asks for an address; any other text that
        // feedAddress rejects is called unusable.
        showRefusal(s, s.Text2.text.trimmed().isEmpty() ? kAddressMissing : kAddressWanted);
        return std::nullopt;
    }
    if (registeredElsewhere(st, *address, ownSlot)) {
        showRefusal(s, kAddressTaken);
        return std::nullopt;
    }
    s.Text2.text = *address;
    clearAddressRefusal(s);
    return address;
}

void clearAddressRefusal(SetteiModel& s) {
    LabelModel& label = s.SetteiMoji[SetteiLabel::FeedUrl];
    label.caption = QStringLiteral("RSSアドレス");
    label.background = QColor();
    s.Text2.background = QColor();
}
