/*
 * Reads, prices and stores the quote lines made of catalogue products. A line being edited is a
 * LineWork of ids and texts: ApplyProduct puts the product in and tells which choices it needs,
 * KeepAllowedChoices drops those the product does not offer, NextSaveStep names the first one
 * still unset, and LineRecord with SaveLine prices and writes the line. An id or quantity of "0"
 * means unset throughout. Reads go through Rows, where a failure looks like an empty result;
 * prices are computed unrounded and rounded when the record is built.
 */
#include "OtherQuote.h"

#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DB_Transaction.h"
#include "W58Factors.h"
#include "W58Platform.h"

#include <algorithm>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::Titled;

namespace w58::other {

namespace {

// Rows of a select, field by field; an empty list on failure (reported by the statement layer).
QList<QStringList> Rows(const QString& statement, const QStringList& bound)
{
    // No connection, a failed select and a select without rows all give the empty list, so the
    // callers below treat the three alike as nothing found.
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return {};
    try {
        return db->Execute(statement, bound, true).rows;
    } catch (const DB_DatabaseFunctions::StoreError&) {
        DB_DatabaseFunctions::ReportFailure(statement);
        return {};
    }
}

// The statement must select id, code and name in this order, since the fields are taken by
// position. A missing field becomes an empty text.
QList<TBoard> Boards(const QString& statement, const QStringList& bound)
{
    QList<TBoard> boards;
    for (const QStringList& r : Rows(statement, bound))
        boards.append({r.value(0), r.value(1), r.value(2)});
    return boards;
}

// The boards of the product's restriction rows, or else of its group's colour table.
QList<TBoard> AllowedColours(const QString& productId, const QString& groupTable)
{
    // Restriction rows replace the group's colours, they do not narrow them, and groupTable is
    // then ignored: carcass and front get the same boards. If none of the restricted boards exists
    // in w58_butorlapok the result is empty, without falling back to the group.
    if (HasColourRestriction(productId))
        return Boards(u"select b.butorlap_id, b.sorszama, b.megnevezes from w58_szinkorlatozas_parameter r"
                      u" join w58_butorlapok b on b.butorlap_id=r.butorlap_id"
                      u" where r.active=1 and r.katalogus_adat_id=? order by r.butorlap_id"_s,
                      {productId});
    // A table name cannot be bound as a parameter, so it is joined into the text. The callers pass
    // fixed names; a value from outside must not be passed this way. The product id, which is a
    // value, is bound.
    return Boards(u"select b.butorlap_id, b.sorszama, b.megnevezes from "_s + groupTable +
                      u" g join w58_butorlapok b on b.butorlap_id=g.butorlap_id"
                      u" join w58_katalogus_adatok k on k.szeriacsoport_id=g.szeriacsoport_id"
                      u" where g.active=1 and k.katalogus_adat_id=? order by g.butorlap_id"_s,
                  {productId});
}

// Boards and handles are found by their typed code alike.
template <class Entry> std::optional<Entry> EntryByCode(const QList<Entry>& offered, const QString& code)
{
    const QString typed = code.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // The exact spelling is tried over the whole list before case is ignored. With "a1" and "A1"
    // offered in this order, typing "A1" finds the second entry; with "a1" alone it finds that
    // one.
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const Entry& e : offered) {
            if (e.code.compare(typed, sensitivity) == 0)
                return e;
        }
    }
    return std::nullopt;
}

} // namespace

