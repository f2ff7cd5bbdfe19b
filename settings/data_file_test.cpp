/*
 * Checks the data file end to end through the MascotTest fixture, whose Mascot `m` keeps its files
 * in a temporary directory. JouhouHozon writes the file, JouhouYomikomi reads it back into a
 * second Mascot or into `m`, and the raw bytes are compared line by line. DamagedFileTest encodes
 * a known good state, and each of its tests then spoils those bytes in one way. It checks what
 * survives, what falls back to defaults, what the read result counts, and that the first later
 * save keeps the spoiled original as a backup. The remaining tests cover encodings, text and
 * number limits, blocked or failing writes and the presence check.
 */
#include "settings/data_file.h"

#include "core/startup.h"
#include "feeds/feed_text.h"
#include "feeds/seen_articles_file.h"
#include "settings/cp932.h"
#include "settings/save_failure.h"
#include "tests/support/mascot_fixture.h"

#include <QFile>
#include <QList>
#include <QStringEncoder>

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Splits a written file into its lines without their CR LF, failing the test when any line lacks
// the CR or the file does not end in a line break; the empty piece after the final LF is dropped
// so the count equals the number of lines.
QList<QByteArray> lines(const QByteArray& file) {
    QList<QByteArray> out = file.split('\n');
    EXPECT_TRUE(out.last().isEmpty()) << "the last line ends with CR LF";
    out.removeLast();
    for (QByteArray& l : out) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return out;
}

// The whole file a first run writes on a 1280 x 800 screen, spelt out.
QByteArray expectedFirstRunFile() {
    // Builds all 838 lines in order: 2 + 12 + 3 + 20 + 1 + 200 * 4 = 838.
    QByteArray f;
    auto line = [&f](const QByteArray& l) { f += l + "\r\n"; };
    line("VER011");
    line(encodeCp932(QStringLiteral("あなた")));
    // Twelve numbers, each non-negative one with a space on both sides; 600 and 339 are the
    // centred position for 1280 x 800 and 100 the default size, matching raw indices 10 to 12 in
    // the round-trip test.
    for (const char* n : {" 1 ", " 1 ", " 1 ", " 1 ", " 0 ", " 5 ", " 0 ", " 0 ", " 600 ", " 339 ",
                          " 100 ", " 31 "}) {
        line(n);
    }
    line("");
    line("");
    line(" 11 ");
    // Twenty empty text lines for the feed slots, which a first run leaves blank.
    for (int i = 0; i < 20; ++i) {
        line("");
    }
    // The last fetch text, empty before any fetch.
    line("");
    for (int i = 0; i < 200; ++i) {
        line("");
        line("");
        line(" 0 ");
        line("");
    }
    return f;
}

// Shares MascotTest unchanged; the name groups these tests and is the base DamagedFileTest
// extends.
class DataFileTest : public MascotTest {};

// Pins the exact bytes, so any change to field order, number format, line ending or defaults shows
// up here.
TEST_F(DataFileTest, FirstRunDefaultsAreWrittenByteForByte) {
    setStoredDefaults(m.st, QSize(1280, 800));
    ASSERT_TRUE(JouhouHozon(m));
    const QByteArray file = readFile(kDataFileName);
    EXPECT_EQ(lines(file).size(), kDataFileLines);
    EXPECT_EQ(file, expectedFirstRunFile());
}

