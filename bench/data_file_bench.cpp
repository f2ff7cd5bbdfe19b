// Benchmarks of the data file against what a hostile disk holds: absurd
// texts, and a 2 GB file whose original must be kept before it is replaced.
#include "core/mascot.h"
#include "settings/data_file.h"
#include "tests/support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

#include <sys/stat.h>

namespace {

// Bytes the folder's files take on disk.
qint64 usedBytes(const QDir& dir) {
    qint64 used = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        struct stat st {};
        if (stat(QFile::encodeName(dir.filePath(name)).constData(), &st) == 0) {
            used += static_cast<qint64>(st.st_blocks) * 512;
        }
    }
    return used;
}

// A file edited by hand (the program writes no such texts): a name of
// 1,000,000 letters and three titles of 1,000,000 characters.
void BM_LoadAbsurdTexts(benchmark::State& state) {
    QTemporaryDir dir;
    FakePlatform platform;
    Mascot m(platform, QDir(dir.path()));
    setStoredDefaults(m.st, platform.screen);
    QList<QByteArray> lines = encodeDataFile(m.st).split('\n');
    constexpr int kNameLine = 1;
    constexpr int kFirstTitleLine = 38; // four lines to an article
    lines[kNameLine] = QByteArray(1'000'000, 'a') + '\r';
    for (int i = 0; i < 3; ++i) {
        lines[kFirstTitleLine + 4 * i] = QByteArray(1'000'000, 'x').replace("x", "\x8b\x4c") + '\r';
    }
    QFile file(dir.filePath(kDataFileName));
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the data file");
        return;
    }
    file.write(lines.join('\n'));
    file.close();
    for (auto _ : state) {
        JouhouYomikomi(m);
    }
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_LoadAbsurdTexts)->Unit(benchmark::kMillisecond);

// Quitting after loading a damaged 2 GB file (a good start, then 2 GB of
// zeros, sparse): the save that keeps the original. Reports the disk space
// the save added.
void BM_QuitAfterLoadingATwoGigabyteFile(benchmark::State& state) {
    QTemporaryDir dir;
    FakePlatform platform;
    Mascot m(platform, QDir(dir.path()));
    setStoredDefaults(m.st, platform.screen);
    const QByteArray start = encodeDataFile(m.st).left(4000);
    double added = 0;
    double loadMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QFile file(dir.filePath(kDataFileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size() ||
            !file.resize(qint64(2) << 30)) {
            state.SkipWithError("cannot make the 2 GB file");
            return;
        }
        file.close();
        const auto t0 = std::chrono::steady_clock::now();
        JouhouYomikomi(m);
        loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        const qint64 before = usedBytes(QDir(dir.path()));
        state.ResumeTiming();
        JouhouHozon(m);
        state.PauseTiming();
        added = static_cast<double>(usedBytes(QDir(dir.path())) - before);
        state.ResumeTiming();
    }
    state.counters["load_ms"] = loadMs;
    state.counters["disk_added_KB"] = added / 1024;
}
BENCHMARK(BM_QuitAfterLoadingATwoGigabyteFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every text the user types holding one letter under `range` stacked
// accents, as a name pasted from a "zalgo" generator: the save must cost
// time in proportion to the text, not to its square.
void BM_SaveTypedTextsOfStackedMarks(benchmark::State& state) {
    QTemporaryDir dir;
    FakePlatform platform;
    Mascot m(platform, QDir(dir.path()));
    setStoredDefaults(m.st, platform.screen);
    QString piled = QStringLiteral("あ");
    for (int i = 0; i < state.range(0); ++i) {
        piled += QChar(i % 2 == 0 ? 0x0301 : 0x0323);
    }
    m.st.masterName = piled;
    m.st.browserPath = piled;
    for (int i = 1; i <= kFeedSlots; ++i) {
        m.st.feedName[i] = piled;
        m.st.feedUrl[i] = piled;
    }
    for (auto _ : state) {
        JouhouHozon(m);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveTypedTextsOfStackedMarks)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(2)
    ->Range(4000, 32000)
    ->Complexity(benchmark::oN);

} // namespace