// Left joins keep a line in the list even when an id has no partner: a line with handle "0"
// appears with an empty handle cell, where an inner join would hide it. The board table is joined
// twice, as kb for the carcass and fb for the front, and the group is reached through the product.
TStatement LineListStatement(const QString& quoteId)
{
    TStatement s;
    s.text = u"select "_s +
             QStringList{Titled(u"t.arajanlat_tetel_egyeb_id"_s, LineColumn::Id),
                         Titled(u"t.mennyiseg"_s, LineColumn::Quantity),
                         Titled(u"k.termek_neve"_s, LineColumn::Product),
                         Titled(u"s.csoport_neve"_s, LineColumn::Group),
                         Titled(u"kb.megnevezes"_s, LineColumn::Carcass),
                         Titled(u"fb.megnevezes"_s, LineColumn::Front),
                         Titled(u"f.cikkszam"_s, LineColumn::Handle),
                         Titled(u"t.ft_netto_eladasi_ar"_s, LineColumn::Net),
                         Titled(u"t.ft_brutto_eladasi_ar"_s, LineColumn::Gross),
                         Titled(u"u.user_name"_s, LineColumn::User),
                         Titled(u"t.rogzites_ideje"_s, LineColumn::Stamp)}
                 .join(u", "_s) +
             u" from w58_arajanlat_tetel_egyeb t"
             u" left join w58_katalogus_adatok k on k.katalogus_adat_id=t.katalogus_adat_id"
             u" left join w58_szeriacsoportok s on s.szeriacsoport_id=k.szeriacsoport_id"
             u" left join w58_butorlapok kb on kb.butorlap_id=t.korpusz_szin"
             u" left join w58_butorlapok fb on fb.butorlap_id=t.front_szin"
             u" left join w58_raktari_fogok f on f.raktari_fogo_id=t.raktari_fogo_id"
             u" left join w58_users u on u.user_id=t.rogzitette"
             u" where t.active=1 and t.arajanlat_id=? order by t.arajanlat_tetel_egyeb_id"_s;
    s.bound = {quoteId};
    return s;
}

bool DeleteLine(const QString& lineId)
{
    return IFACE_BASE_w58::Delete<Ttable_w58_arajanlat_tetel_egyeb>(lineId);
}

QList<TGroup> ActiveGroups()
{
    QList<TGroup> groups;
    // The id as second key gives groups of the same name a fixed order. The hungarian collation is
    // not standard SQL, so the select needs a connection that knows it.
    for (const QStringList& r :
         Rows(u"select szeriacsoport_id, csoport_neve from w58_szeriacsoportok where active=1"
              u" order by csoport_neve collate hungarian, szeriacsoport_id"_s,
              {}))
        groups.append({r.value(0), r.value(1)});
    return groups;
}

// A hash has no order of its own; the order of the columns comes from SearchStatement.
QHash<QString, QString> SearchColumnTitles()
{
    return {{SearchColumn::Id, u"azonosító"_s},  {SearchColumn::Name, u"termék neve"_s},
            {SearchColumn::Net, u"nettó ár"_s},  {SearchColumn::Gross, u"bruttó ár"_s},
            {SearchColumn::Group, u"csoport"_s}, {SearchColumn::Code, u"cikkszám"_s}};
}

// Both filters are optional and an empty one adds no condition. The inner join leaves out products
// whose group does not exist.
TStatement SearchStatement(const QString& nameFilter, const QString& groupId)
{
    TStatement s;
    s.text =
        u"select "_s +
        QStringList{u"k.katalogus_adat_id"_s,  u"k.termek_neve"_s,  u"k.ft_netto_sajat_ar"_s,
                    u"k.ft_brutto_sajat_ar"_s, u"s.csoport_neve"_s, u"k.cikkszam"_s}
            .join(u", "_s) +
        u" from w58_katalogus_adatok k join w58_szeriacsoportok s on s.szeriacsoport_id=k.szeriacsoport_id"
        u" where k.active=1"_s;
    // Placeholders are filled by position, so a condition and its value must be added together and
    // in the same order. Group "4" and name "asz" give the bound list "4", "asz"; the name alone
    // gives just "asz".
    if (!groupId.isEmpty()) {
        s.text += u" and k.szeriacsoport_id=?"_s;
        s.bound << groupId;
    }
    if (!nameFilter.isEmpty()) {
        s.text += u" and w58_begins(k.termek_neve, ?)"_s;
        s.bound << nameFilter;
    }
    s.text += u" order by k.termek_neve collate hungarian, k.katalogus_adat_id"_s;
    return s;
}