TEST_F(DataFileTest, EveryFieldRoundTrips) {
    MascotState& st = m.st;
    setStoredDefaults(st, platform.screen);
    // Leading spaces, a comma and double quotes must come back untouched: one value per line needs
    // no quoting.
    st.masterName = QStringLiteral("  ご主人, \"様\"");
    st.soundOn = 0;
    st.timeSignalOn = 0;
    st.chatterOn = 0;
    st.normalTalkOn = 0;
    st.feedTalkOn = 1;
    st.talkInterval = 10;
    st.autoFetchMode = 3;
    st.pinned = 1;
    st.posX = -12;
    // The lowest 16-bit value, which must not be clamped.
    st.posY = -32768;
    // 300 is read back as it stands, so it lies inside the size range, while 301 does not (see
    // SizeOutsideItsRange...).
    st.displayScale = 300;
    st.walkInterval = 1;
    st.browserPath = QStringLiteral("/usr/bin/firefox-esr");
    st.alarmTime = QStringLiteral("0730");
    st.charEntry = 4;
    // Slots are indexed from 1, up to kFeedSlots and kArticleSlots inclusive.
    for (int i = 1; i <= kFeedSlots; ++i) {
        st.feedName[i] = QStringLiteral("ニュース%1, \"速報\"").arg(i);
        st.feedUrl[i] = QStringLiteral("https://example.jp/%1/rss?a=1&b=2").arg(i);
    }
    st.lastFetchText = QStringLiteral("2026/12/09 9:30:00");
    for (int i = 1; i <= kArticleSlots; ++i) {
        st.articleTitle[i] = QStringLiteral(" 記事 %1 「見出し」～").arg(i);
        st.articleLink[i] = QStringLiteral("https://example.jp/a/%1").arg(i);
        st.articleRead[i] = i % 2;
        // Maps article i to feed ((i - 1) mod kFeedSlots) + 1, so article kFeedSlots + 1 points
        // back at feed 1.
        st.articleFeedUrl[i] = st.feedUrl[(i - 1) % kFeedSlots + 1];
    }
    ASSERT_TRUE(JouhouHozon(m));

    // A separate platform and Mascot on the same directory, so every value checked must come from
    // the file.
    FakePlatform other;
    Mascot loaded(other, QDir(dir.path()));
    const DataFileReadResult r = JouhouYomikomi(loaded);
    EXPECT_TRUE(r.complete());
    // A file the program wrote itself asks for no backup on its next save.
    EXPECT_FALSE(loaded.backupBeforeSave);
    EXPECT_TRUE(loaded.stateReady);
    const MascotState& l = loaded.st;
    EXPECT_EQ(l.masterName, st.masterName);
    EXPECT_EQ(l.soundOn, 0);
    EXPECT_EQ(l.feedTalkOn, 1);
    EXPECT_EQ(l.talkInterval, 10);
    EXPECT_EQ(l.autoFetchMode, 3);
    EXPECT_EQ(l.pinned, 1);
    EXPECT_EQ(l.posX, -12);
    EXPECT_EQ(l.posY, -32768);
    EXPECT_EQ(l.displayScale, 300);
    EXPECT_EQ(l.walkInterval, 1);
    EXPECT_EQ(l.browserPath, st.browserPath);
    EXPECT_EQ(l.alarmTime, st.alarmTime);
    EXPECT_EQ(l.charEntry, 4);
    EXPECT_EQ(l.feedName, st.feedName);
    EXPECT_EQ(l.feedUrl, st.feedUrl);
    EXPECT_EQ(l.lastFetchText, st.lastFetchText);
    EXPECT_EQ(l.articleTitle, st.articleTitle);
    EXPECT_EQ(l.articleLink, st.articleLink);
    EXPECT_EQ(l.articleRead, st.articleRead);
    EXPECT_EQ(l.articleFeedUrl, st.articleFeedUrl);

    const QList<QByteArray> raw = lines(readFile(kDataFileName));
    // A negative number takes the minus sign where a non-negative one has its leading space.
    EXPECT_EQ(raw[10], "-12 ");
    EXPECT_EQ(raw[11], "-32768 ");
    EXPECT_EQ(raw[12], " 300 ");
}

TEST_F(DataFileTest, NumbersBeyondSixteenBitsAreClampedWhenWritten) {
    setStoredDefaults(m.st, platform.screen);
    // These values fit an int but not 16 bits; the file gets the nearest bound.
    m.st.posX = 40000;
    m.st.posY = -40000;
    ASSERT_TRUE(JouhouHozon(m));
    const QList<QByteArray> raw = lines(readFile(kDataFileName));
    EXPECT_EQ(raw[10], " 32767 ");
    EXPECT_EQ(raw[11], "-32768 ");
}

