#pragma once

#include <QRgb>
#include <QString>

#include <optional>

struct MascotState;
struct SetteiModel;

// The settings panel's answer to the feed address typed into it. Nothing is
// reported in dialogs, so an address the panel refuses is shown where it
// was typed: the address box and its label turn red, and the label says
// what is wanted, until the box is edited or filled from the list.

inline constexpr QRgb kRefusedAddressGround = qRgb(255, 200, 200);
inline const QString kAddressWanted = QStringLiteral("RSSアドレス：使えません");
inline const QString kAddressMissing = QStringLiteral("RSSアドレス：入力してください");
inline const QString kAddressTaken = QStringLiteral("RSSアドレス：登録済みです");

// Returns the address in the box in the form it is registered and fetched
// (see feedAddress), and shows that form in the box. Returns nothing, and
// shows the refusal, when the box holds no address, or one that a feed of
// `st` other than the one in `ownSlot` is already fetched from.
[[nodiscard]] std::optional<QString> takeFeedAddress(SetteiModel& s, const MascotState& st,
                                                     std::optional<int> ownSlot);

// Takes back the refusal shown by takeFeedAddress.
void clearAddressRefusal(SetteiModel& s);