// The product is found even when it is not active, so a line can still load one that the search no
// longer lists. The active condition on the group belongs to the join: an inactive group leaves
// groupName empty instead of hiding the product.
std::optional<TProduct> Product(const QString& productId)
{
    const QList<QStringList> rows =
        Rows(u"select k.katalogus_adat_id, k.termek_neve, k.cikkszam, k.szeriacsoport_id, s.csoport_neve,"
             u" k.ajanlott_raktari_fogo_id, k.butorlapos_frontja_van, k.netto_sajat_ar, k.netto_beszerzesi_ar"
             u" from w58_katalogus_adatok k"
             u" left join w58_szeriacsoportok s on s.szeriacsoport_id=k.szeriacsoport_id and s.active=1"
             u" where k.katalogus_adat_id=?"_s,
             {productId});
    if (rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.first();
    TProduct p;
    p.id = r.value(0);
    p.name = r.value(1);
    p.code = r.value(2);
    p.groupId = r.value(3);
    p.groupName = r.value(4);
    // An empty field is turned into "0", so that later code has one form of "no handle" to test.
    p.recommendedHandleId = r.value(5).isEmpty() ? u"0"_s : r.value(5);
    // Any value other than exactly "1", an empty one included, counts as no board front.
    p.boardFront = r.value(6) == u"1"_s;
    p.netPrice = r.value(7);
    p.purchasePrice = r.value(8);
    return p;
}

std::optional<TBoard> Board(const QString& boardId)
{
    const QList<TBoard> boards = Boards(
        u"select butorlap_id, sorszama, megnevezes from w58_butorlapok where butorlap_id=?"_s, {boardId});
    if (boards.isEmpty())
        return std::nullopt;
    return boards.first();
}

QString BoardText(const TBoard& board)
{
    return board.code + u" - "_s + board.name;
}

// Asks for a single row at most, since just its existence matters here; AllowedColours reads the
// boards themselves.
bool HasColourRestriction(const QString& productId)
{
    return !Rows(
                u"select 1 from w58_szinkorlatozas_parameter where active=1 and katalogus_adat_id=? limit 1"_s,
                {productId})
                .isEmpty();
}

QList<TBoard> AllowedCarcassColours(const QString& productId)
{
    return AllowedColours(productId, u"w58_szeriacsoportok_valaszthato_korpusz_szinek"_s);
}

QList<TBoard> AllowedFrontColours(const QString& productId)
{
    return AllowedColours(productId, u"w58_szeriacsoportok_valaszthato_front_szinek"_s);
}

std::optional<THandle> Handle(const QString& handleId)
{
    const QList<QStringList> rows =
        Rows(u"select raktari_fogo_id, cikkszam, meret from w58_raktari_fogok where raktari_fogo_id=?"_s,
             {handleId});
    if (rows.isEmpty())
        return std::nullopt;
    return THandle{rows.first().value(0), rows.first().value(1), rows.first().value(2)};
}

// Offers the active handles of the same meret as the recommended one. If the recommended handle is
// of meret 128, every active handle of 128 is listed. The recommended one need not be active to
// supply the value, but if its id is unknown the inner select is null, the comparison matches
// nothing and the list is empty.
QList<THandle> AllowedHandles(const TProduct& product)
{
    QList<THandle> handles;
    if (!product.TakesHandle())
        return handles;
    for (const QStringList& r :
         Rows(u"select h.raktari_fogo_id, h.cikkszam, h.meret from w58_raktari_fogok h"
              u" where h.active=1 and h.meret=(select meret from w58_raktari_fogok where raktari_fogo_id=?)"
              u" order by h.raktari_fogo_id"_s,
              {product.recommendedHandleId}))
        handles.append({r.value(0), r.value(1), r.value(2)});
    return handles;
}

std::optional<TBoard> ByCode(const QList<TBoard>& offered, const QString& code)
{
    return EntryByCode(offered, code);
}

std::optional<THandle> ByCode(const QList<THandle>& offered, const QString& code)
{
    return EntryByCode(offered, code);
}

QString UnknownCodeMessage(Offered offered, const QString& code)
{
    const QString message = offered == Offered::Colour ? u"Nincs „%1” kódú szín a választhatók között!"_s
                                                       : u"Nincs „%1” kódú fogantyú a választhatók között!"_s;
    // Trimmed as in EntryByCode, so the message names the code that was really looked for.
    return message.arg(code.trimmed());
}

// A product can have several active rows; the one with the lowest id counts. A stored width of 60
// becomes "60cm", and a product without a row gives the default Dimensions.
Dimensions ProductDimensions(const QString& productId)
{
    const QList<QStringList> rows =
        Rows(u"select szelesseg, magassag, melyseg from w58_korpusz_parameterek"
             u" where active=1 and katalogus_adat_id=? order by korpusz_parameter_id limit 1"_s,
             {productId});
    Dimensions d;
    if (rows.isEmpty())
        return d;
    d.width = rows.first().value(0) + u"cm"_s;
    d.height = rows.first().value(1) + u"cm"_s;
    d.depth = rows.first().value(2) + u"cm"_s;
    return d;
}

QString PictureFileName(const QString& code)
{
    // The manufacturer names the pictures by the raw codes (blanks and signs included); only what
    // would lead out of the picture folder, or name a drive or a device, is refused.
    if (code.isEmpty() || code.count(u'.') == code.size())
        return {};
    // An empty result means there is no usable file name. "K 101.2" passes unchanged, while "A/7"
    // and, by the check above, ".." give the empty text.
    for (const QChar ch : code)
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch.category() == QChar::Other_Control)
            return {};
    return code;
}

