#pragma once

#include <QString>

// The statements and rules of the quote register, free of windows.
namespace w58::shell {

// Lister 1: the live quotes of existing users, newest first. With a filter, the statement has one
// placeholder: bind RegisterFilterValue(typed text).
QString QuoteListStatement(bool filtered);
// The customer name begins with the typed text; %, _ and \ typed by the user are plain characters.
QString RegisterFilterValue(const QString& typed);

// Lister 43: the live notes, newest first.
QString NoteListStatement();

// The warning strip: the quote was recorded (first 11 characters of rogzites_ideje, its date
// stamp) before the installed materials or Forest catalogue version, compared as plain texts.
bool MadeWithOlderCatalogue(const QString& recordedAt, const QString& materialsVersion,
                            const QString& forestVersion);

} // namespace w58::shell
