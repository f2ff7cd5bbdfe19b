/*
 * Checks how the data folder's path is chosen from an XDG data home and a home folder, and how
 * enterFolder creates that folder and moves the working directory into it. dataFolderPath depends
 * only on its two strings and returns a path or nullopt. enterFolder returns nullopt on success
 * and a message otherwise, and the tests expect it to change the current directory only when it
 * succeeds. The EnterFolder fixture records the starting directory before each test and restores
 * it afterwards, so one test's directory change never reaches the next.
 */
#include "ui/process/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// An absolute data home gets "/sanpo" appended: "/data/me" gives "/data/me/sanpo", and with a
// trailing slash the result is the same, with no doubled slash.
TEST(DataFolderPath, FollowsTheXdgDataHomeWhenItIsAbsolute) {
    EXPECT_EQ(dataFolderPath(QStringLiteral("/data/me"), QStringLiteral("/home/me")),
              QStringLiteral("/data/me/sanpo"));
    // A trailing slash makes no second one.
    EXPECT_EQ(dataFolderPath(QStringLiteral("/data/me/"), QStringLiteral("/home/me")),
              QStringLiteral("/data/me/sanpo"));
}

// A data home that is empty or not absolute is ignored, whether plain, dot-relative or
// tilde-prefixed (the tilde is not expanded). The fallback is then the home followed by
// "/.local/share/sanpo".
TEST(DataFolderPath, FallsBackToTheHomeWhenTheXdgDataHomeIsUnsetOrRelative) {
    const QString fallback = QStringLiteral("/home/me/.local/share/sanpo");
    EXPECT_EQ(dataFolderPath(QString(), QStringLiteral("/home/me")), fallback);
    EXPECT_EQ(dataFolderPath(QStringLiteral("data"), QStringLiteral("/home/me")), fallback);
    EXPECT_EQ(dataFolderPath(QStringLiteral("./.local/share"), QStringLiteral("/home/me")),
              fallback);
    EXPECT_EQ(dataFolderPath(QStringLiteral("~/data"), QStringLiteral("/home/me")), fallback);
}

// nullopt comes only when the data home is unusable and the home is empty or relative; the last
// case shows the home is not consulted at all when the data home is absolute.
TEST(DataFolderPath, IsUnknownWithoutAnAbsoluteHome) {
    EXPECT_EQ(dataFolderPath(QString(), QString()), std::nullopt);
    EXPECT_EQ(dataFolderPath(QStringLiteral("data"), QStringLiteral("home/me")), std::nullopt);
    // An absolute data home needs no home.
    EXPECT_EQ(dataFolderPath(QStringLiteral("/data"), QString()), QStringLiteral("/data/sanpo"));
}

// Each test leaves the working directory where it found it.
class EnterFolder : public ::testing::Test {
protected:
    void TearDown() override { QDir::setCurrent(start_); }
    QTemporaryDir dir_;
    // This is set when the fixture is constructed, before the test body calls enterFolder, so it
    // holds the directory TearDown must return to.
    QString start_ = QDir::currentPath();
};

// "two words" puts a space in the path, and the two missing levels above the target show that
// intermediate folders are created too. The current path is compared with the canonical path
// because the temporary directory may be reached through a symbolic link.
TEST_F(EnterFolder, CreatesMissingFoldersAndWorksInThem) {
    ASSERT_TRUE(dir_.isValid());
    const QString target = dir_.filePath(QStringLiteral("two words/deeper/sanpo"));
    EXPECT_EQ(enterFolder(target), std::nullopt);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir::currentPath(), QFileInfo(target).canonicalFilePath());
}

// Entering a folder that already exists leaves its contents alone: the 8-byte file written here is
// still 8 bytes when read relative to the new working directory, and the SOUND folder is still
// there.
TEST_F(EnterFolder, KeepsWhatAnExistingFolderHolds) {
    ASSERT_TRUE(dir_.isValid());
    const QString target = dir_.filePath(QStringLiteral("sanpo"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/SOUND")));
    QFile data(target + QStringLiteral("/jouhou.mrdt"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("VER011\r\n");
    data.close();
    EXPECT_EQ(enterFolder(target), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(QFileInfo(QStringLiteral("jouhou.mrdt")).size(), 8);
    EXPECT_TRUE(QFileInfo(QStringLiteral("SOUND")).isDir());
}

// Both a regular file at the target and a path that runs through that file must fail with a
// nonempty message and leave the working directory where it was.
TEST_F(EnterFolder, SaysWhyWhenAFileIsInTheWay) {
    ASSERT_TRUE(dir_.isValid());
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& target : {blocker, blocker + QStringLiteral("/sanpo")}) {
        const auto why = enterFolder(target);
        ASSERT_TRUE(why.has_value()) << target.toStdString();
        EXPECT_FALSE(why->isEmpty());
        EXPECT_EQ(QDir::currentPath(), start_);
    }
}
