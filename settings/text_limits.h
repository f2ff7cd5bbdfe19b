#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

class Cp932Codec;

// The one set of limits on the texts the mascot keeps. Typing, fetching,
// loading and saving all apply them, measured on what the data file holds
// (code page 932, where "©" is written as the three characters "(C)"), so
// that whatever the program writes reads back whole and as written.

// The texts the user types (name, browser, feed names and addresses): what
// a one-line box takes.
inline constexpr qsizetype kMaxTypedText = 32767;
// The texts a feed brings (titles, links) and those the program makes (the
// alarm and fetch times).
inline constexpr qsizetype kMaxFetchedText = 2000;

// Returns the bytes of the data file's line for `text`: in code page 932, a
// line break inside it as one space, cut so that it reads back as at most
// `limit` characters.
[[nodiscard]] QByteArray storedLine(Cp932Codec& codec, QStringView text, qsizetype limit);

// Returns `text` as the data file gives it back after a save and a restart
// (see storedLine).
[[nodiscard]] QString storedText(QStringView text, qsizetype limit);

// storedText for many texts at once, much faster than one by one.
[[nodiscard]] QStringList storedTexts(const QStringList& texts, qsizetype limit);
