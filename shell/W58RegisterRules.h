#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The statements and rules of the quote register, free of windows.
namespace w58::store {
class TDatabaseConnection;
}

namespace w58::shell {

// The "Megrendelve?" column of a quote, from its statusza and the elkuldve of its sending record
// ("0" written but not confirmed, "1" sent, empty: no record) and its elvetve ("1": the waiting
// send was dropped, since the quote changed after ordering). A written order not confirmed waits
// for the outbox, which sends it again by itself.
enum class OrderStatus { NotOrdered, Ordered, OrderedWaiting, OrderedNotSent, Unknown };
OrderStatus QuoteOrderStatus(const QString& statusza, const QString& elkuldve,
                             const QString& elvetve = QString());
// "", "megrendelve", "megrendelve, küldésre vár", "megrendelve, NINCS ELKÜLDVE"; no value (a
// null text) for Unknown.
QString OrderStatusText(OrderStatus status);
// The tool tip of a waiting order's row: when the outbox last tried and why that failed; empty
// for any other row, and for a waiting one not tried yet.
QString OrderStatusToolTip(OrderStatus status, const QString& lastAttempt, const QString& lastError);

// The background of a quote's unselected row: orange for an ordered quote, pale yellow for one
// waiting to be sent, pale red for one whose order will not reach the server unless ordered
// again; none otherwise.
struct RowColour
{
    int red, green, blue;
};
std::optional<RowColour> QuoteRowBackground(const QString& statusza, const QString& elkuldve,
                                            const QString& elvetve = QString());

// The contrast of two colours as screens show them (relative luminance), from 1 to 21.
double ContrastRatio(RowColour first, RowColour second);
// The grey of a row's date, as light as it may be while it reads at 4.5:1 or more on the row's
// background (white when the row has none).
RowColour DateTextColour(std::optional<RowColour> background);

// Lister 1: the live quotes of existing users, newest first. With a filter, the statement has one
// placeholder: bind RegisterFilterValue(typed text). Its mergendelve column holds
// OrderStatusText(QuoteOrderStatus(statusza, elkuldve, elvetve)); elkuldve, elvetve,
// utolso_probalkozas and utolso_hiba are those of the sending record.
QString QuoteListStatement(bool filtered);
// The customer name begins with the typed text; %, _ and \ typed by the user are plain characters.
QString RegisterFilterValue(const QString& typed);

// Lister 1 for what the filter field holds: every live quote when it is empty, otherwise those
// whose customer name begins with it whatever the case and the accents ("kovacs" finds "KOVÁCS
// Béla"; every typed character, "%", "_" and "'" too, is a plain one). The name is found by the
// store's key index (see store::PrepareRegisterSearch): a beginning that few quotes share is read
// from the index and its quotes put in order, one that many recent quotes share is met while the
// quotes are read newest first, so the first rows come at once either way. A store without the key
// table is read name by name.
struct QuoteListQuery
{
    QString statement;
    QStringList bound;
};
QuoteListQuery QuoteList(store::TDatabaseConnection& db, const QString& typed);
// Up to this many quotes under a beginning, the index's rows are put in order; so are more when
// fewer than RecentMatches of them are among the newest RecentQuotes (reading newest first would
// then pass over more than some 32,000 quotes for a lister's first window).
constexpr int FewQuotes = 8192;
constexpr int RecentQuotes = 8192;
constexpr int RecentMatches = 64;

// Lister 43: the live notes, newest first.
QString NoteListStatement();

// The warning strip: the quote was recorded (first 11 characters of rogzites_ideje, its date
// stamp) before the installed materials or Forest catalogue version, compared as plain texts.
bool MadeWithOlderCatalogue(const QString& recordedAt, const QString& materialsVersion,
                            const QString& forestVersion);

} // namespace w58::shell