namespace {

// A refused code gives an empty path instead of the path of the bare folder. The extension is
// added after the check, so a code may contain dots of its own.
QString PictureIn(const QString& folder, const QString& code, const QString& extension)
{
    const QString name = PictureFileName(code);
    return name.isEmpty() ? QString() : platform::InstallPath(folder + name + extension);
}

} // namespace

QString ProductPhotoPath(const QString& cikkszam)
{
    return PictureIn(u"pictures/"_s, cikkszam, u".jpg"_s);
}

QString SwatchPath(const QString& sorszama)
{
    return PictureIn(u"pictures/panels/"_s, sorszama, u".bmp"_s);
}

QString HandlePicturePath(const QString& cikkszam)
{
    return PictureIn(u"pictures/knobs/"_s, cikkszam, u".bmp"_s);
}

namespace {

// A catalogue price; the empty text is no price either.
Decimal Price(const QString& text)
{
    // A text that is no number stops the calculation with an exception instead of counting as 0.
    // Nothing in LinePrices or LineRecord catches it, so their callers must be ready for it.
    if (const std::optional<Decimal> price = Decimal::Parse(text))
        return *price;
    throw CN_CommonMathFunctions::ConversionError(u"'%1' nem érvényes szám."_s.arg(text));
}

} // namespace

// Nothing is rounded here, and the line's gross comes from its net, not from the unit gross. With
// a factor of 1.27, 3 pieces at 10.05 give 30.15 net and 38.2905 gross, stored as 38.29; three
// times the rounded unit gross of 12.76 would be 38.28. The purchase total stays net.
TLinePrices LinePrices(int quantity, const QString& unitNet, const QString& unitPurchase)
{
    const Decimal n = Decimal::FromInteger(quantity);
    TLinePrices p;
    p.unitNet = Price(unitNet);
    p.unitGross = p.unitNet * VatFactor();
    p.lineNet = n * p.unitNet;
    p.lineGross = p.lineNet * VatFactor();
    p.purchase = n * Price(unitPurchase);
    return p;
}

bool QuantityAccepted(const QString& text)
{
    // Compared as a 64-bit number. LineRecord later narrows the quantity to int without a check of
    // its own, so it relies on this range having been enforced before.
    const qint64 quantity = CN_CommonMathFunctions::TextToInteger(text);
    return quantity >= 1 && quantity <= 999;
}

// Clears what the new product does not use, so that no handle or front of the previous product is
// saved with it. Choices it does use are kept as they are, even if not offered for it;
// KeepAllowedChoices sorts those out. The carcass is needed for any product and so has no flag.
Asked ApplyProduct(LineWork& work, const TProduct& product)
{
    work.productId = product.id;
    Asked asked;
    asked.handle = product.TakesHandle();
    asked.front = product.boardFront;
    if (!asked.handle)
        work.handle = u"0"_s;
    if (!asked.front)
        work.front = u"0"_s;
    return asked;
}

// A choice that is no longer offered becomes "0", which NextSaveStep then reports as missing. If
// the front is 17 and the product offers 3 and 5, the front is reset. A list that could not be
// read is empty and resets its choice as well.
void KeepAllowedChoices(LineWork& work, const TProduct& product)
{
    const auto hasBoard = [](const QList<TBoard>& boards, const QString& id) {
        return std::any_of(boards.begin(), boards.end(), [&](const TBoard& b) { return b.id == id; });
    };
    if (!hasBoard(AllowedCarcassColours(product.id), work.carcass))
        work.carcass = u"0"_s;
    if (!hasBoard(AllowedFrontColours(product.id), work.front))
        work.front = u"0"_s;
    const QList<THandle> handles = AllowedHandles(product);
    if (std::none_of(handles.begin(), handles.end(), [&](const THandle& h) { return h.id == work.handle; }))
        work.handle = u"0"_s;
}

