/*
 * Tests SoundPlayer by giving it a factory whose channels only write "stop <source>" or "play
 * <source>" into a shared SoundLog and count how many channels were built. Each play is expected
 * to stop and then play the source's channel, even a freshly built one. A source keeps one channel
 * across plays, and different sources get channels that don't interrupt each other. A factory that
 * returns null is asked again at the next play. With a size limit, files over it or not regular
 * are never opened and are reported once each on stderr, yet a file cut back under the limit plays
 * at its next call.
 */
#include "ui/sound/sound_player.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Channels that write what is done to them into one shared log, in order.
struct SoundLog {
    // Calls in the order they reached any channel, so the tests can check both the order and which
    // source each one hit.
    std::vector<std::string> events;
    // Number of channels the factory has built; one per distinct source shows the player reuses a
    // source's channel.
    int made = 0;
};

// A channel that makes no sound and only records stop and play.
class LoggingChannel : public SoundChannel {
public:
    LoggingChannel(SoundLog& log, QString source) : log_(log), source_(std::move(source)) {}
    void stop() override { log_.events.push_back("stop " + source_.toStdString()); }
    void play() override { log_.events.push_back("play " + source_.toStdString()); }

private:
    // A reference, so the log must outlive the channel; each test declares its SoundLog before the
    // player, so the player and its channels are destroyed first.
    SoundLog& log_;
    QString source_;
};

// Captures the log by reference, so every channel this factory builds writes into the same log.
SoundChannelFactory loggingFactory(SoundLog& log) {
    return [&log](const QString& source) -> std::unique_ptr<SoundChannel> {
        ++log.made;
        return std::make_unique<LoggingChannel>(log, source);
    };
}

using Events = std::vector<std::string>;

TEST(SoundPlayerTest, SameSourceAgainIsStoppedAndRestartedOnItsChannel) {
    SoundLog log;
    SoundPlayer player(loggingFactory(log));
    player.play(QStringLiteral(":/sounds/alarm.wav"));
    player.play(QStringLiteral(":/sounds/alarm.wav"));
    // The second play reuses the first channel rather than building another.
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.events, (Events{"stop :/sounds/alarm.wav", "play :/sounds/alarm.wav",
                                  "stop :/sounds/alarm.wav", "play :/sounds/alarm.wav"}));
}

// A file of `bytes` bytes in `dir`; returns its path.
QString fileOfSize(const QTemporaryDir& dir, const char* name, qint64 bytes) {
    // Only the size matters to the player's limit; resize fills the file with zero bytes.
    QFile f(dir.filePath(QString::fromLatin1(name)));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros may only be used in functions
    // returning void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(bytes));
    return f.fileName();
}

TEST(SoundPlayerTest, DifferentSourcesSoundTogether) {
    QTemporaryDir dir;
    // A real file on disk, so this source is size-checked.
    const QString chime = fileOfSize(dir, "jihou.wav", 100);
    const std::string c = chime.toStdString();
    SoundLog log;
    SoundPlayer player(loggingFactory(log));
    player.play(QStringLiteral(":/sounds/alarm.wav"));
    player.play(chime);
    player.play(QStringLiteral(":/sounds/alarm.wav"));
    // One channel for the alarm and one for the chime, even though the alarm is played twice.
    EXPECT_EQ(log.made, 2);
    // Starting the chime leaves the alarm alone; only its own replay stops it.
    EXPECT_EQ(log.events,
              (Events{"stop :/sounds/alarm.wav", "play :/sounds/alarm.wav", "stop " + c,
                      "play " + c, "stop :/sounds/alarm.wav", "play :/sounds/alarm.wav"}));
}

TEST(SoundPlayerTest, SourceWithoutChannelStaysSilent) {
    // Counts factory calls, since no channel is ever built to log anything.
    int asked = 0;
    SoundPlayer player([&asked](const QString&) -> std::unique_ptr<SoundChannel> {
        ++asked;
        return nullptr;
    });
    player.play(QStringLiteral(":/x.wav"));
    player.play(QStringLiteral(":/x.wav"));
    // The null result is not kept, so the second play asks the factory again.
    EXPECT_EQ(asked, 2);
}

TEST(SoundPlayerTest, FilesTooLargeOrNotRegularAreNeverReadAndSaySoOnce) {
    QTemporaryDir dir;
    const QString fits = fileOfSize(dir, "fits.wav", 1000);
    const QString huge = fileOfSize(dir, "huge.wav", 1001);
    const QString pipe = dir.filePath(QStringLiteral("pipe.wav"));
    // A named pipe is not a regular file; opening it for reading would block without a writer, so
    // this test hangs if the player tries to read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    SoundLog log;
    // A limit of 1000 bytes: fits.wav at exactly 1000 passes, huge.wav at 1001 is refused.
    SoundPlayer player(loggingFactory(log), 1000);

    ::testing::internal::CaptureStderr();
    player.play(fits);
    player.play(huge);
    player.play(huge);
    player.play(pipe);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // Only fits.wav gets a channel.
    EXPECT_EQ(log.made, 1);
    // Two lines: one for huge.wav despite two plays, one for the pipe.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
    EXPECT_NE(told.find("huge.wav"), std::string::npos);

    // Cut down to size, the file sounds at the next play.
    ASSERT_TRUE(QFile::resize(huge, 10));
    // The size is checked again at this play, so the earlier refusal is not remembered for the
    // path.
    player.play(huge);
    EXPECT_EQ(log.made, 2);
}

} // namespace