TEST_F(DataFileTest, UnmappableCharacterIsStoredAsQuestionMark) {
    setStoredDefaults(m.st, platform.screen);
    m.st.articleTitle[1] = QStringLiteral("価格は€100");
    ASSERT_TRUE(JouhouHozon(m));
    FakePlatform other;
    Mascot loaded(other, QDir(dir.path()));
    JouhouYomikomi(loaded);
    EXPECT_EQ(loaded.st.articleTitle[1], QStringLiteral("価格は?100"));
}

TEST_F(DataFileTest, LineBreakInsideATextBecomesOneSpace) {
    setStoredDefaults(m.st, platform.screen);
    // CR LF, lone LF and lone CR each collapse to one space, so the file keeps 838 lines and the
    // link on the next line stays in its place.
    m.st.articleTitle[1] = QStringLiteral("上\r\n下\n右\r左");
    m.st.articleLink[1] = QStringLiteral("https://example.jp/x");
    ASSERT_TRUE(JouhouHozon(m));
    EXPECT_EQ(lines(readFile(kDataFileName)).size(), kDataFileLines);
    FakePlatform other;
    Mascot loaded(other, QDir(dir.path()));
    EXPECT_TRUE(JouhouYomikomi(loaded).complete());
    EXPECT_EQ(loaded.st.articleTitle[1], QStringLiteral("上 下 右 左"));
    EXPECT_EQ(loaded.st.articleLink[1], QStringLiteral("https://example.jp/x"));
}

TEST_F(DataFileTest, AnyFirstLineIsAcceptedAndIntegersIgnoreSurroundingSpace) {
    setStoredDefaults(m.st, platform.screen);
    m.st.talkInterval = 7;
    QByteArray file = encodeDataFile(m.st);
    // Overwrites the six-byte version tag; the reader does not check it.
    file.replace(0, 6, "VER999");
    // Moves the spaces around talkInterval's 7 to show that the integer parse trims both sides.
    file.replace("\r\n 7 \r\n", "\r\n   7\r\n");
    writeFile(kDataFileName, file);
    EXPECT_TRUE(JouhouYomikomi(m).complete());
    EXPECT_EQ(m.st.talkInterval, 7);
}

// A file damaged in each way keeps what could be read; the rest take their
// defaults, and the damaged original is kept as a backup at the next save.
class DamagedFileTest : public DataFileTest {
protected:
    // Encodes a state with known text, number and article values into `good`, then resets `m.st`
    // to a default-constructed record so each test sees only what its own read brings back.
    void SetUp() override {
        setStoredDefaults(m.st, platform.screen);
        m.st.masterName = QStringLiteral("太郎");
        m.st.talkInterval = 9;
        m.st.feedName[1] = QStringLiteral("ニュース");
        m.st.feedUrl[1] = QStringLiteral("http://127.0.0.1/rss");
        m.st.articleTitle[1] = QStringLiteral("見出し");
        m.st.articleRead[1] = 1;
        good = encodeDataFile(m.st);
        m.st = MascotState{};
    }
    QByteArray good;

    // Checks that the read asked for a backup, that the first save copies the exact original bytes
    // to the .bak name while writing a full new file, and that a second save leaves that backup as
    // it was.
    void expectBackupOnSave(const QByteArray& original) {
        EXPECT_TRUE(m.backupBeforeSave);
        ASSERT_TRUE(JouhouHozon(m));
        EXPECT_EQ(readFile(kDataFileBackupName), original);
        EXPECT_EQ(lines(readFile(kDataFileName)).size(), kDataFileLines);
        // Only the first save after the load keeps a copy.
        m.st.masterName = QStringLiteral("次");
        ASSERT_TRUE(JouhouHozon(m));
        EXPECT_EQ(readFile(kDataFileBackupName), original);
    }
};

