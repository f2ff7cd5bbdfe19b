#include "feeds/seen_articles_file.h"

#include "core/mascot.h"
#include "settings/file_ops.h"
#include "settings/own_file.h"
#include "settings/safe_replace.h"

quint64 storedTitlesFingerprint(const MascotState& st) {
    QByteArray titles;
    for (int i = 1; i <= kArticleSlots; ++i) {
        titles.append(st.articleTitle[i].toUtf8()).append('\n');
    }
    return SeenArticles::fingerprint(titles);
}

void loadSeenArticles(Mascot& m) {
    m.seenArticles.clear();
    // Twice what a full record takes: a runaway file is not read whole.
    constexpr qint64 kMaxBytes = 2 * 17 * (SeenArticles::kDefaultCapacity + 2);
    if (const auto bytes =
            readOwnFile(m.workDir.filePath(kSeenArticlesFileName), kMaxBytes, Links::Refused)) {
        m.seenArticles.decode(*bytes, storedTitlesFingerprint(m.st));
    }
}

bool saveSeenArticles(const Mascot& m) {
    // In a folder that refuses new files the existing record is rewritten in
    // place; a write cut short there only loses the record, never an article.
    FileOps fs;
    return replaceFileSafely(fs, m.workDir.filePath(kSeenArticlesFileName),
                             m.seenArticles.encode(storedTitlesFingerprint(m.st)), {})
        .replaced;
}
