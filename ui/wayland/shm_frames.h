#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_shm;
struct wl_shm_pool;

// Pictures of one size kept in shared memory for one surface, a few slots
// of it, so that a walk that cycles through its frames sends each frame's
// pixels once. Every buffer handed out is new and the caller destroys it
// right after the commit that replaced it, without waiting for the
// compositor to release it: no release event then wakes the program, and a
// slot is written over only once it has been out of sight for a while (the
// least recently shown, never one of the last two).
class ShmFrames {
public:
    // Null when no shared memory could be had.
    static std::unique_ptr<ShmFrames> create(wl_shm* shm, QSize size, int slotCount);
    ~ShmFrames();
    ShmFrames(const ShmFrames&) = delete;
    ShmFrames& operator=(const ShmFrames&) = delete;

    // A buffer showing `picture` stretched to `area` of it (pixel for pixel
    // where the sizes match; nearest neighbour, or `smooth`ly), see-through
    // around it. The same picture (QImage::cacheKey()) again costs no pixels
    // while its slot keeps it.
    [[nodiscard]] wl_buffer* buffer(const QImage& picture, QRect area, bool smooth);

    [[nodiscard]] QSize size() const { return size_; }
    // How many times pixels were written (for tests of the reuse).
    [[nodiscard]] int drawn() const { return drawn_; }

private:
    struct Slot {
        qint64 key = -1;
        unsigned long long lastUsed = 0;
    };
    ShmFrames(int fd, uchar* memory, std::size_t bytes, wl_shm_pool* pool, QSize size,
              int slotCount);
    [[nodiscard]] std::size_t slotFor(const QImage& picture, bool& fresh);

    int fd_;
    uchar* memory_;
    std::size_t bytes_;
    wl_shm_pool* pool_;
    QSize size_;
    int stride_;
    std::vector<Slot> slots_;
    unsigned long long uses_ = 0;
    int drawn_ = 0;
};