TEST_F(DamagedFileTest, FileEndingEarlyKeepsWhatWasRead) {
    // Cuts right after the line holding the first article title, keeping its CR LF so the last
    // line read is whole.
    const qsizetype cut = good.indexOf("\r\n", good.indexOf(encodeCp932(QStringLiteral("見出し"))));
    const QByteArray shortFile = good.left(cut + 2);
    writeFile(kDataFileName, shortFile);
    const DataFileReadResult r = JouhouYomikomi(m);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.linesRead, 39);
    EXPECT_EQ(m.st.masterName, QStringLiteral("太郎"));
    EXPECT_EQ(m.st.talkInterval, 9);
    EXPECT_EQ(m.st.feedUrl[1], QStringLiteral("http://127.0.0.1/rss"));
    EXPECT_EQ(m.st.articleTitle[1], QStringLiteral("見出し"));
    EXPECT_EQ(m.st.articleRead[1], 0) << "the read mark was beyond the end";
    expectBackupOnSave(shortFile);
}

TEST_F(DamagedFileTest, NonNumberAndOutOfRangeNumbersTakeTheirDefaults) {
    // Once with text that is no number and once with a number beyond 16 bits: each counts as one
    // bad line and leaves talkInterval at its default of 5.
    for (const QByteArray& talk : {QByteArray("nine"), QByteArray(" 40000 ")}) {
        QByteArray bad = good;
        bad.replace("\r\n 9 \r\n", "\r\n" + talk + "\r\n"); // talkInterval
        writeFile(kDataFileName, bad);
        const DataFileReadResult r = JouhouYomikomi(m);
        EXPECT_EQ(r.badLines, 1) << talk.constData();
        EXPECT_EQ(r.linesRead, kDataFileLines);
        EXPECT_EQ(m.st.talkInterval, 5);
        EXPECT_EQ(m.st.masterName, QStringLiteral("太郎"));
        EXPECT_EQ(m.st.feedName[1], QStringLiteral("ニュース"));
        EXPECT_EQ(m.st.articleRead[1], 1);
        expectBackupOnSave(bad);
        // Removed so the next round's backup takes the .bak name again rather than .bak2.
        QFile::remove(path(kDataFileBackupName));
    }
}

// Unlike other numbers, an out-of-range size is moved to the nearer end and counted in
// movedNumbers, not badLines; even 40000, beyond 16 bits, is moved rather than refused.
TEST_F(DamagedFileTest, SizeOutsideItsRangeIsBroughtIntoItAndTheOriginalKept) {
    // Edited by hand: the nearer end of what the program offers.
    const std::pair<int, int> sizes[] = {{40000, kMaxDisplayScale}, {301, kMaxDisplayScale},
                                         {49, kMinDisplayScale},    {0, kMinDisplayScale},
                                         {-50, kMinDisplayScale},   {-32768, kMinDisplayScale}};
    for (const auto& [stored, read] : sizes) {
        QByteArray edited = good;
        // The replacement drops the surrounding spaces, which the reader does not need.
        edited.replace("\r\n 100 \r\n", "\r\n" + QByteArray::number(stored) + "\r\n");
        writeFile(kDataFileName, edited);
        const DataFileReadResult r = JouhouYomikomi(m);
        EXPECT_EQ(m.st.displayScale, read) << stored;
        EXPECT_EQ(r.badLines, 0) << stored;
        EXPECT_EQ(r.movedNumbers, 1) << stored;
        // walkInterval follows the size line, so a reading that lost its place would show here.
        EXPECT_EQ(m.st.walkInterval, 31) << "the lines after it are read as they stand";
        EXPECT_EQ(m.st.talkInterval, 9);
        expectBackupOnSave(edited);
        QFile::remove(path(kDataFileBackupName));
    }
    // The ends and every size between are taken as they stand.
    for (const int size : {kMinDisplayScale, 110, kMaxDisplayScale}) {
        QByteArray edited = good;
        // Spaces are put back the way the writer places them, so only the value itself could make
        // keepOriginal true.
        edited.replace("\r\n 100 \r\n", "\r\n " + QByteArray::number(size) + " \r\n");
        writeFile(kDataFileName, edited);
        const DataFileReadResult r = JouhouYomikomi(m);
        EXPECT_EQ(m.st.displayScale, size);
        EXPECT_FALSE(r.keepOriginal()) << size;
    }
}

