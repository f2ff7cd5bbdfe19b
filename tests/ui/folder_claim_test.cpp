#include "ui/process/folder_claim.h"

#include "tests/ui/wait_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FolderClaimTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QTemporaryDir sockets;

    QString lockPath() const { return FolderClaim(folder.path(), sockets.path()).lockPath(); }
    QString socketName() const { return FolderClaim(folder.path(), sockets.path()).socketName(); }

    // Claims the folder from another thread, as a second start would, while
    // this thread's event loop lets the first one answer.
    FolderClaim::Outcome claimAside(int patienceMs = 5000) {
        auto outcome = std::async(std::launch::async, [&] {
            FolderClaim second(folder.path(), sockets.path());
            return second.claim(patienceMs);
        });
        waitUntil(
            [&] { return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return outcome.get();
    }
};

TEST_F(FolderClaimTest, ASecondStartHandsOverToTheFirstWhichIsCalled) {
    FolderClaim first(folder.path(), sockets.path());
    ASSERT_EQ(first.claim(), FolderClaim::Outcome::Claimed);
    int called = 0;
    QObject::connect(&first, &FolderClaim::calledAgain, [&called] { ++called; });

    EXPECT_EQ(claimAside(), FolderClaim::Outcome::HandedOver);
    ASSERT_TRUE(waitUntil([&] { return called == 1; }));
    // The same folder reached by another spelling is the same folder.
    FolderClaim other(folder.path() + QStringLiteral("/."), sockets.path());
    EXPECT_EQ(other.socketName(), first.socketName());
}

TEST_F(FolderClaimTest, ALockLeftByACrashedRunDoesNotBlock) {
    // A run that took the lock and the socket's name, then died.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderClaim crashed(folder.path(), sockets.path());
        ::_exit(crashed.claim(0) == FolderClaim::Outcome::Claimed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(lockPath()));
    ASSERT_TRUE(QFileInfo::exists(socketName()));

    FolderClaim next(folder.path(), sockets.path());
    EXPECT_EQ(next.claim(), FolderClaim::Outcome::Claimed);
    EXPECT_EQ(claimAside(), FolderClaim::Outcome::HandedOver);
}

// What a power cut, a hand or another program leaves in the lock's place:
// no mascot answers for any of them, so each is taken over at once.
TEST_F(FolderClaimTest, WhateverStandsInTheLocksPlaceIsTakenOverWhenNoMascotAnswers) {
    const QString lock = lockPath();
    const QByteArray lockName = QFile::encodeName(lock);
    auto write = [&lock](const QByteArray& bytes) {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> leftovers{
        {"empty", [&] { write({}); }},
        {"garbage", [&] { write("\xff\xfe\x00junk\n\n"); }},
        // The number of a live process of this very program (this test).
        {"a live process", [&] { write(QByteArray::number(::getpid()) + "\nsanpo\nhost\n"); }},
        {"a dangling link",
         [&] { ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("gone")), lock)); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lockName.constData(), 0600), 0); }},
        {"an empty folder", [&] { ASSERT_TRUE(QDir().mkdir(lock)); }},
        {"a full folder", [&] { ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/inside"))); }},
    };
    for (const auto& [what, make] : leftovers) {
        SCOPED_TRACE(what);
        QDir(lock).removeRecursively();
        QFile::remove(lock);
        make();
        {
            FolderClaim first(folder.path(), sockets.path());
            ASSERT_EQ(first.claim(300), FolderClaim::Outcome::Claimed);
            EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("gone"))))
                << "nothing is made where a link points";
            // And it holds: a second start hands over to it.
            EXPECT_EQ(claimAside(300), FolderClaim::Outcome::HandedOver);
        }
    }
}

TEST_F(FolderClaimTest, SomethingInTheSocketsPlaceDoesNotKeepLaterStartsOut) {
    ASSERT_TRUE(QDir().mkpath(socketName() + QStringLiteral("/inside")));
    FolderClaim first(folder.path(), sockets.path());
    ASSERT_EQ(first.claim(300), FolderClaim::Outcome::Claimed);
    EXPECT_EQ(claimAside(300), FolderClaim::Outcome::HandedOver);
    EXPECT_TRUE(QFileInfo::exists(socketName() + QStringLiteral("/inside")))
        << "what someone put there stays";
}

TEST_F(FolderClaimTest, ALiveHolderThatNeverAnswersIsNotJoined) {
    // A mascot that holds the folder (the lock is the system's) but is not
    // listening: hung, or stopped in its start.
    const int held = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    FolderClaim second(folder.path(), sockets.path());
    EXPECT_EQ(second.claim(300), FolderClaim::Outcome::Stuck);
    ::close(held);
}

} // namespace
