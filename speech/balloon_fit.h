#pragma once

#include <QString>

struct Mascot;

// A balloon grows taller than it was asked to be where its text would not
// all show above its choices, up to half the character's monitor. The core
// cannot lay text out: the platform measures it as the balloon shows it.

// Returns the tallest a balloon grows (twips): half the character's monitor.
[[nodiscard]] int tallestBalloon(const Mascot& m);

// Returns the height (twips) of a balloon `width` twips wide and asked to be
// `height` tall in which all of `text` shows above `choices` choices:
// `height` where that is enough or the text cannot be measured, else as
// tall as the text needs, up to the larger of `height` and tallestBalloon().
[[nodiscard]] int balloonHeightFor(const Mascot& m, const QString& text, int width, int height,
                                   int choices);

// Returns whether all of `text` shows in a balloon `width` twips wide, asked
// to be `height` tall, with `choices` choices, once grown as far as it may;
// true where text cannot be measured.
[[nodiscard]] bool fitsInBalloon(const Mascot& m, const QString& text, int width, int height,
                                 int choices);