TEST_F(DamagedFileTest, UnreadableFileIsKeptAsBackupBeforeItIsReplaced) {
    // Root bypasses file permissions, so chmod 0 would not make the file unreadable.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads any file";
    }
    writeFile(kDataFileName, good);
    // Mode 0 makes the open fail; the read falls back to defaults yet still asks for a backup,
    // because a file stands at the name.
    ASSERT_EQ(chmod(path(kDataFileName).toLocal8Bit().constData(), 0), 0);
    EXPECT_EQ(JouhouYomikomi(m).linesRead, 0);
    EXPECT_EQ(m.st.masterName, QStringLiteral("あなた"));
    EXPECT_TRUE(m.backupBeforeSave);
    ASSERT_TRUE(JouhouHozon(m));
    EXPECT_TRUE(QFile::exists(path(kDataFileBackupName)));
}

TEST_F(DamagedFileTest, PipeInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
    ASSERT_EQ(mkfifo(path(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);
    // The data file's name is a link to a named pipe; links are followed for this file, so the
    // pipe itself must be refused without blocking.
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), path(kDataFileName)));
    EXPECT_EQ(JouhouYomikomi(m).linesRead, 0);
    // The save fails rather than replacing the link, so what stands at the name is left as it was.
    EXPECT_FALSE(JouhouHozon(m));
    EXPECT_TRUE(QFileInfo(path(kDataFileName)).isSymLink()) << "the link stays as it was";
}

TEST_F(DamagedFileTest, FileWithLoneLineFeedsReadsAsWell) {
    QByteArray lf = good;
    // Every CR LF becomes a lone LF; complete() still demands all 838 lines and no bad ones.
    lf.replace("\r\n", "\n");
    writeFile(kDataFileName, lf);
    EXPECT_TRUE(JouhouYomikomi(m).complete());
    EXPECT_EQ(m.st.masterName, QStringLiteral("太郎"));
}

TEST_F(DamagedFileTest, AnEarlierBackupIsNeverRemoved) {
    // A backup from an earlier load already holds the .bak name.
    writeFile(kDataFileBackupName, "what an earlier damaged file held");
    const QByteArray shortFile = good.left(200);
    writeFile(kDataFileName, shortFile);
    JouhouYomikomi(m);
    ASSERT_TRUE(JouhouHozon(m));
    EXPECT_EQ(readFile(kDataFileBackupName), "what an earlier damaged file held");
    // The new backup takes the next free name, .bak2, and the older one is untouched.
    EXPECT_EQ(readFile(kDataFileBackupName + QStringLiteral("2")), shortFile);
}

