#pragma once

#include "settings/own_file.h"

#include <QByteArray>
#include <QString>

class FileOps;

// How a file is to be replaced.
struct ReplaceOptions {
    // Keep the original under a backup name first (the load found something
    // a rewrite would lose).
    bool keepOriginal = false;
    // How much of an original is copied where the file system cannot link.
    qint64 keptBytes = 0;
    // Whether a symbolic link at the name is followed to the file it names
    // (the user's own link), or replaced itself, its target left untouched.
    Links links = Links::Refused;
};

// What a careful replacement of a file did.
struct ReplaceOutcome {
    bool replaced = false;     // the file holds the new bytes, synced to disk
    bool originalKept = false; // the original content stands under a backup name
    int error = 0;             // when not replaced: the errno of the step that failed
};

// How many backups of one file are kept at most: ".bak", the oldest one
// kept, and ".bak2" ... ".bak5", the newest ones, oldest first.
inline constexpr int kKeptBackups = 5;

// Replaces the file at `path` with `bytes` so that at every moment `path`
// holds its old content or the whole new content, and a failed write or
// sync leaves the old content as it was and no temporary file behind.
//
// The new content is written and synced beside the file first. Only then,
// when the original is to be kept, it is kept under a free backup name: as
// a second link to it, which costs neither time nor space, or, where the
// file system has no links, as a copy of its first `keptBytes`. When every
// backup name is taken, the newest ones move down one name, the oldest of
// them giving way, so keeping never stops a save; ".bak" itself is never
// replaced. Only then does the new file take the original's place.
//
// Where the folder refuses the new file (no permission, no room), the file
// is overwritten in place, unless its original must be kept: the room it
// needs is claimed before its old bytes are touched, so a full disk leaves
// the old content whole. A file the user made read-only is left alone
// unless its original is kept.
ReplaceOutcome replaceFileSafely(FileOps& fs, const QString& path, const QByteArray& bytes,
                                 const ReplaceOptions& options);
