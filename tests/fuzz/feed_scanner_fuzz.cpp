// libFuzzer target: any bytes, read as a downloaded feed, must scan and go
// into the store without a crash, a hang or a broken invariant.

#include "core/mascot_state.h"
#include "feeds/article_store.h"
#include "feeds/feed_decode.h"
#include "feeds/feed_scanner.h"
#include "feeds/feed_text.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool isTrimmed(const QString& s) {
    return s.isEmpty() || (s.front() != u' ' && s.back() != u' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MascotState st; // kept across inputs, so the store fills up
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = decodeFeedDocument(bytes);
    const std::vector<FeedItem> items = scanFeed(text);
    for (const FeedItem& item : items) {
        require(item.title.size() <= kMaxFetchedText && item.link.size() <= kMaxFetchedText);
        require(isTrimmed(item.title) && isTrimmed(item.link));
        require(!item.title.contains(u'\n') && !item.link.contains(u'\n'));
    }
    const int added = insertNewArticles(st, items, QStringLiteral("https://fuzz.example/rss"));
    require(added >= 0 && added <= kMaxNewArticles);
    for (int i = 1; i <= added; ++i) {
        require(!st.articleTitle[i].isEmpty() && st.articleRead[i] == 0);
    }
    // What was stored is already in stored form: a save and a restart give
    // back the same titles, so the novelty test keeps recognising them.
    for (int i = 1; i <= added; ++i) {
        require(storedText(st.articleTitle[i], kMaxFetchedText) == st.articleTitle[i]);
        require(storedText(st.articleLink[i], kMaxFetchedText) == st.articleLink[i]);
    }
    return 0;
}