// What an editor may save the file as: read as such, kept before the first
// rewrite in the code page.
TEST_F(DamagedFileTest, FileSavedInAnotherEncodingIsReadAsSuchAndKept) {
    m.st.masterName = QStringLiteral("太郎");
    m.st.feedName[1] = QStringLiteral("ニュース");
    m.st.articleTitle[1] = QStringLiteral("見出し €");
    const QByteArray cp932 = encodeDataFile(m.st);
    QString text = decodeCp932(cp932);
    // The code page turned € into ?; putting € back gives the other encodings a character the code
    // page cannot hold, showing that they are decoded as themselves.
    text.replace(QStringLiteral("見出し ?"), QStringLiteral("見出し €"));
    // UTF-16 is only recognised by its byte-order mark, so WriteBom is set.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QList<std::pair<QByteArray, DataFileEncoding>> forms{
        {text.toUtf8(), DataFileEncoding::Utf8},
        {"\xEF\xBB\xBF" + text.toUtf8(), DataFileEncoding::Utf8},
        {utf16(text), DataFileEncoding::Utf16},
        {cp932, DataFileEncoding::Cp932},
    };
    for (const auto& [bytes, encoding] : forms) {
        // Each form starts without a backup, so whether one exists after the save tells if this
        // form asked for it.
        QFile::remove(path(kDataFileBackupName));
        writeFile(kDataFileName, bytes);
        // Cleared so the values checked come from this read alone.
        m.st = MascotState{};
        const DataFileReadResult r = JouhouYomikomi(m);
        EXPECT_EQ(r.encoding, encoding);
        EXPECT_TRUE(r.complete());
        EXPECT_EQ(m.st.masterName, QStringLiteral("太郎"));
        EXPECT_EQ(m.st.feedName[1], QStringLiteral("ニュース"));
        const bool foreign = encoding != DataFileEncoding::Cp932;
        EXPECT_EQ(m.st.articleTitle[1],
                  foreign ? QStringLiteral("見出し €") : QStringLiteral("見出し ?"));
        ASSERT_TRUE(JouhouHozon(m));
        EXPECT_EQ(QFile::exists(path(kDataFileBackupName)), foreign);
        if (foreign) {
            EXPECT_EQ(readFile(kDataFileBackupName), bytes);
            // The rewrite is in the code page, so € becomes ? again and the file equals the
            // code-page form byte for byte.
            EXPECT_EQ(readFile(kDataFileName), cp932);
        }
    }
    // Half-width kana in code page 932 can be valid UTF-8 ("ﾕｷ" is "շ").
    const QByteArray kana = encodeCp932(QStringLiteral("VER011\r\nﾕｷ\r\n"));
    // These bytes form only two-byte UTF-8 sequences and no character of three bytes or more, so
    // detection keeps the code page.
    EXPECT_EQ(detectDataFileEncoding(kana), DataFileEncoding::Cp932);
}

TEST_F(DamagedFileTest, OverlongTextsAreCutAtLoadAndTheOriginalKept) {
    QByteArray huge = good;
    // A million-byte name and a 300,000-byte title, both far below kMaxDataFileBytes, so reading
    // carries on past them to the later lines.
    const QByteArray name = QByteArray(1'000'000, 'a');
    huge.replace(encodeCp932(QStringLiteral("太郎")), name);
    const QByteArray title = QByteArray(300'000, 'b') + encodeCp932(QStringLiteral("見"));
    huge.replace(encodeCp932(QStringLiteral("見出し")), title);
    writeFile(kDataFileName, huge);
    const DataFileReadResult r = JouhouYomikomi(m);
    EXPECT_EQ(r.cutTexts, 2);
    EXPECT_EQ(r.linesRead, kDataFileLines);
    // Typed and fetched texts have different limits: the name is cut to kMaxTypedText characters
    // and the title to kMaxFetchedText.
    EXPECT_EQ(m.st.masterName, QString(kMaxTypedText, u'a'));
    EXPECT_EQ(m.st.articleTitle[1].size(), kMaxFetchedText);
    EXPECT_EQ(m.st.articleRead[1], 1) << "the lines after a long one read as ever";
    EXPECT_EQ(m.st.feedName[1], QStringLiteral("ニュース"));
    expectBackupOnSave(huge);
}

TEST_F(DataFileTest, WhatTheProgramWritesReadsBackWholeAndKeepsNoBackup) {
    // Every text below is longer than its field takes once written; the writer cuts them after
    // conversion, so reading finds nothing to cut and no reason to keep a backup.
    setStoredDefaults(m.st, platform.screen);
    // Texts that grow when written: "©" is "(C)" in the code page.
    m.st.masterName = QString(kMaxTypedText, u'©');
    m.st.articleTitle[1] = QString(800, u'©');
    m.st.articleLink[1] = QString(kMaxFetchedText + 500, u'x');
    m.st.browserPath = QString(kMaxTypedText + 1, u'b');
    m.st.alarmTime = QString(kMaxFetchedText * 2, u'1');
    m.st.displayScale = 5000; // beyond what a line of the file takes
    ASSERT_TRUE(JouhouHozon(m));

    FakePlatform other;
    Mascot reloaded(other, QDir(dir.path()));
    const DataFileReadResult r = JouhouYomikomi(reloaded);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.cutTexts, 0);
    EXPECT_FALSE(r.keepOriginal());
    EXPECT_EQ(reloaded.st.masterName.size(), kMaxTypedText);
    EXPECT_TRUE(reloaded.st.masterName.startsWith(QStringLiteral("(C)(C)")));
    EXPECT_EQ(reloaded.st.articleTitle[1].size(), kMaxFetchedText);
    EXPECT_EQ(reloaded.st.articleRead[1], 0) << "the lines after it are where they belong";
    // The size was written already clamped, so the reload sees the top of the range and moves
    // nothing.
    EXPECT_EQ(reloaded.st.displayScale, kMaxDisplayScale);

    // Saved again, as every start does: no backup is made of a sound file.
    ASSERT_TRUE(JouhouHozon(reloaded));
    EXPECT_FALSE(QFile::exists(path(kDataFileBackupName)));
}

