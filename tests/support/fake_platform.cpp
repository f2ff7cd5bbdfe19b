/*
 * Holds the fake platform's behaviour that goes beyond recording. Random numbers are scripted,
 * fetches are kept pending until the test completes them, monitor queries fall back to one screen
 * at the origin when no monitors are listed, and balloon text is measured on a fixed grid.
 */
#include "tests/support/fake_platform.h"

#include "core/monitors.h"

// The clock starts at a fixed moment, so tests that set or advance time see the same values on
// every run.
FakePlatform::FakePlatform() : clock(QDate(2026, 12, 9), QTime(9, 30, 0)) {}

// Every draw is counted. When the script runs out, the default is returned and an underflow is
// counted, so a test can check it scripted enough numbers.
double FakePlatform::random() {
    ++randomDraws;
    if (randoms.empty()) {
        ++randomUnderflows;
        return defaultRandom;
    }
    const double v = randoms.front();
    randoms.pop_front();
    return v;
}

bool FakePlatform::startProgram(const QString& program, const QStringList& arguments) {
    programs.push_back({program, arguments});
    return programStartSucceeds;
}

// Nothing is fetched; the callback runs only when the test calls completeFetch.
void FakePlatform::fetch(const QString& url, FetchDone done) {
    fetches.push_back({url, std::move(done)});
}

bool FakePlatform::completeFetch(const QString& url, const FetchResult& result) {
    for (auto it = fetches.begin(); it != fetches.end(); ++it) {
        if (it->url == url) {
            // The callback is moved out and its entry erased before it runs, so a fetch it starts
            // stays pending; the function returns at once, so the loop never reuses its iterator.
            FetchDone done = std::move(it->done);
            fetches.erase(it);
            done(result);
            return true;
        }
    }
    return false;
}

// The first monitor is the primary one; with none listed, the configured screen size is used.
QSize FakePlatform::screenSize() const {
    return monitors.empty() ? screen : monitors.front().size();
}

QRect FakePlatform::primaryMonitor() const {
    return monitors.empty() ? QRect(QPoint(0, 0), screen) : monitors.front();
}

QRect FakePlatform::monitorAt(QPoint point) const {
    return monitors.empty() ? QRect(QPoint(0, 0), screen) : monitorFor(monitors, point);
}

std::optional<int> FakePlatform::balloonTextHeight(const QString& text, int width,
                                                   int limit) const {
    // A test-supplied measure takes over the grid entirely.
    if (measure) {
        return measure(text, width, limit);
    }
    constexpr int kLinePixels = 20;
    QString lines = text;
    // CR LF becomes one break, so each line break counts as a single row.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    int rows = 0;
    for (const QString& paragraph : lines.split(u'\n')) {
        int used = 0;
        ++rows;
        for (const QChar c : paragraph) {
            const int w = c.unicode() >= 0x1100 ? 16 : 8;
            // A new row starts before a character that would overflow, but never on an empty row,
            // so one over-wide character still fits its own row. For width 20, "abc" uses 8, then
            // 16; 'c' would reach 24, so it wraps, giving 2 rows, or 40 pixels.
            if (used > 0 && used + w > width) {
                ++rows;
                used = 0;
            }
            used += w;
        }
    }
    return rows * kLinePixels;
}
