#pragma once

#include <QString>
#include <QStringView>

// What a search finds and how a list is ordered, as a Hungarian user expects: a typed beginning
// matches whatever the case and the accents of the stored text, and names sort in the order of
// the Hungarian alphabet.
namespace w58::common {

// The text as searches compare it: accents taken off (á, ä and â all read as a, ő as o), then
// folded for case, so "ECORGAN BÉ" and "ecorgan be" have the same key. Letters without a
// decomposition (ø, ł, ß) stay as they are. Keys compare as their code points.
QString SearchKey(QStringView text);

// Whether the stored text begins with the typed one, compared by their search keys. Every
// character is an ordinary one: "%", "_" and "'" match only themselves. An empty typed text
// matches every text.
bool BeginsWithTyped(QStringView stored, QStringView typed);

// The smallest text above every text that begins with key, for a range lookup
// (key <= text < PrefixEnd(key), compared by code points, as SQLite compares UTF-8). An empty key
// has no upper end: the result is empty.
QString PrefixEnd(QStringView key);

// The Hungarian collation: negative, zero or positive as a sorts before, with or after b (á with
// a, ö before ő, "cs" after every other c as far as the platform's collator orders digraphs).
int HungarianCompare(QStringView a, QStringView b);

} // namespace w58::common