// A save that fails part-way must report the trouble, leave the earlier file byte for byte, and
// leave no temporary file behind.
TEST_F(DataFileTest, FailedWriteLeavesTheOldFileAndTheState) {
    setStoredDefaults(m.st, platform.screen);
    ASSERT_TRUE(JouhouHozon(m));
    const QByteArray before = readFile(kDataFileName);
    m.st.masterName = QStringLiteral("変更");
    // A long text makes the new file outgrow the 4096-byte limit set below.
    m.st.articleTitle[1] = QString(3000, QChar(u'長'));
    const MascotState stateBefore = m.st;
    // A disk that fills up part-way through the write (even root cannot
    // write past the file size limit).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, the oversized write returns an error instead of ending the test
    // process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = JouhouHozon(m);
    // The limit and handler are restored before any assertion, so a failure here cannot leave
    // later tests running under them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    // Said, in the character's words and on standard error, never hidden.
    EXPECT_TRUE(m.HanasuBox.HanasuNaiyo.caption.contains(
        saveFailureLine(m.st.charIndex, SaveTrouble::NoRoom)));
    // Exactly one warning on standard error, alongside the line the character says.
    EXPECT_EQ(platform.warnings.size(), 1);
    EXPECT_EQ(readFile(kDataFileName), before);
    EXPECT_EQ(m.st.masterName, stateBefore.masterName);
    EXPECT_EQ(m.st.articleTitle, stateBefore.articleTitle);
    // Only the data file and the seen-articles file may remain; a leftover temporary would appear
    // as a third entry.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{kDataFileName, kSeenArticlesFileName}))
        << "no temporary file is left behind";
}

TEST_F(DataFileTest, DirectoryInTheWayFailsTheSave) {
    // A directory at the data file's name: the save fails and the directory is left in place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kDataFileName));
    setStoredDefaults(m.st, platform.screen);
    EXPECT_FALSE(JouhouHozon(m));
    EXPECT_TRUE(QFileInfo(path(kDataFileName)).isDir());
}

TEST_F(DataFileTest, WriteIntoMissingDirectoryFailsWithoutHarm) {
    // A working directory that does not exist; the save must fail without creating it.
    Mascot nowhere(platform, QDir(dir.filePath(QStringLiteral("missing/deeper"))));
    setStoredDefaults(nowhere.st, platform.screen);
    EXPECT_FALSE(JouhouHozon(nowhere));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

TEST_F(DataFileTest, PresenceCheckIsExactAndCaseSensitive) {
    EXPECT_FALSE(dataFilePresent(m));
    // A name in the wrong case and a name with an extra suffix must both count as absent.
    writeFile(QStringLiteral("Jouhou.mrdt"), "VER011\r\n");
    writeFile(QStringLiteral("jouhou.mrdt.old"), "VER011\r\n");
    EXPECT_FALSE(dataFilePresent(m));
    writeFile(kDataFileName, "VER011\r\n");
    EXPECT_TRUE(dataFilePresent(m));
}

} // namespace
