#include "settings/data_file.h"

#include "core/mascot.h"
#include "core/rounding.h"
#include "feeds/seen_articles_file.h"
#include "settings/cp932.h"
#include "settings/file_ops.h"
#include "settings/own_file.h"
#include "settings/safe_replace.h"
#include "settings/save_failure.h"
#include "settings/text_limits.h"

#include <QStringDecoder>

#include <algorithm>

#include <limits>
#include <optional>

namespace {

constexpr const char* kFormatTag = "VER011";

// One line of the file bound to its field. Reading and writing walk the same
// list, so the layout is written down once.
struct Field {
    QString* text = nullptr;
    int* number = nullptr;
    int maxNumber = std::numeric_limits<qint16>::max();
    qsizetype maxChars = kMaxFetchedText;
    // A number outside minNumber..maxNumber is brought to the nearer end
    // when it is read, rather than refused.
    int minNumber = std::numeric_limits<qint16>::min();
    bool bringIntoRange = false;
};

Field typed(QString* text) {
    return Field{text, nullptr, 0, kMaxTypedText};
}

template <typename Visit> void forEachField(MascotState& st, Visit&& visit) {
    QString tag = QString::fromLatin1(kFormatTag); // line 1: read and ignored
    visit(Field{&tag, nullptr});
    visit(typed(&st.masterName));
    for (int* n : {&st.soundOn, &st.timeSignalOn, &st.chatterOn, &st.normalTalkOn, &st.feedTalkOn,
                   &st.talkInterval, &st.autoFetchMode, &st.pinned, &st.posX, &st.posY}) {
        visit(Field{nullptr, n});
    }
    visit(Field{nullptr, &st.displayScale, kMaxDisplayScale, kMaxFetchedText, kMinDisplayScale,
                true});
    visit(Field{nullptr, &st.walkInterval});
    visit(typed(&st.browserPath));
    visit(Field{&st.alarmTime, nullptr});
    visit(Field{nullptr, &st.charEntry});
    for (int i = 1; i <= kFeedSlots; ++i) {
        visit(typed(&st.feedName[i]));
        visit(typed(&st.feedUrl[i]));
    }
    visit(Field{&st.lastFetchText, nullptr});
    for (int i = 1; i <= kArticleSlots; ++i) {
        visit(Field{&st.articleTitle[i], nullptr});
        visit(Field{&st.articleLink[i], nullptr});
        visit(Field{nullptr, &st.articleRead[i]});
        visit(typed(&st.articleFeedUrl[i])); // matches a feed's address
    }
}

QByteArray encodeNumber(int value, int min, int max) {
    const int v = std::clamp(value, min, max);
    QByteArray out;
    if (v >= 0) {
        out.append(' ');
    }
    out.append(QByteArray::number(v));
    out.append(' ');
    return out;
}

// The number a line holds, if it holds one `f` takes; `moved` tells
// whether it was brought into the field's range.
std::optional<int> decodeNumber(QByteArrayView line, const Field& f, bool& moved) {
    bool ok = false;
    const qint64 v = line.trimmed().toLongLong(&ok);
    moved = false;
    if (!ok) {
        return std::nullopt;
    }
    if (v >= f.minNumber && v <= f.maxNumber) {
        return static_cast<int>(v);
    }
    if (!f.bringIntoRange) {
        return std::nullopt;
    }
    moved = true;
    return static_cast<int>(std::clamp<qint64>(v, f.minNumber, f.maxNumber));
}

// Returns the first `n` characters of `text`, without half a surrogate pair.
QString cutText(const QString& text, qsizetype n) {
    QString out = text.left(n);
    if (!out.isEmpty() && out.back().isHighSurrogate()) {
        out.chop(1);
    }
    return out;
}

} // namespace

