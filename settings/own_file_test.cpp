/*
 * Exercises the guarded open and read in a fresh temporary directory with the real FileOps. Pipes,
 * whether named directly or reached through a link, are refused without blocking. Links are
 * followed only under Links::Followed and are never created through. Reads stop at their byte
 * bound, and a missing file gives nothing.
 */
#include "settings/own_file.h"

#include "settings/file_ops.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OwnFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FileOps fs;

    // path gives the QString form for Qt calls; name gives the encoded bytes that FileOps takes.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray name(const char* n) const { return QFile::encodeName(path(n)); }
    void write(const char* n, const QByteArray& bytes) const {
        QFile f(path(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Each of these would hold a plain open() until someone writes to or reads
// from the other end: the test would never end.
TEST_F(OwnFileTest, APipeIsNeverWaitedOnForReadingOrWriting) {
    ASSERT_EQ(::mkfifo(name("pipe").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("pipe"), path("link")));
    EXPECT_FALSE(readOwnFile(path("pipe"), 100, Links::Followed));
    EXPECT_FALSE(readOwnFile(path("link"), 100, Links::Followed));
    // O_CREAT does not help here: the name exists and is not a regular file.
    EXPECT_EQ(openOwnFile(fs, name("pipe"), O_RDWR | O_CREAT, Links::Refused), -1);
    // Following the link still lands on the pipe, which is refused.
    EXPECT_EQ(openOwnFile(fs, name("link"), O_WRONLY, Links::Followed), -1);
    EXPECT_FALSE(readOwnFile(dir.path(), 100, Links::Followed)) << "nor a folder";
}

TEST_F(OwnFileTest, ALinkIsFollowedOnlyWhereMeantAndNeverCreatedThrough) {
    write("target", "kept elsewhere");
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    EXPECT_EQ(readOwnFile(path("link"), 100, Links::Followed), QByteArray("kept elsewhere"));
    // The same link is refused when links are not followed.
    EXPECT_FALSE(readOwnFile(path("link"), 100, Links::Refused));

    // A link to nothing: opening with O_CREAT makes no file where it points.
    ASSERT_TRUE(QFile::link(path("missing"), path("dangling")));
    // A refused link fails even with O_CREAT, and nothing appears where it points.
    EXPECT_EQ(openOwnFile(fs, name("dangling"), O_RDWR | O_CREAT, Links::Refused), -1);
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    // createOwnFile refuses too, since something already stands at the name.
    EXPECT_EQ(createOwnFile(fs, name("dangling"), 0600), -1);
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

TEST_F(OwnFileTest, ReadsStopAtTheirBound) {
    write("big", QByteArray(300 * 1024, 'x'));
    // A 1000-byte bound returns exactly 1000 bytes of the 300 KiB file; a larger bound returns the
    // whole file.
    EXPECT_EQ(readOwnFile(path("big"), 1000, Links::Refused)->size(), 1000);
    EXPECT_EQ(readOwnFile(path("big"), 1 << 20, Links::Refused)->size(), 300 * 1024);
    // A missing file gives nullopt rather than an empty array.
    EXPECT_EQ(readOwnFile(path("none"), 1000, Links::Refused), std::nullopt);
}

} // namespace
