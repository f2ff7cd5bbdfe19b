#include "ui/process/folder_claim.h"

#include "settings/file_ops.h"
#include "settings/own_file.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kShowYourself[] = "show\n";
constexpr char kShown[] = "ok\n";
// Names tried for the socket, when something that cannot be taken away
// stands at the first.
constexpr int kSocketNames = 3;
constexpr int kRetryMs = 100;

QString lockPathIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral(".sanpo.lock"));
}

// One name per folder, however it was reached (links, "..").
QStringList socketNamesFor(const QString& folder, const QString& socketDir) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) {
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    }
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256);
    const QString first =
        QDir(socketDir).filePath(QStringLiteral("sanpo-%1-%2")
                                     .arg(::getuid())
                                     .arg(QString::fromLatin1(hash.toHex().left(24))));
    QStringList names{first};
    for (int n = 2; n <= kSocketNames; ++n) {
        names << first + QStringLiteral("-%1").arg(n);
    }
    return names;
}

// A socket of this user: only such a one is asked (in a shared temporary
// folder another user could have put one there) or taken away.
bool isOwnSocket(const struct stat& st) {
    return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

// Takes away what stands at `path` where a name of the program's own should
// be: a file, a link (not what it points to), a pipe, an empty folder.
// Returns true when the name is free now.
bool clearName(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        return errno == ENOENT;
    }
    if (S_ISSOCK(st.st_mode) && !isOwnSocket(st)) {
        return false;
    }
    return (S_ISDIR(st.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData())) == 0;
}

} // namespace

QString userSocketDir() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    return QDir::tempPath(); // shared: the user's id is in the name
}

FolderClaim::FolderClaim(const QString& folder, const QString& socketDir)
    : folder_(folder), lockPath_(lockPathIn(folder)),
      socketNames_(socketNamesFor(folder, socketDir)) {}

FolderClaim::~FolderClaim() {
    if (server_) {
        server_->close();
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

FolderClaim::Outcome FolderClaim::claim(int patienceMs) {
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        const Answer answer = ask(static_cast<int>(deadline.remainingTime()));
        if (answer == Answer::Answered) {
            return Outcome::HandedOver;
        }
        const Lock taken = lock();
        if (taken != Lock::Held) {
            // Taken: no mascot holds the folder, and whatever socket is left
            // is stale. Unusable: the socket was the only sign there could be.
            listen(); // without it this mascot only cannot be called again
            return Outcome::Claimed;
        }
        if (answer == Answer::Silent || deadline.hasExpired()) {
            return Outcome::Stuck;
        }
        QThread::msleep(kRetryMs); // a mascot still starting, not listening yet
    }
}

FolderClaim::Answer FolderClaim::ask(int patienceMs) {
    for (const QString& name : socketNames_) {
        struct stat st {};
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0 || !isOwnSocket(st)) {
            continue;
        }
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(500)) {
            continue; // left by a mascot that is gone
        }
        socket.write(kShowYourself);
        socket.waitForBytesWritten(1000);
        // A mascot busy for a moment still answers.
        const QDeadlineTimer patience(std::max(patienceMs, 1000));
        while (!socket.canReadLine() && !patience.hasExpired() &&
               socket.state() == QLocalSocket::ConnectedState) {
            socket.waitForReadyRead(static_cast<int>(patience.remainingTime()));
        }
        if (socket.canReadLine() && socket.readLine(64) == kShown) {
            return Answer::Answered;
        }
        return Answer::Silent;
    }
    return Answer::NoOne;
}

FolderClaim::Lock FolderClaim::lock() {
    FileOps fs;
    const QByteArray path = QFile::encodeName(lockPath_);
    int fd = openOwnFile(fs, path, O_RDWR | O_CREAT, Links::Refused);
    if (fd < 0 && (errno == ELOOP || errno == EINVAL) && clearName(path)) {
        fd = openOwnFile(fs, path, O_RDWR | O_CREAT, Links::Refused);
    }
    if (fd < 0) {
        // The folder refuses the file, or something that cannot be taken
        // away stands there: the folder itself is locked instead.
        fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        return Lock::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Lock::Held : Lock::Unusable;
    }
    lockFd_ = fd;
    // For people who look: the lock itself is the system's, not this text.
    const QByteArray pid = QByteArray::number(::getpid()) + '\n';
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.constData(), pid.size(), 0);
    }
    return Lock::Taken;
}

bool FolderClaim::listen() {
    for (const QString& name : socketNames_) {
        if (!clearName(QFile::encodeName(name))) {
            continue;
        }
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_->listen(name)) {
            server_.reset();
            continue;
        }
        connect(server_.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* peer = server_->nextPendingConnection()) {
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                    if (!peer->canReadLine()) {
                        if (peer->bytesAvailable() > 64) {
                            peer->abort(); // not a start of this program
                        }
                        return;
                    }
                    if (peer->readLine(64) == kShowYourself) {
                        emit calledAgain();
                    }
                    peer->write(kShown);
                    peer->disconnectFromServer();
                });
            }
        });
        return true;
    }
    return false;
}
