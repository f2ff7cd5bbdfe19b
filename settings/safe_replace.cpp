#include "settings/safe_replace.h"

#include "settings/file_ops.h"
#include "settings/own_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

bool noRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool writeAll(FileOps& fs, int fd, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n =
            fs.pwrite(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Reads [offset, offset + size) whole; a file shorter than that fails.
bool readAll(FileOps& fs, int fd, char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = fs.pread(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.isSymLink() ? path : info.filePath();
}

// Makes a rename in `folder` durable. A folder that cannot be opened or
// synced (some file systems cannot) is taken as synced.
bool syncFolder(FileOps& fs, const QByteArray& folder) {
    FileHandle dir(fs, fs.open(folder, O_RDONLY | O_DIRECTORY));
    if (!dir.valid()) {
        return true;
    }
    return fs.fsync(dir.get()) == 0 || errno == EINVAL;
}

bool copyPrefix(FileOps& fs, const QByteArray& from, const QByteArray& to, qint64 limit,
                mode_t mode) {
    const QByteArray part = to + ".part";
    fs.unlink(part); // left by a run that ended mid-copy
    bool ok = false;
    {
        FileHandle out(fs, createOwnFile(fs, part, mode));
        FileHandle in(fs, openOwnFile(fs, from, O_RDONLY, Links::Refused));
        ok = out.valid() && in.valid();
        QByteArray chunk;
        for (qint64 offset = 0; ok && offset < limit;) {
            chunk.resize(std::min(kCopyChunk, limit - offset));
            const ssize_t n =
                fs.pread(in.get(), chunk.data(), static_cast<size_t>(chunk.size()), offset);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            ok = writeAll(fs, out.get(), chunk.constData(), n, offset);
            offset += n;
        }
        ok = ok && fs.fsync(out.get()) == 0 && out.close() == 0 && fs.rename(part, to) == 0;
    }
    if (!ok) {
        const int error = errno;
        fs.unlink(part);
        errno = error;
    }
    return ok;
}

QByteArray backupName(const QByteArray& path, int n) {
    return path + ".bak" + (n == 1 ? QByteArray() : QByteArray::number(n));
}

// Makes room under the last backup name: the newer backups move down one
// name each, the oldest of them giving way; ".bak" stays.
bool shiftBackups(FileOps& fs, const QByteArray& path) {
    for (int n = 2; n < kKeptBackups; ++n) {
        if (fs.rename(backupName(path, n + 1), backupName(path, n)) != 0 && errno != ENOENT) {
            return false;
        }
    }
    return true;
}

bool keepBeside(FileOps& fs, const QByteArray& path, const struct stat& original,
                qint64 keptBytes) {
    int free = 0;
    for (int n = 1; n <= kKeptBackups; ++n) {
        struct stat there {};
        if (fs.lstat(backupName(path, n), &there) == 0) {
            if (there.st_dev == original.st_dev && there.st_ino == original.st_ino) {
                return true; // kept by an earlier save that failed later on
            }
        } else if (errno != ENOENT) {
            return false;
        } else if (free == 0) {
            free = n;
        }
    }
    if (free == 0) {
        if (!shiftBackups(fs, path)) {
            return false;
        }
        free = kKeptBackups;
    }
    const QByteArray name = backupName(path, free);
    if (fs.link(path, name) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false; // someone else is at work in the folder
    }
    return copyPrefix(fs, path, name, keptBytes, original.st_mode & 07777);
}

// Overwrites the file where it stands. Claims the room first and writes what
// lies beyond the old end before touching the old bytes, so that a crash
// leaves the old or the new content at the front of the file.
bool overwriteInPlace(FileOps& fs, const QByteArray& path, const QByteArray& bytes) {
    FileHandle fd(fs, openOwnFile(fs, path, O_RDWR, Links::Refused));
    struct stat st {};
    if (!fd.valid() || fs.fstat(fd.get(), &st) != 0) {
        return false;
    }
    // Another name of the file (a kept original among them) would change too.
    if (st.st_nlink > 1) {
        errno = EMLINK;
        return false;
    }
    const qint64 oldSize = st.st_size;
    const qint64 newSize = bytes.size();
    if (fs.reserve(fd.get(), static_cast<off_t>(newSize)) != 0 && noRoom(errno)) {
        return false;
    }
    if (newSize > oldSize) {
        if (!writeAll(fs, fd.get(), bytes.constData() + oldSize, newSize - oldSize, oldSize) ||
            fs.fsync(fd.get()) != 0) {
            fs.ftruncate(fd.get(), static_cast<off_t>(oldSize));
            return false;
        }
    }
    const qint64 head = std::min(oldSize, newSize);
    QByteArray old(head, Qt::Uninitialized);
    if (!readAll(fs, fd.get(), old.data(), head, 0)) {
        fs.ftruncate(fd.get(), static_cast<off_t>(oldSize));
        return false;
    }
    if (!writeAll(fs, fd.get(), bytes.constData(), head, 0)) {
        writeAll(fs, fd.get(), old.constData(), head, 0);
        fs.ftruncate(fd.get(), static_cast<off_t>(oldSize));
        return false;
    }
    if (newSize < oldSize && fs.ftruncate(fd.get(), static_cast<off_t>(newSize)) != 0) {
        return false;
    }
    return fs.fsync(fd.get()) == 0 && fd.close() == 0;
}

// Returns true when the user has made the file read-only. Asked of its
// mode as well as of the system, which lets the superuser write anything.
bool readOnly(const QByteArray& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(path.constData(), W_OK) != 0;
}

} // namespace

ReplaceOutcome replaceFileSafely(FileOps& fs, const QString& requested, const QByteArray& bytes,
                                 const ReplaceOptions& options) {
    ReplaceOutcome outcome;
    const auto failed = [&outcome](int error) {
        outcome.error = error != 0 ? error : EIO;
        return outcome;
    };
    const bool follow = options.links == Links::Followed;
    const QString target = follow ? followLinks(requested) : requested;
    const QByteArray path = QFile::encodeName(target);
    struct stat original {};
    bool exists = fs.lstat(path, &original) == 0;
    if (!exists && errno != ENOENT) {
        return failed(errno);
    }
    if (exists && S_ISDIR(original.st_mode)) {
        return failed(EISDIR);
    }
    if (exists && !S_ISREG(original.st_mode)) {
        // A link not to be followed, a pipe, a device: nothing is written
        // through it; the new file takes its name.
        if (follow) {
            return failed(EINVAL);
        }
        exists = false;
    }
    const bool mustKeep = options.keepOriginal && exists;
    // A file made read-only is left alone, unless it is kept anyway: then
    // only its name is taken.
    if (exists && !mustKeep && readOnly(path, original)) {
        return failed(EACCES);
    }
    auto inPlace = [&](int error) {
        if (!exists || mustKeep) {
            return failed(error);
        }
        // What stopped the new file is what the user needs to hear of.
        outcome.replaced = overwriteInPlace(fs, path, bytes);
        return outcome.replaced ? outcome : failed(error);
    };

    // As the original, but always readable and writable by its owner.
    const mode_t mode = exists ? (original.st_mode & 07777) | S_IRUSR | S_IWUSR : 0666;
    const QByteArray temp = path + ".new";
    fs.unlink(temp); // left by a run that ended mid-save
    FileHandle out(fs, createOwnFile(fs, temp, mode));
    if (!out.valid()) {
        return inPlace(errno);
    }
    if (exists) {
        fs.fchmod(out.get(), mode); // as the original, whatever the umask
    }
    if (!writeAll(fs, out.get(), bytes.constData(), bytes.size(), 0)) {
        const int error = errno;
        out.close();
        fs.unlink(temp);
        return noRoom(error) ? inPlace(error) : failed(error);
    }
    if (fs.fsync(out.get()) != 0 || out.close() != 0) {
        const int error = errno;
        fs.unlink(temp);
        return failed(error);
    }
    if (mustKeep) {
        if (!keepBeside(fs, path, original, options.keptBytes)) {
            const int error = errno;
            fs.unlink(temp);
            return failed(error);
        }
        outcome.originalKept = true;
    }
    if (fs.rename(temp, path) != 0) {
        const int error = errno;
        fs.unlink(temp);
        return failed(error);
    }
    outcome.replaced = syncFolder(fs, QFile::encodeName(QFileInfo(target).absolutePath()));
    return outcome.replaced ? outcome : failed(errno);
}
