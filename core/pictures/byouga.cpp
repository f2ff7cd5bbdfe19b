/*
 * Draws the character: it takes the body cell for the current facing and step, lays eye cells
 * chosen by the blink over it, and draws a mouth chosen by mood, then scales the result and hands
 * it to the sprite. Byouga builds a SpriteKey from every input that changes the picture. An
 * unchanged key leaves the sprite as it is, and a key already in the frame cache reuses that
 * scaled image, so compose and scalePixelArt run only for poses not yet drawn. transparentStretch
 * does all the copying and leaves out the sheet's top-left colour and kKeyColour. blinkStep moves
 * blinkPhase and blinkCounter forward, and eyeRow reads them on the next Byouga.
 */
#include "core/pictures/byouga.h"

#include "core/character_size.h"
#include "core/mascot.h"
#include "core/pictures/pixel_scale.h"
#include "core/rounding.h"

namespace {

// Y offsets of the half-closed and closed rows in the eye strip; the open row starts at 0.
constexpr int kEyeHalf = 122;
constexpr int kEyeClosed = 244;
constexpr QRgb kBlack = 0xFF000000;

// Column of the body sheet for a step frame: 3 gives 160, 1 gives 80, and 0, 2 or anything else
// gives 0. The second standing pose therefore reuses the first body.
int bodySourceX(int stepFrame) {
    if (stepFrame == 3) {
        return 160;
    }
    return stepFrame == 1 ? 80 : 0;
}

// One horizontal stroke of the mouth: covers `from` up to, not including, `to`.
struct Stroke {
    int from, to, y;
};
struct Dot {
    int x, y;
};
struct Mouth {
    Stroke line;
    int dots;
    Dot dot[2];
};

// Mouths by mood (0..2) and facing (front, left, right).
constexpr Mouth kMouths[3][3] = {
    {{{38, 42, 64}, 2, {{37, 65}, {42, 65}}},
     {{28, 30, 64}, 1, {{30, 65}}},
     {{51, 49, 64}, 1, {{49, 65}}}},
    {{{38, 42, 64}, 0, {}}, {{28, 30, 64}, 0, {}}, {{51, 49, 64}, 0, {}}},
    {{{38, 42, 65}, 2, {{37, 64}, {42, 64}}},
     {{28, 30, 65}, 1, {{30, 64}}},
     {{51, 49, 65}, 1, {{49, 64}}}},
};

// Sets an opaque black pixel and ignores points outside the image, so a mouth near an edge cannot
// write out of bounds.
void plot(QImage& img, int x, int y) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) {
        reinterpret_cast<QRgb*>(img.scanLine(y))[x] = kBlack;
    }
}

} // namespace

void transparentStretch(QImage& target, const QRect& dst, const QImage& source, const QRect& src) {
    if (source.isNull() || dst.isEmpty() || src.isEmpty()) {
        return;
    }
    // Alpha is forced on in every comparison, so only RGB counts and every copied pixel comes out
    // opaque. A figure pixel whose colour equals the top-left pixel is dropped as well.
    const QRgb key = source.pixel(0, 0) | 0xFF000000;
    const QRgb never = kKeyColour | 0xFF000000;
    const QRect clip = dst.intersected(target.rect());
    const QRect valid = src.intersected(source.rect());
    // Nearest neighbour by integer division. With dst 160 wide and src 80 wide, target x 5 reads
    // source x 5*80/160 = 2, so each source pixel fills two target pixels.
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        const int sy = src.top() + (y - dst.top()) * src.height() / dst.height();
        // Source rows outside the sheet are skipped, which leaves the target's existing pixels
        // there untouched.
        if (sy < valid.top() || sy > valid.bottom()) {
            continue;
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        if (src.width() == dst.width()) {
            // Unscaled, the usual case: a straight run along the row.
            const int shift = src.left() - dst.left();
            // Clamps the run to both the clipped target and the part of src that lies inside the
            // sheet, so in[x + shift] stays within the row.
            const int from = std::max(clip.left(), valid.left() - shift);
            const int to = std::min(clip.right(), valid.right() - shift);
            for (int x = from; x <= to; ++x) {
                const QRgb p = in[x + shift] | 0xFF000000;
                if (p != key && p != never) {
                    out[x] = p;
                }
            }
            continue;
        }
        for (int x = clip.left(); x <= clip.right(); ++x) {
            const int sx = src.left() + (x - dst.left()) * src.width() / dst.width();
            if (sx < valid.left() || sx > valid.right()) {
                continue;
            }
            const QRgb p = in[sx] | 0xFF000000;
            if (p != key && p != never) {
                out[x] = p;
            }
        }
    }
}

// Returns the eye-strip row offset for one eye. Character 0 keeps its left eye closed while a
// balloon shows or before phase 30. Otherwise blinkPhase 0 is open (half-closed for character 1),
// 2 is closed, and 1, 3 and any other value are half-closed.
int eyeRow(const Mascot& m, bool leftEye) {
    const MascotState& st = m.st;
    if (leftEye && st.charIndex == 0 && (st.balloonShown != 0 || st.phase < 30)) {
        return kEyeClosed;
    }
    switch (st.blinkPhase) {
    case 0:
        return st.charIndex == 1 ? kEyeHalf : 0;
    case 2:
        return kEyeClosed;
    default:
        return kEyeHalf;
    }
}

