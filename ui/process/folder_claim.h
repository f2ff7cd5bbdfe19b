#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// One mascot per data folder. Whether the folder has its mascot is decided
// by asking it, over a local socket named after the folder: a mascot that
// answers is told to show itself, and the later start leaves. Two starts at
// once are kept apart by a lock the system holds for the running process
// (flock on the folder's ".sanpo.lock"), which goes with the process
// whatever way it ends: what the lock file holds (nothing, garbage, another
// process's number) means nothing, and a link, pipe or folder put in its
// place is taken away or, where it cannot be, the folder itself is locked.
class FolderClaim : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Claimed,    // this process is the folder's mascot
        HandedOver, // another one is, and has been told
        Stuck,      // another live process holds the folder but does not answer
    };

    // `folder` is the data folder, `socketDir` where the socket goes (the
    // user's runtime folder).
    FolderClaim(const QString& folder, const QString& socketDir);
    ~FolderClaim() override;
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    // Claims the folder or hands over to its mascot; waits at most
    // `patienceMs` for a mascot that is still starting or busy.
    [[nodiscard]] Outcome claim(int patienceMs = 5000);

    // The socket's first name; where something else stands there that
    // cannot be taken away, the mascot listens under the next one.
    [[nodiscard]] QString socketName() const { return socketNames_.first(); }
    [[nodiscard]] QString lockPath() const { return lockPath_; }

signals:
    // Another start on this folder handed over to this process.
    void calledAgain();

private:
    enum class Lock { Taken, Held, Unusable };
    enum class Answer { NoOne, Answered, Silent };

    Answer ask(int patienceMs);
    Lock lock();
    bool listen();

    QString folder_;
    QString lockPath_;
    QStringList socketNames_;
    int lockFd_ = -1;
    std::unique_ptr<QLocalServer> server_;
};

// Where this user's sockets go: $XDG_RUNTIME_DIR, else the temporary folder.
[[nodiscard]] QString userSocketDir();
