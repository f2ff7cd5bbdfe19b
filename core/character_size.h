#pragma once

#include <QString>

#include <array>
#include <vector>

struct Mascot;
struct MascotState;

// How large the character is drawn: `displayScale`, in percent of its
// pictures. Only the character grows; the balloon and the panels keep the
// desktop's size.

inline constexpr int kMinDisplayScale = 50;
inline constexpr int kMaxDisplayScale = 300;
inline constexpr int kPlainDisplayScale = 100;

// The sizes the user chooses from, smallest first.
inline constexpr std::array<int, 8> kDisplayScaleSteps{50, 75, 100, 125, 150, 200, 250, 300};

// Returns the sizes to choose from while the character is `current` large:
// the steps, and `current` in its place among them when it is none of them
// (a size edited in by hand stays on offer).
[[nodiscard]] std::vector<int> displayScaleChoices(int current);

// Returns how size `percent` is offered: "１２５％".
[[nodiscard]] QString displayScaleCaption(int percent);

// Returns the size the character is drawn at: displayScale, kept within
// kMinDisplayScale..kMaxDisplayScale whatever the state holds.
[[nodiscard]] int displayPercent(const MascotState& st);

// Returns `pixels` of the pictures at the character's size (not rounded).
[[nodiscard]] double scaledPixels(const MascotState& st, double pixels);

// Makes the character `percent` large (brought within the range) at once:
// it keeps standing where its feet were, wholly on the monitor it stood on,
// and its balloon and open panel move beside it.
void setDisplayScale(Mascot& m, int percent);
