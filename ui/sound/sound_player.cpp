#include "ui/sound/sound_player.h"

#include "settings/file_ops.h"
#include "settings/own_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

SoundPlayer::SoundPlayer(SoundChannelFactory makeChannel, qint64 maxFileBytes)
    : makeChannel_(std::move(makeChannel)), maxFileBytes_(maxFileBytes) {}
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::affordable(const QString& source) {
    if (source.startsWith(u':')) {
        return true; // built into the program
    }
    // Asked at every play: the user may replace the file while the mascot
    // runs. Opened the program's one way, so a pipe put there never holds it.
    FileOps fs;
    const FileHandle file(fs,
                          openOwnFile(fs, QFile::encodeName(source), O_RDONLY, Links::Followed));
    struct stat st {};
    const bool regular = file.valid() && fs.fstat(file.get(), &st) == 0;
    const bool ok = regular && st.st_size <= maxFileBytes_;
    if (ok) {
        refused_.erase(source);
    } else if (refused_.insert(source).second) {
        std::fprintf(
            stderr, "sanpo: the sound %s stays silent: %s\n", qUtf8Printable(source),
            regular ? qPrintable(
                          QStringLiteral("larger than %1 MiB").arg(maxFileBytes_ / (1024 * 1024)))
                    : "not a regular file");
    }
    return ok;
}

void SoundPlayer::play(const QString& source) {
    if (!affordable(source)) {
        channels_.erase(source);
        return;
    }
    std::unique_ptr<SoundChannel>& channel = channels_[source];
    if (!channel) {
        channel = makeChannel_(source);
        if (!channel) {
            return;
        }
    }
    channel->stop();
    channel->play();
}
