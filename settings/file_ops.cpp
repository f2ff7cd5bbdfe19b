/*
 * Forwards each FileOps call to the POSIX function of the same name, so the base class does real
 * file-system work and a test subclass can override any single call. open adds O_CLOEXEC, so no
 * descriptor is inherited by a program started with exec.
 */
#include "settings/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

int FileOps::open(const QByteArray& path, int flags, mode_t mode) {
    return ::open(path.constData(), flags | O_CLOEXEC, mode);
}

ssize_t FileOps::pread(int fd, char* data, size_t size, off_t offset) {
    return ::pread(fd, data, size, offset);
}

ssize_t FileOps::pwrite(int fd, const char* data, size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}

int FileOps::fsync(int fd) {
    return ::fsync(fd);
}

int FileOps::close(int fd) {
    return ::close(fd);
}

int FileOps::fstat(int fd, struct stat* out) {
    return ::fstat(fd, out);
}

int FileOps::ftruncate(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int FileOps::reserve(int fd, off_t size) {
    // fallocate with FALLOC_FL_KEEP_SIZE allocates the blocks without moving the end of the file,
    // so later writes into them do not fail for lack of space where the file system supports it;
    // the call is Linux-specific.
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
}

int FileOps::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileOps::stat(const QByteArray& path, struct stat* out) {
    return ::stat(path.constData(), out);
}

int FileOps::lstat(const QByteArray& path, struct stat* out) {
    return ::lstat(path.constData(), out);
}

int FileOps::link(const QByteArray& from, const QByteArray& to) {
    return ::link(from.constData(), to.constData());
}

int FileOps::rename(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData());
}

int FileOps::unlink(const QByteArray& path) {
    return ::unlink(path.constData());
}
