#pragma once

#include "core/mascot_state.h"
#include "feeds/feed_item.h"
#include "feeds/seen_articles.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// The article store: 200 articles from all feeds, newest first, kept in
// four parallel lists of the state record.

// Most new articles one document adds.
inline constexpr int kMaxNewArticles = 100;

// How many items at the head of a document count at all. A feed lists its
// newest first; what lies beyond is older than anything the store would
// keep of it. The bound lets the record of seen titles hold every item the
// feeds list and the store does not, plus what one update pushes out.
inline constexpr std::size_t kMaxListedArticles = 300;
static_assert(SeenArticles::kDefaultCapacity >=
              static_cast<std::size_t>(kFeedSlots) *
                  (kMaxListedArticles + static_cast<std::size_t>(kMaxNewArticles)));

// Returns `link` as it is stored: an address with characters outside ASCII
// is written percent-encoded, so that it survives the data file unchanged.
[[nodiscard]] QString storableLink(const QString& link);

// Puts the articles of one document of `feedUrl` that the store does not
// know at its head, in document order, and returns how many. Titles and
// links are kept as the data file gives them back (settings/text_limits.h).
// An article is known when its title, in that form, equals any stored title; titles are
// not compared among the document's own articles. Empty titles are never
// stored; only the first kMaxNewArticles new ones among the first
// kMaxListedArticles items are taken. The oldest articles fall off the end;
// known ones keep their place and read mark.
// With `seen`, a title it holds is known as well, and every title of those
// items that is not stored now is noted in it as just seen, as are the
// titles that fall off the end: an item the feed listed once never comes
// back as new.
int insertNewArticles(MascotState& st, const std::vector<FeedItem>& items, const QString& feedUrl,
                      SeenArticles* seen = nullptr);