namespace {

// Composes one frame at the plain size into `frame`, whose top-left corner
// is the cell's: body, eyes and mouth each where the pictures put them.
void compose(const Mascot& m, QImage& frame, int leftRow, int rightRow) {
    const MascotState& st = m.st;
    // Step frames 1 and 3 lower the eyes and the mouth by one pixel. The body is not moved,
    // because its step cells already sit one row lower in the sheet.
    const int bob = (st.stepFrame == 1 || st.stepFrame == 3) ? 1 : 0;
    const bool front = st.facing == 0;
    // The body goes first so that the eyes and the mouth overwrite it.
    transparentStretch(
        frame, QRect(0, 0, kCellWidth, kCellHeight), m.CharGazo,
        QRect(bodySourceX(st.stepFrame), st.facing * kCellHeight, kCellWidth, kCellHeight));
    // A negative row means the eye is not visible in this facing, as Byouga decides.
    if (leftRow >= 0) {
        const int offset = front ? 0 : 14;
        transparentStretch(frame, QRect(offset, bob, kEyeCellWidth, kCellHeight), m.CharEyes,
                           QRect(0, leftRow, kEyeCellWidth, kCellHeight));
    }
    if (rightRow >= 0) {
        // Front right eye at x 40, or 41 for character 1; in the right-facing view it goes at 26.
        const int offset = front ? (st.charIndex == 1 ? 41 : 40) : 26;
        transparentStretch(frame, QRect(offset, bob, kEyeCellWidth, kCellHeight), m.CharEyes,
                           QRect(kEyeCellWidth, rightRow, kEyeCellWidth, kCellHeight));
    }
    // The back view and moods outside 0..2 get no mouth, so the table is never indexed out of
    // range.
    if (st.facing != 2 && st.mood >= 0 && st.mood <= 2) {
        const int column = front ? 0 : (st.facing == 1 ? 1 : 2);
        const Mouth& mo = kMouths[st.mood][column];
        // The stroke may run right to left. {51, 49, 64} plots x 51 and 50 and stops before 49, so
        // the loop compares with != and steps toward `to`.
        const int step = mo.line.from < mo.line.to ? 1 : -1;
        for (int x = mo.line.from; x != mo.line.to; x += step) {
            plot(frame, x, mo.line.y + bob);
        }
        for (int i = 0; i < mo.dots; ++i) {
            plot(frame, mo.dot[i].x, mo.dot[i].y + bob);
        }
    }
}

} // namespace

void Byouga(Mascot& m) {
    const MascotState& st = m.st;
    const int percent = displayPercent(st);
    const bool front = st.facing == 0;
    // The left-hand eye shows from the front and in facing 3, the right-hand eye from the front
    // and in facing 1.
    const int leftRow = front || st.facing == 3 ? eyeRow(m, true) : -1;
    const int rightRow = front || st.facing == 1 ? eyeRow(m, false) : -1;

    // The frame covers everything any pose may draw at the plain size: the
    // body, the eyes at every offset and bob, the mouth. One size for all
    // poses, so walking never resizes the window. The whole frame is then
    // brought to the character's size, so the eyes and the mouth stay where
    // they belong on the face.
    const int widestEye = st.charIndex == 1 ? 41 : 40;
    // The union of the body cell, the lowered eye cells and the mouth area. With the test sheets
    // (80 x 122 cells, 40-wide eye cells) this gives 80 x 123 at 100 %.
    const QRect plain = QRect(0, 0, kCellWidth, kCellHeight) |
                        QRect(0, 0, widestEye + kEyeCellWidth, kCellHeight + 1) |
                        QRect(28, 64, 24, 3);
    const QSize size = scaledSize(plain.size(), percent);

    Sprite& sprite = m.sprite;
    // The position is updated before the early return, so moving alone never recomposes the image.
    sprite.x = st.posX;
    sprite.y = st.posY;

    // The image pointers are in the key, so loading new pictures makes a new key even when every
    // other field is the same.
    const SpriteKey key{m.CharGazo.constBits(),
                        m.CharEyes.constBits(),
                        st.charIndex,
                        st.facing,
                        st.stepFrame,
                        leftRow,
                        rightRow,
                        st.mood,
                        percent};
    // Nothing to redraw: version stays the same, so anything watching it sees no change.
    if (!sprite.image.isNull() && sprite.image.size() == size && sprite.key == key) {
        return;
    }
    const FrameCache::Frame* frame = m.frames.find(key);
    if (!frame) {
        QImage next(plain.size(), QImage::Format_ARGB32_Premultiplied);
        next.fill(Qt::transparent);
        compose(m, next, leftRow, rightRow);
        // The cache stores the frame already scaled, and `frame` points into the cache.
        frame = &m.frames.insert(key, scalePixelArt(next, percent));
    }
    sprite.image = frame->image;
    sprite.key = key;
    // version rises on every new image. shapeVersion comes from the cache's shapeId, so a change
    // of eyes alone keeps the outline id.
    ++sprite.version;
    sprite.shapeVersion = frame->shapeId;
}

void blinkStep(Mascot& m) {
    MascotState& st = m.st;
    if (st.blinkPhase == 0) {
        st.blinkCounter = roundHalfEven(m.platform.random() * 1000);
        if (st.blinkCounter <= 5) {
            st.blinkPhase = 1;
            st.blinkCounter = 0;
        }
        return;
    }
    // No random draw is taken during a blink. Each phase lasts 5 ticks and phase 4 wraps to 0, so
    // from phase 1 with counter 0 it takes 15 calls to return to idle.
    st.blinkCounter += 1;
    if (st.blinkCounter >= 5) {
        st.blinkCounter = 0;
        st.blinkPhase += 1;
        if (st.blinkPhase >= 4) {
            st.blinkPhase = 0;
        }
    }
}
