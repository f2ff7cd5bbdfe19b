#pragma once

#include <QImage>
#include <QSize>

// Resizing the character's pixel art without blur and without losing its
// one-pixel lines (the mouth, closed eyes, outlines).

// Returns `size` at `percent` (> 0), each side rounded up: every pixel of
// the picture has a place.
[[nodiscard]] QSize scaledSize(QSize size, int percent);

// Returns `picture` (ARGB32_Premultiplied, every pixel wholly opaque or
// wholly see-through) drawn `percent` large:
// - larger, each pixel becomes the block of target pixels whose centres
//   fall on it (nearest neighbour): at 200 % and 300 % every pixel is
//   exactly repeated;
// - smaller, each target pixel shows the darkest of the opaque pixels whose
//   centres fall on it, see-through only where all of them are: a line one
//   pixel thin stays whole and the figure keeps its outline.
// REQUIRES: percent > 0.
[[nodiscard]] QImage scalePixelArt(const QImage& picture, int percent);
