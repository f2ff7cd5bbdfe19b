/*
 * Wraps each FileOps call so a test can make it fail on demand. Every wrapper first asks fault for
 * an error; a nonzero one is put in errno and returned as -1 without touching the disk. Otherwise
 * the real call runs, the afterEach hook gets its look at the disk, and the call's own errno is
 * put back. close is handled apart so the descriptor is released even when its failure is
 * injected. Every call counts in calls and log, whether or not it fails.
 */
#include "tests/support/faulty_file_ops.h"

#include <cerrno>
#include <fcntl.h>

// The count goes up before the check, so with failAt = 3 the third call of any kind fails,
// whatever its name. failAt = 0 never matches, because calls is at least 1 here. Otherwise the
// name's entry in alwaysFail decides, and a name not listed gives 0 and lets the call run.
int FaultyFileOps::fault(const QString& name) {
    ++calls;
    log << name;
    if (calls == failAt) {
        return failError;
    }
    return alwaysFail.value(name, 0);
}

template <typename Call>
auto FaultyFileOps::run(const QString& name, Call&& call) -> decltype(call()) {
    // An injected fault skips the real call entirely, so the disk is left as it was and afterEach
    // does not run.
    if (const int error = fault(name)) {
        errno = error;
        return -1;
    }
    const auto result = call();
    // Saved because afterEach may change errno; restoring it lets the caller see the error of the
    // real call.
    const int error = errno;
    if (afterEach) {
        afterEach();
    }
    errno = error;
    return result;
}

int FaultyFileOps::open(const QByteArray& path, int flags, mode_t mode) {
    // An open with O_CREAT is logged and faulted as "create", so a test can fail creation alone
    // while plain opens still succeed.
    const QString name = (flags & O_CREAT) ? QStringLiteral("create") : QStringLiteral("open");
    return run(name, [&] { return FileOps::open(path, flags, mode); });
}

ssize_t FaultyFileOps::pread(int fd, char* data, size_t size, off_t offset) {
    return run(QStringLiteral("pread"), [&] { return FileOps::pread(fd, data, size, offset); });
}

ssize_t FaultyFileOps::pwrite(int fd, const char* data, size_t size, off_t offset) {
    return run(QStringLiteral("pwrite"), [&] { return FileOps::pwrite(fd, data, size, offset); });
}

int FaultyFileOps::fsync(int fd) {
    return run(QStringLiteral("fsync"), [&] { return FileOps::fsync(fd); });
}

int FaultyFileOps::close(int fd) {
    // A close that fails has still released the descriptor.
    if (const int error = fault(QStringLiteral("close"))) {
        // The real close still runs so the descriptor is not left open; its own result and errno
        // are dropped in favour of the injected error.
        FileOps::close(fd);
        errno = error;
        return -1;
    }
    const int result = FileOps::close(fd);
    if (afterEach) {
        afterEach();
    }
    return result;
}

int FaultyFileOps::fstat(int fd, struct stat* out) {
    return run(QStringLiteral("fstat"), [&] { return FileOps::fstat(fd, out); });
}

int FaultyFileOps::ftruncate(int fd, off_t size) {
    return run(QStringLiteral("ftruncate"), [&] { return FileOps::ftruncate(fd, size); });
}

int FaultyFileOps::reserve(int fd, off_t size) {
    return run(QStringLiteral("reserve"), [&] { return FileOps::reserve(fd, size); });
}

int FaultyFileOps::fchmod(int fd, mode_t mode) {
    return run(QStringLiteral("fchmod"), [&] { return FileOps::fchmod(fd, mode); });
}

int FaultyFileOps::stat(const QByteArray& path, struct stat* out) {
    return run(QStringLiteral("stat"), [&] { return FileOps::stat(path, out); });
}

int FaultyFileOps::lstat(const QByteArray& path, struct stat* out) {
    return run(QStringLiteral("lstat"), [&] { return FileOps::lstat(path, out); });
}

int FaultyFileOps::link(const QByteArray& from, const QByteArray& to) {
    return run(QStringLiteral("link"), [&] { return FileOps::link(from, to); });
}

int FaultyFileOps::rename(const QByteArray& from, const QByteArray& to) {
    return run(QStringLiteral("rename"), [&] { return FileOps::rename(from, to); });
}

int FaultyFileOps::unlink(const QByteArray& path) {
    return run(QStringLiteral("unlink"), [&] { return FileOps::unlink(path); });
}
