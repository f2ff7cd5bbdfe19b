#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class FileOps;

// The one way the program opens the files it keeps itself: the data file
// and its backups, jouhou.seen, the folder's lock, tempnews.txt, the
// autostart entry and the sound files. Whatever stands under such a name
// (a pipe, a device, a folder, a link put there by someone else) never makes
// the program wait, never gets written through, and is never read past a
// bound.

// Whether a symbolic link standing at the name itself is followed. Only the
// names the user may point elsewhere are: the data file and the sound files
// (and the autostart entry, for reading: the desktop follows it too).
enum class Links { Refused, Followed };

// Opens `path` with `flags` (O_RDONLY, O_RDWR, O_WRONLY, optionally O_CREAT)
// when it names a regular file, or nothing and O_CREAT is given. Never waits
// on a pipe or device: what is not a regular file is not even opened where
// it can be told beforehand, and is closed again otherwise. Returns the
// descriptor, or -1 with errno set (EINVAL for what is no regular file,
// ELOOP for a refused link).
[[nodiscard]] int openOwnFile(FileOps& fs, const QByteArray& path, int flags, Links links);

// Creates a new regular file at `path` with `mode`, refusing whatever
// already stands there (EEXIST) and never following a link. Returns the
// descriptor open for writing, or -1 with errno set.
[[nodiscard]] int createOwnFile(FileOps& fs, const QByteArray& path, mode_t mode);

// Returns at most the first `maxBytes` of the regular file at `path`, or
// nothing when there is no such file or it cannot be read.
[[nodiscard]] std::optional<QByteArray> readOwnFile(const QString& path, qint64 maxBytes,
                                                    Links links);
