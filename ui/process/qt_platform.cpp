#include "ui/process/qt_platform.h"

#include "core/monitors.h"
#include "ui/network/http_download.h"
#include "ui/sound/effect_channel.h"
#include "ui/sound/sound_player.h"
#include "ui/widgets/balloon_font.h"
#include "ui/widgets/balloon_labels.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVarLengthArray>

#include <cstdio>

namespace {

// What the mascot assumes while no monitor is connected.
constexpr QRect kNoScreen(0, 0, 1280, 800);

Platform::FetchResult failure(QString reason) {
    return {false, {}, std::move(reason)};
}

} // namespace

QtPlatform::QtPlatform() : QtPlatform(FetchLimits{}) {}
QtPlatform::QtPlatform(FetchLimits limits)
    : limits_(limits), sounds_(std::make_unique<SoundPlayer>(&EffectChannel::make)),
      downloads_(std::make_unique<QObject>()) {}
QtPlatform::~QtPlatform() = default;

QDateTime QtPlatform::now() const {
    // The tick reads the clock several times every 16 ms; asking the time zone
    // each time stats /etc/localtime. The offset only changes on a minute.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = ms / 60000;
    if (minute != offsetMinute_) {
        offsetMinute_ = minute;
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetSeconds_);
}

// Monitors are the screens' whole geometry, not their available part: the
// character stays above panels and docks like any window kept on top, and
// the free area X11 desktops publish is one rectangle for all monitors
// together, left unset by many window managers.
QSize QtPlatform::screenSize() const {
    return primaryMonitor().size();
}

std::optional<int> QtPlatform::balloonTextHeight(const QString& text, int width, int limit) const {
    if (!balloonFont_) {
        balloonFont_ = balloonFont(kBalloonTextPixels);
    }
    return BalloonText::measure(text, *balloonFont_, width, limit);
}

QRect QtPlatform::primaryMonitor() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    return area.isEmpty() ? kNoScreen : area;
}

QRect QtPlatform::monitorAt(QPoint point) const {
    QVarLengthArray<QRect, 8> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        monitors.append(screen->geometry());
    }
    const QRect area = monitorFor(monitors, point);
    return area.isEmpty() ? kNoScreen : area;
}

void QtPlatform::seedRandom(quint32 seed) {
    rng_.seed(seed);
}

double QtPlatform::random() {
    return uniform_(rng_);
}

void QtPlatform::playSound(const QString& source) {
    sounds_->play(source);
}

void QtPlatform::beep() {
    QApplication::beep();
}

bool QtPlatform::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool QtPlatform::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

void QtPlatform::fetch(const QString& url, FetchDone answer) {
    FetchDone done = [this, answer = std::move(answer)](const FetchResult& result) {
        answer(result);
        if (onAnswered_) {
            onAnswered_();
        }
    };
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != u"http" && scheme != u"https")) {
        // Still answered later, as every fetch is.
        QTimer::singleShot(0, [done = std::move(done)] {
            done(failure(QStringLiteral("not an http or https address")));
        });
        return;
    }
    HttpDownload::Limits limits;
    limits.timeoutMs = limits_.timeoutMs;
    limits.maxBodyBytes = limits_.maxBodyBytes;
    HttpDownload::start(address, limits, std::move(done), downloads_.get());
}

void QtPlatform::warn(const QString& line) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

void QtPlatform::quit(int status) {
    quitAsked_ = true;
    QMetaObject::invokeMethod(
        qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}