// Gives the first gap in a fixed order, so a caller fills that one and asks again until Write
// comes back. With product, quantity and carcass set, front and handle "0" and just the handle
// asked for, the answer is Handle. It tests for unset values alone, not whether a choice is
// allowed or the quantity in range.
SaveStep NextSaveStep(const LineWork& work, const Asked& asked)
{
    const auto unset = [](const QString& v) { return v.isEmpty() || v == u"0"_s; };
    if (unset(work.productId))
        return SaveStep::Nothing;
    if (unset(work.quantity))
        return SaveStep::Quantity;
    if (unset(work.carcass))
        return SaveStep::Carcass;
    if (asked.front && unset(work.front))
        return SaveStep::Front;
    if (asked.handle && unset(work.handle))
        return SaveStep::Handle;
    return SaveStep::Write;
}

Ttable_w58_arajanlat_tetel_egyeb LineRecord(const LineWork& work, const TProduct& product,
                                            const QString& quoteId, const QString& userId,
                                            const QString& stamp)
{
    // The prices come from product but the stored product id from work, so both must mean the same
    // product; ApplyProduct brings them together.
    const TLinePrices p = LinePrices(int(CN_CommonMathFunctions::TextToInteger(work.quantity)),
                                     product.netPrice, product.purchasePrice);
    // Rounds to two decimals and writes both of them out, so 38.2905 is stored as "38.29".
    const auto cents = [](const Decimal& value) { return value.Rounded(2).ToText(2); };
    Ttable_w58_arajanlat_tetel_egyeb line;
    line.rogzitette = userId;
    line.rogzites_ideje = stamp;
    line.katalogus_adat_id = work.productId;
    line.mennyiseg = work.quantity;
    line.korpusz_szin = work.carcass;
    line.front_szin = work.front;
    line.raktari_fogo_id = work.handle;
    line.netto_eladasi_egysegar = cents(p.unitNet);
    line.brutto_eladasi_egysegar = cents(p.unitGross);
    line.netto_eladasi_ar = cents(p.lineNet);
    line.brutto_eladasi_ar = cents(p.lineGross);
    line.netto_beszerzesi_ar = cents(p.purchase);
    // The sale amounts are stored a second time as currency texts for display, made from the
    // unrounded values; LineListStatement shows the line totals from these. The purchase total
    // gets no such text.
    line.ft_netto_eladasi_egysegar = CN_CommonFunctions::CurrencyText(p.unitNet);
    line.ft_brutto_eladasi_egysegar = CN_CommonFunctions::CurrencyText(p.unitGross);
    line.ft_netto_eladasi_ar = CN_CommonFunctions::CurrencyText(p.lineNet);
    line.ft_brutto_eladasi_ar = CN_CommonFunctions::CurrencyText(p.lineGross);
    line.arajanlat_id = quoteId;
    return line;
}

// Gives the id of the written line, or an empty text when nothing was saved. Callers must test for
// the empty text, since a store error is reported here and not passed on.
QString SaveLine(Ttable_w58_arajanlat_tetel_egyeb line, const QString& lineId)
{
    try {
        // The line's row is one write; a failing update leaves the old line as it was.
        Transaction transaction;
        const QString id = IFACE_BASE_w58::InsertOrUpdate(lineId, line);
        if (id.isEmpty())
            return QString();
        // Reached just with a valid id. The empty id and the exception both leave the block before
        // it, so the transaction ends uncommitted.
        transaction.Commit();
        return id;
    } catch (const DB_DatabaseFunctions::StoreError& error) {
        DB_DatabaseFunctions::ReportFailure(error.statement());
        return QString();
    }
}

std::optional<Ttable_w58_arajanlat_tetel_egyeb> Line(const QString& lineId)
{
    return IFACE_BASE_w58::Get<Ttable_w58_arajanlat_tetel_egyeb>(lineId);
}

QString CustomerName(const QString& quoteId)
{
    const auto quote = IFACE_BASE_w58::Get<Ttable_w58_arajanlat>(quoteId);
    // A quote that is not found gives the same empty text as one without a customer name.
    return quote ? quote->megrendelo_neve : QString();
}

} // namespace w58::other
