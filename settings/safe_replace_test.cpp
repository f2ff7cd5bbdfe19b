/*
 * Tests replaceFileSafely through a FaultyFileOps, which logs each file call by name, can fail the
 * call numbered by failAt with failError, can fail every call of a named kind with a fixed errno,
 * and runs afterEach after each call. The rows of kCases drive most tests. prepare gives each run
 * a fresh folder holding the old file and a fresh FaultyFileOps, so counts and failures never
 * carry over. A clean run counts the calls, then each call is failed in turn. Other tests cover
 * backup naming and rotation, ordering of sync and rename, retry, read-only files, partial copies
 * and a full disk.
 */
#include "settings/safe_replace.h"

#include "tests/support/faulty_file_ops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the folder behaves and what the save is asked to do.
struct SaveCase {
    // Printed with every failed expectation so the row is known.
    const char* name;
    // prepare makes every "create" fail with EACCES, so the save can only overwrite in place.
    bool refusesNewFiles = false;
    // When false, prepare makes every "link" fail with EPERM, so a kept original is copied rather
    // than linked.
    bool hasLinks = true;
    bool keepOriginal = false;
    // With 400 old repeats of five bytes, growing gives 3500 new bytes against 2000 old; shrinking
    // gives 500.
    bool growing = true; // the new content is longer than the old
};

// Fields follow declaration order: name, refusesNewFiles, hasLinks, keepOriginal, growing. No row
// overwrites in place while keeping, since replaceFileSafely refuses that.
const SaveCase kCases[] = {
    {"plain"},
    {"shrinking", false, true, false, false},
    {"keeping the original", false, true, true},
    {"keeping without links", false, false, true},
    {"in place", true},
    {"in place, shrinking", true, true, false, false},
};

class SafeReplaceTest : public ::testing::Test {
protected:
    // emplace replaces the previous QTemporaryDir, so each prepare starts from an empty folder.
    std::optional<QTemporaryDir> dir;
    FaultyFileOps fs;
    QByteArray oldBytes = QByteArray("OLD\r\n").repeated(400);
    QByteArray newBytes;

    QString path(const QString& name = QStringLiteral("data")) const { return dir->filePath(name); }
    QByteArray read(const QString& name = QStringLiteral("data")) const {
        QFile f(path(name));
        // "(missing)" starts with neither content, so a vanished file fails expectWhole.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Hidden and system entries are listed too, so a leftover ".new" or ".part" shows up.
    QStringList names() const {
        return QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    void prepare(const SaveCase& s) {
        dir.emplace();
        // Clears the log, call count and every planned failure of the previous run.
        fs = FaultyFileOps{};
        write(QStringLiteral("data"), oldBytes);
        newBytes = QByteArray("NEW\r\n").repeated(s.growing ? 700 : 100);
        if (s.refusesNewFiles) {
            fs.alwaysFail[QStringLiteral("create")] = EACCES;
        }
        if (!s.hasLinks) {
            fs.alwaysFail[QStringLiteral("link")] = EPERM;
        }
    }
    ReplaceOutcome replace(const SaveCase& s) {
        // keptBytes of 1 MiB exceeds the 2000 old bytes, so a copied original is whole; links stay
        // Links::Refused.
        return replaceFileSafely(fs, path(), newBytes, {s.keepOriginal, 1 << 20});
    }

    // The file starts with its whole old or its whole new content (a reader
    // of the format stops there), and holding the new one, it has its old
    // one kept beside it when that was asked for.
    void expectWhole(const SaveCase& s, const char* when) {
        const QByteArray now = read();
        // A prefix check, not equality: overwriting in place grows the tail before rewriting the
        // front, and shrinks only at the end.
        const bool isNew = now.startsWith(newBytes);
        EXPECT_TRUE(isNew || now.startsWith(oldBytes)) << s.name << when;
        // A new file without its backup would mean the original was lost.
        if (isNew && s.keepOriginal) {
            EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes) << s.name << when;
        }
    }
};

TEST_F(SafeReplaceTest, TheFileIsWholeAfterEveryStepOfASave) {
    for (const SaveCase& s : kCases) {
        prepare(s);
        // Runs after every file call of the save, so a crash at any point is judged.
        fs.afterEach = [&] { expectWhole(s, " between two steps"); };
        const ReplaceOutcome done = replace(s);
        EXPECT_TRUE(done.replaced) << s.name;
        EXPECT_EQ(done.originalKept, s.keepOriginal) << s.name;
        EXPECT_EQ(read(), newBytes) << s.name;
        // Any ".new" or ".part" left over would break this equality.
        QStringList expected{QStringLiteral("data")};
        if (s.keepOriginal) {
            expected << QStringLiteral("data.bak");
        }
        EXPECT_EQ(names(), expected) << s.name;
    }
}

TEST_F(SafeReplaceTest, AnyFailedStepLeavesAWholeFileAndNothingBehind) {
    for (const SaveCase& s : kCases) {
        prepare(s);
        replace(s);
        // The clean run above gives how many calls a save makes for this row.
        const int steps = fs.calls;
        for (int step = 1; step <= steps; ++step) {
            // ENOSPC while writing the new file sends the save in place; EIO does not, so both
            // paths are exercised.
            for (const int error : {ENOSPC, EIO}) {
                prepare(s);
                fs.failAt = step;
                fs.failError = error;
                const ReplaceOutcome done = replace(s);
                // The log is counted from zero while steps count from one.
                const QString what = fs.log.value(step - 1);
                SCOPED_TRACE(std::string(s.name) + ", failing " + what.toStdString() + " (step " +
                             std::to_string(step) + ", " + (error == EIO ? "EIO" : "ENOSPC") + ")");
                expectWhole(s, "");
                if (done.replaced) {
                    EXPECT_EQ(read(), newBytes);
                }
                // A failed fsync means the bytes may not be on disk, so it must not count as a
                // save.
                if (what == QStringLiteral("fsync")) {
                    EXPECT_FALSE(done.replaced) << "unsynced data is no save";
                }
                for (const QString& name : names()) {
                    EXPECT_TRUE(name == QStringLiteral("data") ||
                                name == QStringLiteral("data.bak"))
                        << name.toStdString();
                }
                // A backup made before a later step failed must still hold the whole original.
                if (s.keepOriginal && names().contains(QStringLiteral("data.bak"))) {
                    EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes);
                }
            }
        }
    }
}

