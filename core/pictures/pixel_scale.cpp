/*
 * Resizes pixel art by a whole percentage without mixing any colours. scaledSize rounds each side
 * up. scalePixelArt converts the picture to premultiplied ARGB32 and hands it to one of two
 * helpers. enlarged pulls each target pixel from the source pixel under its centre. reduced pushes
 * each source pixel onto the target pixel under its centre and keeps the darkest opaque one. The
 * index maps, sampled and gathered, are built once per axis and shared by every row.
 */
#include "core/pictures/pixel_scale.h"

#include <algorithm>
#include <vector>

namespace {

// Brightness as the eye sees it, enough to tell a line from what it bounds.
int lightness(QRgb p) {
    // The weights sum to 32. The result is only compared, never stored, so its scale does not
    // matter.
    return qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5;
}

// For each target index below `target`, the source index whose pixel centre
// it samples, for a source of `source` pixels.
std::vector<int> sampled(int source, int target, int percent) {
    std::vector<int> map(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // The centre of target pixel i, (i + 0.5) * 100 / percent in source pixels, computed in
        // integers and truncated: at 150 %, i = 0..3 give 0, 1, 1, 2.
        const qint64 centre = (qint64(2) * i + 1) * 100 / (qint64(2) * percent);
        // Because sides are rounded up, the last centre can fall past the source: 3 pixels at 150
        // % make 5, and i = 4 gives 3, which is clamped to 2.
        map[static_cast<std::size_t>(i)] = static_cast<int>(std::min<qint64>(centre, source - 1));
    }
    return map;
}

// For each source index below `source`, the target index its centre falls
// on, for a target of `target` pixels.
std::vector<int> gathered(int source, int target, int percent) {
    std::vector<int> map(static_cast<std::size_t>(source));
    for (int i = 0; i < source; ++i) {
        // The source centre in target pixels, truncated: at 50 %, i = 0..3 give 0, 0, 1, 1, so
        // pairs of pixels meet on one target.
        const qint64 centre = (qint64(2) * i + 1) * percent / 200;
        map[static_cast<std::size_t>(i)] = static_cast<int>(std::min<qint64>(centre, target - 1));
    }
    return map;
}

QImage enlarged(const QImage& picture, QSize size, int percent) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const std::vector<int> xs = sampled(picture.width(), size.width(), percent);
    const std::vector<int> ys = sampled(picture.height(), size.height(), percent);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(picture.constScanLine(ys[static_cast<std::size_t>(y)]));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            row[x] = in[xs[static_cast<std::size_t>(x)]];
        }
    }
    return out;
}

QImage reduced(const QImage& picture, QSize size, int percent) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // A target that receives only see-through pixels stays transparent, and the test below reads
    // alpha 0 as not yet filled.
    out.fill(Qt::transparent);
    const std::vector<int> xs = gathered(picture.width(), size.width(), percent);
    const std::vector<int> ys = gathered(picture.height(), size.height(), percent);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(ys[static_cast<std::size_t>(y)]));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = in[x];
            QRgb& target = row[xs[static_cast<std::size_t>(x)]];
            // A later opaque pixel replaces the kept one only when strictly darker, so on a tie
            // the first in scan order stays.
            if (qAlpha(p) != 0 && (qAlpha(target) == 0 || lightness(p) < lightness(target))) {
                target = p;
            }
        }
    }
    return out;
}

} // namespace

QSize scaledSize(QSize size, int percent) {
    // Ceiling division in 64 bits: 33 pixels at 50 % give (1650 + 99) / 100 = 17.
    const auto up = [percent](int n) { return static_cast<int>((qint64(n) * percent + 99) / 100); };
    return {up(size.width()), up(size.height())};
}

QImage scalePixelArt(const QImage& picture, int percent) {
    if (percent == 100 || picture.isNull()) {
        return picture;
    }
    // Both helpers read and write rows as QRgb, which needs a 32-bit format.
    const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize size = scaledSize(source.size(), percent);
    return percent > 100 ? enlarged(source, size, percent) : reduced(source, size, percent);
}