DataFileEncoding detectDataFileEncoding(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return DataFileEncoding::Utf8;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return DataFileEncoding::Utf16;
    }
    // The read limit may have cut the last character in two.
    const qsizetype whole = bytes.lastIndexOf('\n') + 1;
    const QByteArrayView text = whole > 0 ? bytes.first(whole) : bytes;
    // Pairs of half-width kana can form valid two-byte sequences; a
    // character of three bytes (kana, kanji, most punctuation) is needed too.
    const bool wide = std::any_of(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
    if (!wide) {
        return DataFileEncoding::Cp932;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8(text);
    return utf8.hasError() ? DataFileEncoding::Cp932 : DataFileEncoding::Utf8;
}

void setStoredDefaults(MascotState& st, QSize screen) {
    st.masterName = QStringLiteral("あなた");
    st.soundOn = 1;
    st.timeSignalOn = 1;
    st.chatterOn = 1;
    st.normalTalkOn = 1;
    st.feedTalkOn = 0;
    st.talkInterval = 5;
    st.autoFetchMode = 0;
    st.pinned = 0;
    st.posX = roundHalfEven(screen.width() * kTwipsPerPixel / 30.0) - 40;
    st.posY = roundHalfEven(screen.height() * kTwipsPerPixel / 30.0) - 61;
    st.displayScale = 100;
    st.walkInterval = 31;
    st.browserPath.clear();
    st.alarmTime.clear();
    st.charEntry = 11;
    st.feedName.fill(QString());
    st.feedUrl.fill(QString());
    st.lastFetchText.clear();
    st.articleTitle.fill(QString());
    st.articleLink.fill(QString());
    st.articleRead.fill(0);
    st.articleFeedUrl.fill(QString());
}

QByteArray encodeDataFile(const MascotState& state) {
    // forEachField binds mutable pointers; writing only reads through them.
    MascotState& st = const_cast<MascotState&>(state);
    QByteArray out;
    out.reserve(64 * 1024);
    Cp932Codec codec;
    forEachField(st, [&out, &codec](const Field& f) {
        // Each line within what the loader takes: the file always reads back
        // as written.
        out.append(f.text ? storedLine(codec, *f.text, f.maxChars)
                          : encodeNumber(*f.number, f.minNumber, f.maxNumber));
        out.append("\r\n");
    });
    return out;
}

DataFileReadResult decodeDataFile(const QByteArray& raw, MascotState& st) {
    DataFileReadResult result;
    result.encoding = detectDataFileEncoding(raw);
    QByteArray bytes = raw;
    if (result.encoding == DataFileEncoding::Utf16) {
        // Read as the UTF-8 it converts to: lines end in the same bytes.
        QStringDecoder utf16(QStringConverter::Utf16);
        bytes = QString(utf16(raw)).toUtf8();
    }
    Cp932Codec cp932;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    auto decode = [&](QByteArrayView line) -> QString {
        return result.encoding == DataFileEncoding::Cp932 ? cp932.decode(line) : utf8(line);
    };
    qsizetype pos = 0;
    forEachField(st, [&](const Field& f) {
        if (pos >= bytes.size()) {
            return;
        }
        qsizetype end = bytes.indexOf('\n', pos);
        const bool lastLine = end < 0;
        if (lastLine) {
            end = bytes.size();
        }
        QByteArrayView line(bytes.constData() + pos, end - pos);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        pos = lastLine ? bytes.size() : end + 1;
        ++result.linesRead;
        if (f.text) {
            if (result.linesRead > 1) {
                // No encoding takes more than three bytes a character: only
                // the part that can be kept is decoded.
                const qsizetype limit = f.maxChars * 3;
                QString text = decode(line.first(std::min(line.size(), limit)));
                if (line.size() > limit || text.size() > f.maxChars) {
                    text = cutText(text, f.maxChars);
                    ++result.cutTexts;
                }
                *f.text = text;
            }
        } else if (bool moved = false; const auto n = decodeNumber(line, f, moved)) {
            *f.number = *n;
            result.movedNumbers += moved ? 1 : 0;
        } else {
            ++result.badLines;
        }
    });
    return result;
}

bool dataFilePresent(const Mascot& m) {
    const QStringList names =
        m.workDir.entryList({QStringLiteral("*.mrdt*")}, QDir::Files | QDir::Hidden);
    return names.contains(kDataFileName, Qt::CaseSensitive);
}

bool JouhouHozon(Mascot& m) {
    FileOps fs;
    // The data file may be a link the user made to keep it elsewhere.
    const ReplaceOutcome done =
        replaceFileSafely(fs, m.workDir.filePath(kDataFileName), encodeDataFile(m.st),
                          {.keepOriginal = m.backupBeforeSave,
                           .keptBytes = kMaxDataFileBytes,
                           .links = Links::Followed});
    if (done.replaced || done.originalKept) {
        m.backupBeforeSave = false;
    }
    if (!done.replaced) {
        HozonShippai(m, done.error);
        return false;
    }
    HozonDekita(m);
    saveSeenArticles(m);
    return true;
}

DataFileReadResult JouhouYomikomi(Mascot& m) {
    setStoredDefaults(m.st, m.platform.screenSize());
    DataFileReadResult result;
    // A real file is about 30 KiB; a runaway one is not read whole.
    if (const auto bytes =
            readOwnFile(m.workDir.filePath(kDataFileName), kMaxDataFileBytes, Links::Followed)) {
        result = decodeDataFile(*bytes, m.st);
        loadSeenArticles(m);
    }
    m.backupBeforeSave = result.keepOriginal();
    m.stateReady = true;
    return result;
}
