/*
 * Opens, creates and reads the program's own files so that a pipe, device, directory or unwanted
 * link at the name is refused, never opened for writing through, and never waited on. openOwnFile
 * checks the name, opens without blocking, and then checks the open descriptor. readOwnFile builds
 * on it and reads in growing chunks up to the caller's bound. Every call goes through FileOps so
 * tests can step in.
 */
#include "settings/own_file.h"

#include "settings/file_ops.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

int openOwnFile(FileOps& fs, const QByteArray& path, int flags, Links links) {
    // Looked at first, so that a device is not even opened (opening some
    // has effects); looked at again once open, as the name may have changed.
    struct stat before {};
    // stat follows a link to what it names, while lstat sees the link itself; only the lstat case
    // can make S_ISLNK below true.
    const int looked = links == Links::Followed ? fs.stat(path, &before) : fs.lstat(path, &before);
    if (looked == 0 && !S_ISREG(before.st_mode)) {
        errno = S_ISLNK(before.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    // A missing name is acceptable only when the caller asked to create it; any other stat error
    // is passed on in errno.
    if (looked != 0 && (errno != ENOENT || (flags & O_CREAT) == 0)) {
        return -1;
    }
    // O_NONBLOCK keeps open from waiting if a pipe appeared after the stat, and it has no effect
    // on reads and writes of a regular file; O_NOFOLLOW makes a refused link fail even if it
    // appeared late.
    const int fd =
        fs.open(path, flags | O_NONBLOCK | (links == Links::Refused ? O_NOFOLLOW : 0), 0666);
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    // Checked on the descriptor itself, because the name may have been replaced between the stat
    // and the open.
    if (fs.fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        // errno is saved before close can overwrite it.
        const int error = errno;
        fs.close(fd);
        errno = S_ISREG(opened.st_mode) ? error : EINVAL;
        return -1;
    }
    return fd;
}

int createOwnFile(FileOps& fs, const QByteArray& path, mode_t mode) {
    // With O_CREAT and O_EXCL, anything at the name, a dangling link included, fails with EEXIST,
    // so nothing is ever created through a link.
    return fs.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
}

std::optional<QByteArray> readOwnFile(const QString& path, qint64 maxBytes, Links links) {
    FileOps fs;
    const int fd = openOwnFile(fs, QFile::encodeName(path), O_RDONLY, links);
    if (fd < 0) {
        return std::nullopt;
    }
    const FileHandle open(fs, fd);
    QByteArray out;
    qint64 have = 0;
    while (have < maxBytes) {
        // Grown as it comes: the size the file claims is not trusted.
        const qint64 want = std::min<qint64>(maxBytes - have, std::max<qint64>(have, 64 * 1024));
        out.resize(have + want);
        const ssize_t n = fs.pread(fd, out.data() + have, static_cast<size_t>(want), have);
        // An interrupted read is retried at the same offset.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        have += n;
    }
    // Trims the unfilled space reserved for the last chunk.
    out.resize(have);
    return out;
}