// The first save finds ".bak" taken by an unrelated file and keeps the original under ".bak2" as a
// hard link, so the inode matches. The second save finds ".bak2" no longer sharing the current
// file's inode and uses ".bak3".
TEST_F(SafeReplaceTest, AnExistingBackupIsNeverReplaced) {
    const SaveCase keep{"keep", false, true, true};
    prepare(keep);
    write(QStringLiteral("data.bak"), "an earlier original");
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &before), 0);
    EXPECT_TRUE(replace(keep).originalKept);
    EXPECT_EQ(read(QStringLiteral("data.bak")), "an earlier original");
    struct stat kept {};
    ASSERT_EQ(stat(QFile::encodeName(path(QStringLiteral("data.bak2"))).constData(), &kept), 0);
    EXPECT_EQ(kept.st_ino, before.st_ino) << "the original itself, not a copy";

    newBytes = "third";
    EXPECT_TRUE(replace(keep).replaced);
    EXPECT_EQ(read(QStringLiteral("data.bak2")), oldBytes);
    EXPECT_EQ(read(QStringLiteral("data.bak3")), QByteArray("NEW\r\n").repeated(700));
}

TEST_F(SafeReplaceTest, BackupsStayFewKeepingTheOldestAndTheNewestAndNeverStopASave) {
    const SaveCase keep{"keep", false, true, true};
    prepare(keep);
    QList<QByteArray> originals{oldBytes};
    // Save i keeps originals[i-1]. Saves 1 to 5 fill ".bak" to ".bak5". From save 6 on, ".bak3" to
    // ".bak5" move down one name, dropping the old ".bak2", and the new backup takes ".bak5".
    // After save 9, ".bak2" to ".bak5" hold "save 5" to "save 8".
    for (int i = 1; i <= 9; ++i) {
        newBytes = "save " + QByteArray::number(i);
        const ReplaceOutcome done = replace(keep);
        ASSERT_TRUE(done.replaced) << i;
        EXPECT_TRUE(done.originalKept) << i;
        originals.append(newBytes);
    }
    EXPECT_EQ(names(), (QStringList{"data", "data.bak", "data.bak2", "data.bak3", "data.bak4",
                                    "data.bak5"}));
    EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes) << "the oldest stays";
    // The newest, oldest first: the originals of the last four saves.
    for (int n = 2; n <= 5; ++n) {
        // n=2 gives originals[5], "save 5"; n=5 gives originals[8], "save 8".
        EXPECT_EQ(read(QStringLiteral("data.bak%1").arg(n)), originals[n + 3]) << n;
    }
}

