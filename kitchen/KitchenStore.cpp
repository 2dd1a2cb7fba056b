/*
 * Builds the SQL statements of the job editor's grids and does the reads and writes behind its
 * dialogs. The grid functions run nothing: they return the statement text with its bound values,
 * whose order must follow the question marks in the text. Catalogue rows become choices that carry
 * an id, a number, a unit price and a ready list text. The two writes that touch several rows, the
 * new job and the switching off of a front order, each run in a transaction that is undone unless
 * Commit is reached.
 */
#include "KitchenStore.h"

#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "KitchenLineRules.h"

using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::LikeEscaped;
using DB_DatabaseFunctions::Titled;

namespace w58::kitchen {

namespace {

// All fields stay the stored text, the unit price included, so nothing is converted or rounded
// here. Number 12, name Juhar and thickness 18 give the list text "12 - Juhar (vastagság: 18mm)".
BoardChoice ChoiceOf(const Ttable_w58_butorlapok& b)
{
    BoardChoice c;
    c.id = b.butorlap_id;
    c.number = b.sorszama;
    c.name = b.megnevezes;
    c.thickness = b.vastagsag;
    c.unitPrice = b.basic_egysegara;
    c.turnable = b.forgathato;
    c.listText = b.sorszama + u" - "_s + b.megnevezes + u" (vastagság: "_s + b.vastagsag + u"mm)"_s;
    return c;
}

// The name, width and thickness of an edging survive only inside the list text; code that needs
// them as values has to read the row itself.
EdgingChoice ChoiceOf(const Ttable_w58_elzarok& e)
{
    EdgingChoice c;
    c.id = e.elzaro_id;
    c.number = e.sorszama;
    c.unitPrice = e.basic_egysegara;
    c.listText = e.sorszama + u" - "_s + e.megnevezes + u"(szélesség:"_s + e.szelesseg + u"mm, vastagság:"_s +
                 e.vastagsag + u"mm)"_s;
    return c;
}

// Rows that come from List are read from index 1 throughout this code, so the first one is at(1)
// and a High below 1 means there is none. The loops below start at 1 for the same reason.
template <class R> std::optional<R> First(const QList<R>& rows)
{
    if (IFACE_BASE_w58::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

} // namespace

// ---- the job ----

QString CreateKitchenJob(const QString& quoteId, const QString& userId, const QString& stamp)
{
    try {
        // A job without its two rows would price as nothing; left early, all three are undone.
        Transaction transaction;
        // The job goes in first because the other two rows are built with its new id.
        Ttable_w58_b_basic_munka job = NewJob(quoteId, userId, stamp);
        const QString jobId = IFACE_BASE_w58::Insert(job);
        if (jobId.isEmpty())
            return QString();
        Ttable_w58_b_basic_automatikusan_szamolt counts = NewAutomaticCounts(jobId);
        // An empty id means the row was refused. Returning before Commit ends the transaction
        // uncommitted, which takes the job row back as well.
        if (IFACE_BASE_w58::Insert(counts).isEmpty())
            return QString();
        Ttable_w58_b_basic_arajanlaton_szerepel lines =
            NewQuoteLines(jobId, IFACE_BASE_w58::Get<Ttable_w58_ob_egyeb_arak>(u"1"_s));
        if (IFACE_BASE_w58::Insert(lines).isEmpty())
            return QString();
        // The number is handed out only after the commit, so a caller does not get the id of a job
        // that was undone.
        transaction.Commit();
        return jobId;
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        // Beginning or committing failed; a refused row has been reported where it failed.
        DB_DatabaseFunctions::ReportFailure(error.statement());
        return QString();
    }
}

QString FirstActiveJobOfQuote(const QString& quoteId)
{
    // Sorted by id, so First picks the oldest number among the live rows: with job 7 switched off
    // and 9 and 12 live, the result is 9.
    const auto jobs = IFACE_BASE_w58::List<Ttable_w58_b_basic_munka>(u"active=1 and arajanlat_id=?"_s,
                                                                     u"basic_munka_id"_s, {quoteId});
    const auto first = First(jobs);
    return first ? first->basic_munka_id : QString();
}

// ---- grids ----

TStatement BoardGridStatement(const QString& jobId, const BoardGridFilters& filters)
{
    TStatement s;
    // The left joins keep a line listed when its board or an edging has no catalogue row; that
    // cell is then null, as joining text with null gives null. The part name is read from
    // rogzites_ideje, the column in which board lines keep it.
    s.text = u"select l.basic_szabott_lapok_id, "_s + Titled(u"l.a"_s, Column::BoardA) + u", "_s +
             Titled(u"l.b"_s, Column::BoardB) + u", "_s + Titled(u"l.db"_s, Column::BoardPieces) + u", "_s +
             Titled(u"l.elzaro1_kod"_s, Column::BoardCode1) + u", "_s +
             Titled(u"l.elzaro2_kod"_s, Column::BoardCode2) + u", "_s +
             Titled(u"bl.sorszama || '-' || bl.megnevezes"_s, Column::Board) + u", "_s +
             Titled(u"l.rogzites_ideje"_s, Column::PartName) + u", "_s +
             Titled(u"l.tetel_brutto_erteke"_s, Column::Gross) + u", "_s +
             Titled(u"e1.sorszama || '-' || e1.megnevezes"_s, Column::Edging1) + u", "_s +
             Titled(u"e2.sorszama || '-' || e2.megnevezes"_s, Column::Edging2) +
             u" from w58_b_basic_szabott_lapok l"
             u" left join w58_butorlapok bl on bl.butorlap_id = l.butorlap_id"
             u" left join w58_elzarok e1 on e1.elzaro_id = l.elzaro1_id"
             u" left join w58_elzarok e2 on e2.elzaro_id = l.elzaro2_id"
             u" where l.active=1 and l.basic_munka_id=?"_s;
    // The job id is bound first because its question mark comes first. Each filter below adds its
    // condition and its value together; with a = 60 and board number 12 the bound values are the
    // job id, "60%" and "12".
    s.bound << jobId;
    if (!filters.a.isEmpty()) {
        // The cast lets a size be compared digit by digit from the left: 60 finds 60, 600 and 605
        // but not 160. The escape clause belongs to LikeEscaped, so that a typed % or _ stands for
        // itself.
        s.text += u" and cast(l.a as text) like ? escape '\\'"_s;
        s.bound << LikeEscaped(filters.a) + u'%';
    }
    if (!filters.b.isEmpty()) {
        s.text += u" and cast(l.b as text) like ? escape '\\'"_s;
        s.bound << LikeEscaped(filters.b) + u'%';
    }
    if (!filters.boardNumber.isEmpty()) {
        // An exact match, so 1 does not find 12. A line without a catalogue board drops out here,
        // since its null number equals nothing.
        s.text += u" and bl.sorszama=?"_s;
        s.bound << filters.boardNumber;
    }
    if (!filters.boardName.isEmpty()) {
        // The text is bound as typed, without escaping or a closing %, because w58_begins is a
        // function call and not a LIKE pattern.
        s.text += u" and w58_begins(bl.megnevezes, ?)"_s;
        s.bound << filters.boardName;
    }
    // Has to be appended last: the filters extend the where clause and would not be valid after
    // the ordering.
    s.text += u" order by l.basic_szabott_lapok_id"_s;
    return s;
}

TStatement WorktopGridStatement(const QString& jobId)
{
    TStatement s;
    // As in the board grid, the left join keeps a line whose worktop is no longer in the
    // catalogue, with an empty name.
    s.text = u"select l.basic_szabott_munkalapok_id, "_s + Titled(u"l.hossz"_s, Column::WorktopLength) +
             u", "_s + Titled(u"l.melyseg"_s, Column::WorktopDepth) + u", "_s +
             Titled(u"l.darab"_s, Column::BoardPieces) + u", "_s +
             Titled(u"m.sorszama || '-' || m.megnevezes"_s, Column::WorktopName) + u", "_s +
             Titled(u"l.elzaro_kod"_s, Column::WorktopCode) + u", "_s +
             Titled(u"l.kedv_ar_munkalap"_s, Column::Gross) +
             u" from w58_b_basic_szabott_munkalapok l"
             u" left join w58_munkalapok m on m.munkalap_id = l.munkalap_id"
             u" where l.active=1 and l.basic_munka_id=? order by l.basic_szabott_munkalapok_id"_s;
    s.bound << jobId;
    return s;
}

TStatement ForestGridStatement(const QString& jobId)
{
    TStatement s;
    // Everything shown is stored in the line itself, so no catalogue table is joined and a line
    // can be listed whatever has become of its article.
    s.text = u"select basic_forest_termek_id, "_s + Titled(u"mennyiseg"_s, u"M."_s) + u", "_s +
             Titled(u"meegys"_s, u"M.E."_s) + u", "_s + Titled(u"cikkszam"_s, u"Cikkszám"_s) + u", "_s +
             Titled(u"csoport"_s, u"Csoport"_s) + u", "_s + Titled(u"tipus"_s, u"Tipus"_s) + u", "_s +
             Titled(u"meret"_s, u"Méret"_s) + u", "_s + Titled(u"szin"_s, u"Szín"_s) + u", "_s +
             Titled(u"brutto_eladasi_ar"_s, u"Bruttó ár"_s) +
             u" from w58_b_basic_forest_termekek where active=1 and basic_munka_id=?"
             u" order by basic_forest_termek_id"_s;
    s.bound << jobId;
    return s;
}

TStatement StoreArticleGridStatement(const QString& jobId, bool melvana)
{
    TStatement s;
    // An inner join: a line whose article is gone from the catalogue is not listed.
    s.text = u"select t.basic_ecorgan_termek_id, "_s + Titled(u"t.cikkszam"_s, u"Cikkszám"_s) + u", "_s +
             Titled(u"c.megnevezes"_s, u"Tipus"_s) + u", "_s + Titled(u"c.meret"_s, u"Méret"_s) + u", "_s +
             Titled(u"t.mennyiseg"_s, u"M."_s) + u", "_s + Titled(u"c.mennyiseg_egyseg"_s, u"M.E."_s) +
             u", "_s + Titled(u"t.arajanlatkor_brutto_eladasi_ar"_s, Column::Gross) +
             u" from w58_b_basic_ecorgan_termekek t"
             u" join w58_r_aruhazi_arucikkek c on c.aruhazi_arucikk_id = t.aruhazi_arucikk_id"
             u" where t.active=1 and t.basic_munka_id=? and c.melvana=? order by t.basic_ecorgan_termek_id"_s;
    // Both article grids share this statement and differ only in this flag. An article whose
    // melvana is null equals neither value and appears in neither grid.
    s.bound << jobId << (melvana ? u"1"_s : u"0"_s);
    return s;
}

TStatement FrontOrderGridStatement(const QString& jobId)
{
    TStatement s;
    // The id is selected twice, first as the row id that every grid starts with and then as the
    // visible order number. Descending order puts the highest order number on top.
    s.text = u"select quellan_megrendeles_id, "_s + Titled(u"quellan_megrendeles_id"_s, u"rendelés száma"_s) +
             u", "_s + Titled(u"rendeleskor_osszes_elad_ar"_s, u"bruttó érték"_s) +
             u" from w58_r_quellan_megrendelesek where active=1 and basic_munka_id=?"
             u" order by quellan_megrendeles_id desc"_s;
    s.bound << jobId;
    return s;
}

bool SwitchOffFrontOrder(const QString& orderId)
{
    try {
        // An order off with lines still on (or the other way round) would be sent half.
        Transaction transaction;
        // The second update is not tried when the first one is refused. Either refusal returns
        // before Commit, so the order and its lines keep their earlier state.
        if (!DB_DatabaseFunctions::UpdateRecords(u"w58_r_quellan_megrendelesek"_s, {u"active"_s}, {u"0"_s},
                                                 u"quellan_megrendeles_id=?"_s, {orderId}) ||
            !DB_DatabaseFunctions::UpdateRecords(u"w58_r_quellan_megrendeles_tetelei"_s, {u"active"_s},
                                                 {u"0"_s}, u"quellan_megrendeles_id=?"_s, {orderId}))
            return false;
        transaction.Commit();
        return true;
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        // Beginning or committing failed; a refused update has been reported where it failed.
        DB_DatabaseFunctions::ReportFailure(error.statement());
        return false;
    }
}

// ---- catalogue choices ----

QList<BoardChoice> ActiveBoards()
{
    QList<BoardChoice> choices;
    const auto rows = IFACE_BASE_w58::List<Ttable_w58_butorlapok>(u"active=1"_s, u"sorszama"_s);
    // Starts at 1, the first row of a list; starting at 0 would offer a choice that is no board.
    for (qsizetype i = 1; i < rows.size(); ++i)
        choices.append(ChoiceOf(rows.at(i)));
    return choices;
}

std::optional<BoardChoice> BoardById(const QString& id)
{
    const auto board = IFACE_BASE_w58::Get<Ttable_w58_butorlapok>(id);
    return board ? std::optional(ChoiceOf(*board)) : std::nullopt;
}

QList<EdgingChoice> EdgingChoices(EdgingList list)
{
    // The ifnull matters for edgings without a type: null<>2 is not true in SQL, so they would
    // vanish from the thick list, while 0<>2 keeps them.
    const QString condition = list == EdgingList::Thin
                                  ? u"active=1 and vastagsag=0"_s
                                  : u"active=1 and vastagsag>0 and ifnull(elzaro_tipus_id, 0)<>2"_s;
    QList<EdgingChoice> choices;
    const auto rows = IFACE_BASE_w58::List<Ttable_w58_elzarok>(condition, u"sorszama"_s);
    for (qsizetype i = 1; i < rows.size(); ++i)
        choices.append(ChoiceOf(rows.at(i)));
    return choices;
}

std::optional<EdgingChoice> ActiveEdgingByNumber(const QString& number)
{
    // Searches the active edgings of both thicknesses, so the result may not belong to the list
    // the caller shows; the board dialog finds that out in SelectEdging. If two active edgings
    // share a number, the lower id wins.
    const auto edging = First(
        IFACE_BASE_w58::List<Ttable_w58_elzarok>(u"active=1 and sorszama=?"_s, u"elzaro_id"_s, {number}));
    return edging ? std::optional(ChoiceOf(*edging)) : std::nullopt;
}

std::optional<EdgingChoice> EdgingById(const QString& id)
{
    const auto edging = IFACE_BASE_w58::Get<Ttable_w58_elzarok>(id);
    return edging ? std::optional(ChoiceOf(*edging)) : std::nullopt;
}

TRecommendedEdgings RecommendedEdgings(const QString& boardId)
{
    TRecommendedEdgings r;
    const auto pair = First(IFACE_BASE_w58::List<Ttable_w58_lsz_butorlap_elzaro_parok>(
        u"active=1 and korpusz_butorlap_id=?"_s, u"butorlap_elzaro_par_id"_s, {boardId}));
    // Without a pair row both ids keep their default "0". A blank id in the row becomes "0" too,
    // so callers have one value to test for no recommendation.
    if (pair) {
        r.thin = pair->nulla_negyes_elzaro_id.isEmpty() ? u"0"_s : pair->nulla_negyes_elzaro_id;
        r.thick = pair->kettes_elzaro_id.isEmpty() ? u"0"_s : pair->kettes_elzaro_id;
    }
    return r;
}

QList<WorktopChoice> KitchenWorktops()
{
    QList<WorktopChoice> choices;
    // basic_munkalap=1 limits the offer to the worktops of this job kind; the look-up by number
    // below has no such condition.
    const auto rows =
        IFACE_BASE_w58::List<Ttable_w58_munkalapok>(u"active=1 and basic_munkalap=1"_s, u"sorszama"_s);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const Ttable_w58_munkalapok& w = rows.at(i);
        // Filled by position, so the order must stay that of WorktopChoice: id, number, unit
        // price, list text. All are strings, and a swap would still compile.
        choices.append({w.munkalap_id, w.sorszama, w.basic_egysegara,
                        w.sorszama + u"["_s + w.vastagsag + u"mm]"_s + u" - "_s + w.megnevezes});
    }
    return choices;
}

QString ActiveWorktopIdByNumber(const QString& number)
{
    // Covers all active worktops, so the id may be of one that KitchenWorktops does not offer.
    // With a duplicated number the lowest id is taken.
    const auto worktop = First(IFACE_BASE_w58::List<Ttable_w58_munkalapok>(u"active=1 and sorszama=?"_s,
                                                                           u"munkalap_id"_s, {number}));
    return worktop ? worktop->munkalap_id : QString();
}

QString WorktopDecorPrice()
{
    const auto settings = IFACE_BASE_w58::Get<Ttable_w58_lsz_beallitasok>(u"1"_s);
    // An empty price counts like a missing settings row, so the caller gets "0" and not an empty
    // text.
    return settings && !settings->munkalap_dekorozas.isEmpty() ? settings->munkalap_dekorozas : u"0"_s;
}

// ---- writing a line ----

QString SaveBoardLine(Ttable_w58_b_basic_szabott_lapok line, const QString& lineId)
{
    // The board dialog passes an empty lineId for a new line, and on an empty result it stays open
    // with the input as typed.
    return IFACE_BASE_w58::InsertOrUpdate(lineId, line);
}

QString SaveWorktopLine(Ttable_w58_b_basic_szabott_munkalapok line, const QString& lineId)
{
    return IFACE_BASE_w58::InsertOrUpdate(lineId, line);
}

} // namespace w58::kitchen
