/*
 * Tells the user of a failed data-file save and decides whether a quit is held back. The errno is
 * sorted into two troubles, and a fixed table gives each character its line for each trouble and
 * for a held quit. HozonShippai speaks and warns the platform only once, until HozonDekita clears
 * the flag after a good save. holdQuitBack stores the time it held a quit; a second quit within
 * kQuitAgainSeconds goes through.
 */
#include "settings/save_failure.h"

#include "core/mascot.h"
#include "settings/data_file.h"
#include "speech/hanasu.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// Three lines per character: full disk, unwritable folder, and the one added when a quit is held
// back.
struct FailureLines {
    const char16_t* noRoom;
    const char16_t* cannotWrite;
    const char16_t* quitAgain;
};

// By character index.
constexpr std::array<FailureLines, kCharacterCount> kFailureLines{{
    {u"ディスクがいっぱいで、保存できませんでした。",
     u"フォルダに書き込めなくて、保存できませんでした。",
     u"もう一度終了すると、保存せずに終わります。"},
    {u"ディスクがいっぱいで、保存できなかったわ。",
     u"フォルダに書き込めなくて、保存できなかったわ。",
     u"もう一度終了したら、保存しないで終わるわよ。"},
    {u"ディスクがいっぱいで保存できなかったぜ。", u"フォルダに書き込めなくて、保存できなかったな。",
     u"もう一度終了したら、保存しないで終わるからな。"},
    {u"ディスクがいっぱいで、保存できませんでした。申し訳ございません。",
     u"フォルダに書き込めず、保存できませんでした。申し訳ございません。",
     u"もう一度終了なさると、保存せずに終了致します。"},
    {u"ディスクがいっぱいで保存できなかったわ。空けてくださるかしら？",
     u"フォルダに書き込めなくて、保存できなかったわよ。",
     u"もう一度終了したら、保存しないで終わるわよ。"},
    {u"ディスクがいっぱいで保存できなかったよ～。",
     u"フォルダに書き込めなくて保存できなかったよ～。",
     u"もう一回終了すると、保存しないで終わっちゃうよー"},
    {u"ディスクがいっぱいみたい。保存できなかったわ。",
     u"フォルダに書き込めないみたい。保存できなかったわ。",
     u"もう一度終了すれば、保存しないで終わるわ。"},
    {u"ディスクがいっぱいで、保存できませんでした。",
     u"フォルダに書き込めなくて、保存できませんでした。",
     u"もう一度終了すると、保存しないで終わりますよ。"},
    {u"うにゅ、ディスクがいっぱいで保存できなかった。",
     u"うにゅ、フォルダに書き込めなくて保存できなかった。",
     u"もう一回終了したら、保存しないで終わるよ。"},
    {u"ディスクがいっぱいで保存できなかった。", u"フォルダに書き込めなくて保存できなかった。",
     u"もう一度終了したら、保存しないで終わるぞ。"},
    {u"ディスクがいっぱいで保存できなかったよ！", u"フォルダに書き込めなくて保存できなかったよ！",
     u"もう一回終了したら、保存しないで終わるよ。"},
    {u"ディスクがいっぱいで、保存できませんでした。",
     u"フォルダに書き込めなくて、保存できませんでした。",
     u"もう一度終了すると、保存せずに終わります。"},
}};

constexpr int kLineWidth = 4200; // twips
constexpr int kLineSeconds = 10;

// An index out of range takes the nearest end: -1 gives the first entry, and anything past the end
// gives the last.
const FailureLines& linesOf(int charIndex) {
    return kFailureLines[static_cast<std::size_t>(std::clamp(charIndex, 0, kCharacterCount - 1))];
}

void say(Mascot& m, const QString& line) {
    Hanasu(m, line, kLineWidth, 0, QString(), kLineSeconds, 0);
}

} // namespace

SaveTrouble saveTroubleOf(int error) {
    // A file too large counts as no room as well; every other errno counts as not writable.
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? SaveTrouble::NoRoom
                                                                : SaveTrouble::CannotWrite;
}

QString saveFailureLine(int charIndex, SaveTrouble trouble) {
    const FailureLines& lines = linesOf(charIndex);
    return QString::fromUtf16(trouble == SaveTrouble::NoRoom ? lines.noRoom : lines.cannotWrite);
}

QString quitAgainLine(int charIndex) {
    return QString::fromUtf16(linesOf(charIndex).quitAgain);
}

void HozonShippai(Mascot& m, int error) {
    // The balloon to itself: lines said before would push this one out of
    // sight.
    HanasuKesu(m);
    say(m, saveFailureLine(m.st.charIndex, saveTroubleOf(error)));
    // The platform warning goes out once per run of failures; saveFailureTold is cleared only by
    // HozonDekita.
    if (!m.saveFailureTold) {
        m.saveFailureTold = true;
        m.platform.warn(
            QStringLiteral("sanpo: could not save %1: %2; it keeps what it held before.")
                .arg(m.workDir.filePath(kDataFileName), qt_error_string(error)));
    }
}

void HozonDekita(Mascot& m) {
    m.saveFailureTold = false;
    m.quitRefusedAt.reset();
}

bool holdQuitBack(Mascot& m) {
    const QDateTime now = m.platform.now();
    if (m.quitRefusedAt) {
        const qint64 since = m.quitRefusedAt->msecsTo(now);
        // A negative gap, from a clock set back, does not count as asked again. Within 30000 ms
        // the quit goes through and the stored time stays.
        if (since >= 0 && since <= kQuitAgainSeconds * 1000) {
            return false;
        }
    }
    // Outside the window the quit is held again, and the window restarts from now.
    m.quitRefusedAt = now;
    say(m, quitAgainLine(m.st.charIndex));
    return true;
}
