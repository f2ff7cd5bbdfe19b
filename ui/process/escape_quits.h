#pragma once

#include <QObject>

#include <optional>

struct Mascot;

// Esc saves and quits from whichever window of the program has the keyboard:
// the character, the balloon, a panel, a box or list inside one. Installed on
// the application, so no window can swallow the key first. An open popup (a
// drop-down list, a menu) is the exception: Esc closes it, as in every
// program, and leaves the panel under it as the user left it.
class EscapeQuits : public QObject {
public:
    explicit EscapeQuits(Mascot& m) : m_(m) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Mascot& m_;
    std::optional<quint64> popupEscAt_; // when an open popup took the last Esc
};
