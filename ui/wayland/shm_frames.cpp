/*
 * Keeps slotCount same-sized ARGB frames in one memfd-backed wl_shm pool and hands out a new
 * wl_buffer on every call. create sizes and maps the memory, and buffer asks slotFor which slot
 * holds the picture, drawing into that slot only when slotFor reports it fresh. Each slot's bytes
 * start at slot × stride × height within the one mapping.
 */
#include "ui/wayland/shm_frames.h"

#include <QPainter>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

std::unique_ptr<ShmFrames> ShmFrames::create(wl_shm* shm, QSize size, int slotCount) {
    // With fewer than three slots, the least recently used slot could be one of the last two
    // shown.
    if (size.isEmpty() || slotCount < 3) {
        return nullptr;
    }
    // Four bytes per ARGB pixel: for example, 100×50 with 3 slots gives 100·4·50·3 = 60000 bytes.
    const std::size_t bytes =
        std::size_t(size.width()) * 4 * std::size_t(size.height()) * std::size_t(slotCount);
    const int fd = memfd_create("sanpo-frames", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    return std::unique_ptr<ShmFrames>(
        new ShmFrames(fd, static_cast<uchar*>(memory), bytes, pool, size, slotCount));
}

ShmFrames::ShmFrames(int fd, uchar* memory, std::size_t bytes, wl_shm_pool* pool, QSize size,
                     int slotCount)
    : fd_(fd), memory_(memory), bytes_(bytes), pool_(pool), size_(size), stride_(size.width() * 4),
      slots_(static_cast<std::size_t>(slotCount)) {}

ShmFrames::~ShmFrames() {
    // Buffers still shown keep the memory in the compositor.
    wl_shm_pool_destroy(pool_);
    munmap(memory_, bytes_);
    close(fd_);
}

// A hit matches on cacheKey. A miss takes the slot with the smallest lastUsed, so never-used slots
// (lastUsed 0) go first, then the least recently shown. With 3 slots and pictures A, B, C, A, only
// the fourth call is a hit.
std::size_t ShmFrames::slotFor(const QImage& picture, bool& fresh) {
    ++uses_;
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.key == picture.cacheKey(); });
    fresh = it == slots_.end();
    if (fresh) {
        it = std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUsed < b.lastUsed; });
        it->key = picture.cacheKey();
    }
    it->lastUsed = uses_;
    return static_cast<std::size_t>(it - slots_.begin());
}

wl_buffer* ShmFrames::buffer(const QImage& picture, QRect area, bool smooth) {
    bool fresh = false;
    const std::size_t slot = slotFor(picture, fresh);
    // For example, stride 400 and height 50 put slot 2 at byte 40000.
    const std::size_t offset = slot * std::size_t(stride_) * std::size_t(size_.height());
    if (fresh) {
        ++drawn_;
        QImage target(memory_ + offset, size_.width(), size_.height(), stride_,
                      QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter p(&target);
        // Source mode copies the picture's alpha as it is instead of blending it over the
        // transparent fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        p.drawImage(area, picture, QRect(QPoint(0, 0), picture.size()));
    }
    // The pixels of Format_ARGB32_Premultiplied on a little-endian machine
    // are what ARGB8888 means.
    return wl_shm_pool_create_buffer(pool_, static_cast<int32_t>(offset), size_.width(),
                                     size_.height(), stride_, WL_SHM_FORMAT_ARGB8888);
}
