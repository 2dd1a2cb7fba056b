#pragma once

#include <QString>

struct sqlite3;

// The text functions every statement of the store may use, registered on each connection the
// program opens (attached stores share it):
//   w58_search_key(text)     the search key of common::SearchKey (NULL stays NULL);
//   w58_begins(text, typed)  1 when text begins with typed by their search keys, else 0 (NULL
//                            text: 0); the typed value is an ordinary text, no pattern;
//   collate hungarian        names in the order of the Hungarian alphabet (common::HungarianCompare).
namespace w58::store {

inline const QString HungarianCollation = QStringLiteral("hungarian");

// Throws StoreError when the engine refuses one of them.
void RegisterTextFunctions(sqlite3* db);

} // namespace w58::store