TEST_F(SafeReplaceTest, TheNewContentIsOnDiskBeforeItTakesTheName) {
    for (const SaveCase& s : kCases) {
        if (s.refusesNewFiles) {
            continue; // no new file, no rename
        }
        prepare(s);
        ASSERT_TRUE(replace(s).replaced);
        // The last rename puts the new file in place. lastIndexOf searches backward from that
        // index for the last write before it.
        const qsizetype renamed = fs.log.lastIndexOf(QStringLiteral("rename"));
        const qsizetype written = fs.log.lastIndexOf(QStringLiteral("pwrite"), renamed);
        ASSERT_GE(written, 0) << s.name;
        EXPECT_TRUE(fs.log.mid(written, renamed - written).contains(QStringLiteral("fsync")))
            << s.name << ": " << qPrintable(fs.log.join(u' '));
    }
}

// The failed rename leaves ".bak" linked to the original. The retry finds ".bak" sharing the
// file's device and inode and makes no second backup.
TEST_F(SafeReplaceTest, ASaveTriedAgainAfterAFailedRenameKeepsTheOriginalOnce) {
    const SaveCase keep{"keep", false, true, true};
    prepare(keep);
    fs.alwaysFail[QStringLiteral("rename")] = EIO;
    EXPECT_FALSE(replace(keep).replaced);
    fs.alwaysFail.clear();
    EXPECT_TRUE(replace(keep).replaced);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("data"), QStringLiteral("data.bak")}));
    EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes);
}

TEST_F(SafeReplaceTest, AFileMadeReadOnlyIsLeftAloneUnlessItIsKept) {
    const SaveCase plain{"plain"};
    prepare(plain);
    // Mode bits alone make the file read-only, so even a superuser run is refused.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    const ReplaceOutcome refused = replace(plain);
    EXPECT_FALSE(refused.replaced);
    EXPECT_EQ(refused.error, EACCES);
    EXPECT_EQ(read(), oldBytes);

    const SaveCase keep{"keep", false, true, true};
    // A kept original skips the read-only check; the new file gets mode 0444 plus owner read and
    // write.
    EXPECT_TRUE(replace(keep).replaced) << "kept, only its name is taken";
    EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes);
}

TEST_F(SafeReplaceTest, WithoutLinksOnlyThePartAReaderTakesIsCopied) {
    const SaveCase keep{"keep without links", false, false, true};
    prepare(keep);
    // Three MiB of padding, far beyond the 4096 bytes a copy may take.
    oldBytes += QByteArray(3 << 20, 'x');
    write(QStringLiteral("data"), oldBytes);
    // With links refused, copyPrefix reads one chunk of min(1 MiB, 4096) bytes, so exactly 4096
    // bytes land in ".bak".
    EXPECT_TRUE(replaceFileSafely(fs, path(), newBytes, {true, 4096}).replaced);
    EXPECT_EQ(read(QStringLiteral("data.bak")), oldBytes.left(4096));
}

// A disk without room for another file's data.
class FullDisk : public FaultyFileOps {
public:
    // Each open with O_CREAT marks the following writes as going to a new file; any other open
    // clears the mark, so writes into the existing file pass through.
    int open(const QByteArray& path, int flags, mode_t mode) override {
        writingNewFile_ = (flags & O_CREAT) != 0;
        return FaultyFileOps::open(path, flags, mode);
    }
    ssize_t pwrite(int fd, const char* data, size_t size, off_t offset) override {
        if (writingNewFile_) {
            errno = ENOSPC;
            return -1;
        }
        return FaultyFileOps::pwrite(fd, data, size, offset);
    }

private:
    bool writingNewFile_ = false;
};

// In the shrinking row, the new file's write fails with ENOSPC, so the save falls back to an
// in-place overwrite of 500 bytes, which fits.
TEST_F(SafeReplaceTest, AFullDiskTakesInTheOldFileWhatFitsThere) {
    prepare(SaveCase{"full", false, true, false, false});
    FullDisk disk;
    EXPECT_TRUE(replaceFileSafely(disk, path(), newBytes, {false, 1 << 20}).replaced);
    EXPECT_EQ(read(), newBytes);
    EXPECT_EQ(names(), QStringList{QStringLiteral("data")});
    // Unless the original must be kept, or another name shares the file:
    // then nothing changes.
    write(QStringLiteral("data"), oldBytes);
    // Keeping the original forbids in place, so the save fails and the temporary file is removed.
    EXPECT_FALSE(replaceFileSafely(disk, path(), newBytes, {true, 1 << 20}).replaced);
    EXPECT_EQ(read(), oldBytes);
    EXPECT_EQ(names(), QStringList{QStringLiteral("data")});
    // A second link gives the file st_nlink 2; overwriteInPlace refuses with EMLINK, so "other"
    // keeps the old bytes.
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(),
                     QFile::encodeName(path(QStringLiteral("other"))).constData()),
              0);
    EXPECT_FALSE(replaceFileSafely(disk, path(), newBytes, {false, 1 << 20}).replaced);
    EXPECT_EQ(read(QStringLiteral("other")), oldBytes);
}

} // namespace
