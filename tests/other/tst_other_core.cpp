// The other-furniture quote's rules on a real keyed demo installation: the allowed colours
// (restriction rows before the series group, in butorlap_id order), the handles of the recommended
// size, the line prices and the row written, the order in which a save asks for what is missing,
// the search statement with its literal % and _, the dimensions, the picture names, the delete that
// removes the row, and the prepared print.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "OtherQuote.h"
#include "OtherQuotePrint.h"
#include "TestInstallation.h"
#include "W58Platform.h"

#include <QLocale>
#include <QTest>

#include <memory>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using namespace w58::other;

// Runs the other-furniture rules against a single demo installation that initTestCase builds once
// and the tests share. Test data names products, boards and handles mostly by their codes; small
// helpers turn these into database ids, the rule functions run on them, and the results are
// compared with values written out here. Because the database is shared, a test that switches rows
// off reads its result, switches them on again and compares only then. Order matters too: the list
// and print tests count on saveAndDelete having removed its line, and preparedPrint, which leaves
// its changes behind, comes last.
class OtherCoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<W58Test::TestInstallation> m_install;
    // Filled by the error sink and checked in cleanup. Nothing empties it, so one database error
    // also fails the cleanup of the tests and data rows that follow; the first failure is the one
    // to read.
    QStringList m_errors;

    // Valid between initTestCase and cleanupTestCase, while m_install holds an installation.
    TDatabaseConnection& Db() { return m_install->connection(); }
    // Returns the first column of the first row. No row at all gives an empty string, so a missing
    // record and an empty value look alike to the caller.
    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = Db().Execute(statement, values, true);
        return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
    }
    QStringList Column(const QString& statement, const QStringList& values = {})
    {
        QStringList column;
        for (const QStringList& row : Db().Execute(statement, values, true).rows)
            column << row.value(0);
        return column;
    }
    void Run(const QString& statement, const QStringList& values = {})
    {
        Db().Execute(statement, values, false);
    }
    // Looks the id up by article number, so the tests do not depend on the ids the demo data
    // happens to get. An unknown article number gives an empty string.
    QString ProductId(const QString& cikkszam)
    {
        return Scalar(u"select katalogus_adat_id from w58_katalogus_adatok where cikkszam=?"_s, {cikkszam});
    }
    // Keeps the order of the list; a caller that compares without regard to order sorts the result
    // itself.
    static QStringList Codes(const QList<TBoard>& boards)
    {
        QStringList codes;
        for (const TBoard& b : boards)
            codes << b.code;
        return codes;
    }
    // Compares the ids as numbers, since as texts "10" would come before "9". Equal neighbours
    // fail too, so a board listed twice is caught; an empty list or a single board passes.
    static bool IdsAscend(const QList<TBoard>& boards)
    {
        for (qsizetype i = 1; i < boards.size(); ++i)
            if (boards.at(i - 1).id.toInt() >= boards.at(i).id.toInt())
                return false;
        return true;
    }
    // Takes the first quote of type 3 the database returns, with no ordering asked for. NewQuote
    // adds another of that type, so preparedPrint fetches this id before calling it.
    QString OtherQuote()
    {
        return Scalar(u"select arajanlat_id from w58_arajanlat where arajanlat_tipus=3"_s);
    }
    // Makes a quote with no lines. The highest id is the new one as long as ids grow and nothing
    // else inserts between the two statements.
    QString NewQuote()
    {
        Run(u"insert into w58_arajanlat (megrendelo_neve, arajanlat_tipus) values ('Üres Ödön', 3)"_s);
        return Scalar(u"select max(arajanlat_id) from w58_arajanlat"_s);
    }

private slots:
    void initTestCase()
    {
        // QLocale objects made without naming a locale take this default, so it is set before the
        // installation and the tested functions run.
        QLocale::setDefault(QLocale(u"hu_HU"_s));
        m_install = std::make_unique<W58Test::TestInstallation>();
        QVERIFY(m_install->ok());
        // The severity is ignored, so a message of whatever level the connection reports makes the
        // running test fail. The statement is kept beside the message to show which query caused
        // it. The sink is set once the installation stands, so messages from building it are not
        // collected here.
        Db().SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
    }
    // Qt Test calls this after each test function and after each data row, so a database error is
    // reported at the row that caused it even if the compared values were right.
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n'))); }
    void cleanupTestCase() { m_install.reset(); }

    // Restriction rows decide both lists whatever the group allows; without them each list is the
    // group's own, and a switched-off restriction row counts as none.
    void allowedColours_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<bool>("restrictionOff");
        QTest::addColumn<QStringList>("carcass");
        QTest::addColumn<QStringList>("front");
        // The group of this product also allows 11 for both lists and 32 for the carcass, as the
        // next row shows; the restriction rows cut both lists to 10 and 31.
        QTest::newRow("two restriction rows")
            << u"EB-2002"_s << false << QStringList{u"10"_s, u"31"_s} << QStringList{u"10"_s, u"31"_s};
        // Carcass and front are separate lists of the group: 32 may be used for the carcass but
        // not for the front.
        QTest::newRow("restriction switched off: the group's")
            << u"EB-2002"_s << true << QStringList{u"10"_s, u"11"_s, u"31"_s, u"32"_s}
            << QStringList{u"10"_s, u"11"_s, u"31"_s};
        QTest::newRow("same group, no restriction")
            << u"EB-2001"_s << false << QStringList{u"10"_s, u"11"_s, u"31"_s, u"32"_s}
            << QStringList{u"10"_s, u"11"_s, u"31"_s};
        // The lists differ in both directions here: 31 is a carcass colour only and 15 a front
        // colour only, so swapping the two functions would be noticed.
        QTest::newRow("office group") << u"EB-1001"_s << false << QStringList{u"10"_s, u"16"_s, u"31"_s}
                                      << QStringList{u"10"_s, u"15"_s, u"16"_s};
    }
    void allowedColours()
    {
        QFETCH(QString, product);
        QFETCH(bool, restrictionOff);
        QFETCH(QStringList, carcass);
        QFETCH(QStringList, front);
        const QString id = ProductId(product);
        // The restriction is off just while the two lists are read. A failing QCOMPARE or QVERIFY
        // returns from the function at once, so comparing before the rows are on again would leave
        // the product unrestricted for later tests.
        if (restrictionOff)
            Run(u"update w58_szinkorlatozas_parameter set active=0 where katalogus_adat_id=?"_s, {id});
        const QList<TBoard> carcassBoards = AllowedCarcassColours(id);
        const QList<TBoard> frontBoards = AllowedFrontColours(id);
        if (restrictionOff)
            Run(u"update w58_szinkorlatozas_parameter set active=1 where katalogus_adat_id=?"_s, {id});
        // Order and content are checked apart: IdsAscend looks at the boards as returned, while
        // sorted copies of the codes are compared, because the expected lists are written in code
        // order and not in id order.
        QStringList gotCarcass = Codes(carcassBoards), gotFront = Codes(frontBoards);
        QVERIFY(IdsAscend(carcassBoards));
        QVERIFY(IdsAscend(frontBoards));
        gotCarcass.sort();
        gotFront.sort();
        QCOMPARE(gotCarcass, carcass);
        QCOMPARE(gotFront, front);
    }

    // The handles are those of the recommended handle's size, switched-off ones left out; a product
    // without recommended handle has none.
    void allowedHandles_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("handles");
        QTest::newRow("128 mm bars") << u"EB-1002"_s
                                     << QStringList{u"FG-128-01"_s, u"FG-128-02"_s, u"FG-128-03"_s};
        QTest::newRow("knobs") << u"EB-4001"_s << QStringList{u"GB-01"_s, u"GB-02"_s};
        QTest::newRow("no handle") << u"EB-1001"_s << QStringList{};
    }
    void allowedHandles()
    {
        QFETCH(QString, product);
        QFETCH(QStringList, handles);
        const auto p = Product(ProductId(product));
        // The result may hold no product, so this check has to come before p is dereferenced
        // below.
        QVERIFY(p);
        QStringList codes;
        for (const THandle& h : AllowedHandles(*p))
            codes << h.code;
        // The codes are not sorted first, so the order in which AllowedHandles returns them is
        // part of the check.
        QCOMPARE(codes, handles);
    }
    void switchedOffHandleLeftOut()
    {
        const auto p = Product(ProductId(u"EB-1002"_s));
        QVERIFY(p);
        // Switched off for the one call and on again before the comparison, since a failing
        // comparison would leave the function and allowedHandles' data would no longer hold.
        Run(u"update w58_raktari_fogok set active=0 where cikkszam='FG-128-02'"_s);
        QStringList codes;
        for (const THandle& h : AllowedHandles(*p))
            codes << h.code;
        Run(u"update w58_raktari_fogok set active=1 where cikkszam='FG-128-02'"_s);
        QCOMPARE(codes, (QStringList{u"FG-128-01"_s, u"FG-128-03"_s}));
    }

    // A typed code finds its handle or colour whatever the case of its letters; where two codes differ
    // only in case, the one of exactly that spelling. Each row looks among handles and among boards
    // of the same codes.
    void byCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // the entry's id, "" for none
        QTest::newRow("as stored") << u"FG-12"_s << u"1"_s;
        QTest::newRow("lower case") << u"fg-12a"_s << u"2"_s;
        // "FG-12" stands earlier in the list and matches when case is ignored, so taking the first
        // such match would give 1; the exact spelling must win and give 3.
        QTest::newRow("exact spelling first") << u"fg-12"_s << u"3"_s;
        QTest::newRow("accented letters") << u"ág-1"_s << u"4"_s;
        // Blanks are trimmed first; what remains, "fg-12A", has no exact match and finds "FG-12A"
        // by ignoring case.
        QTest::newRow("blanks around") << u"  fg-12A "_s << u"2"_s;
        QTest::newRow("a prefix only") << u"FG-1"_s << QString();
        QTest::newRow("empty") << u" "_s << QString();
        QTest::newRow("digits") << u"31 "_s << u"5"_s;
        // Codes are compared as text, not as numbers, so "031" does not find "31".
        QTest::newRow("a leading zero is another code") << u"031"_s << QString();
    }
    void byCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        // The ids are the positions counted from 1, which is what the data rows expect. "FG-12"
        // must stay ahead of "fg-12", or the row for the exact spelling would no longer prove
        // anything.
        const QStringList codes{u"FG-12"_s, u"FG-12A"_s, u"fg-12"_s, u"ÁG-1"_s, u"31"_s};
        QList<THandle> handles;
        QList<TBoard> boards;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            handles.append({QString::number(i + 1), codes.at(i), u"128"_s});
            boards.append({QString::number(i + 1), codes.at(i), u"Fehér"_s});
        }
        const auto handle = ByCode(handles, typed);
        // Finding nothing is turned into an empty string, so rows with and without a match share
        // one comparison.
        QCOMPARE(handle ? handle->id : QString(), found);
        const auto board = ByCode(boards, typed);
        QCOMPARE(board ? board->id : QString(), found);
    }

    // unit gross = net x 1.27, line values by the quantity, purchase = quantity x purchase price;
    // all written with two decimals and a point, the sale values also as currency texts.
    void lineRecord_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QStringList>("expected"); // unit net, unit gross, line net, line gross, purchase
        // The gross line value before rounding, as passed to the currency text; the two-decimal
        // form is in the list of expected texts.
        QTest::addColumn<double>("lineGross");
        // 3 x 100.00 = 300.00 net, x 1.27 = 381.00 gross; the purchase value is 3 x 72.00 = 216.00
        // and carries no tax.
        QTest::newRow("3 at 100.00") << u"3"_s << u"100.00"_s << u"72.00"_s
                                     << QStringList{u"100.00"_s, u"127.00"_s, u"300.00"_s, u"381.00"_s,
                                                    u"216.00"_s}
                                     << 381.0;
        QTest::newRow("1 at 124900") << u"1"_s << u"124900.00"_s << u"89928.00"_s
                                     << QStringList{u"124900.00"_s, u"158623.00"_s, u"124900.00"_s,
                                                    u"158623.00"_s, u"89928.00"_s}
                                     << 158623.0;
        // The unit gross is 10.05 x 1.27 = 12.7635, written 12.76. The line gross is 20.10 x 1.27
        // = 25.527, written 25.53; multiplying the rounded unit price would give 2 x 12.76 =
        // 25.52. Rounding therefore comes last, on each value by itself.
        QTest::newRow("cents round half up")
            << u"2"_s << u"10.05"_s << u"0.5"_s
            << QStringList{u"10.05"_s, u"12.76"_s, u"20.10"_s, u"25.53"_s, u"1.00"_s} << 25.527;
    }
    void lineRecord()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, net);
        QFETCH(QString, purchase);
        QFETCH(QStringList, expected);
        QFETCH(double, lineGross);
        TProduct product;
        product.id = u"1001"_s;
        product.netPrice = net;
        product.purchasePrice = purchase;
        // Front and handle are left unset on purpose: the record is expected to carry "0" for
        // both, the value that stands for no choice.
        LineWork work;
        work.productId = product.id;
        work.quantity = quantity;
        work.carcass = u"7"_s;
        const Ttable_w58_arajanlat_tetel_egyeb line =
            LineRecord(work, product, u"12"_s, u"2"_s, u"2025.01.02. 10:11"_s);
        QCOMPARE((QStringList{line.netto_eladasi_egysegar, line.brutto_eladasi_egysegar,
                              line.netto_eladasi_ar, line.brutto_eladasi_ar, line.netto_beszerzesi_ar}),
                 expected);
        // The expected text comes from the same CurrencyText function, so this checks which amount
        // goes into which field, not how a currency text looks.
        QCOMPARE(line.ft_brutto_eladasi_ar, CN_CommonFunctions::CurrencyText(lineGross));
        QCOMPARE(line.ft_netto_eladasi_egysegar, CN_CommonFunctions::CurrencyText(net.toDouble()));
        QCOMPARE((QStringList{line.katalogus_adat_id, line.mennyiseg, line.korpusz_szin, line.front_szin,
                              line.raktari_fogo_id, line.arajanlat_id, line.rogzitette, line.rogzites_ideje}),
                 (QStringList{u"1001"_s, quantity, u"7"_s, u"0"_s, u"0"_s, u"12"_s, u"2"_s,
                              u"2025.01.02. 10:11"_s}));
    }

    // The accepted range is 1 to 999 in digits alone. The rows stand on its edges: 0 and 1 below,
    // 999 and 1000 above, and "000", which has a permitted length but the value zero.
    void quantityAccepted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("zero") << u"0"_s << false;
        QTest::newRow("zeros") << u"000"_s << false;
        QTest::newRow("one") << u"1"_s << true;
        QTest::newRow("largest") << u"999"_s << true;
        QTest::newRow("four digits") << u"1000"_s << false;
        QTest::newRow("letters") << u"2a"_s << false;
    }
    void quantityAccepted()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(QuantityAccepted(text), accepted);
    }

    // What a save asks for first: quantity, carcass, front when asked, handle when asked, then it
    // writes; without a product nothing happens.
    void saveOrder_data()
    {
        QTest::addColumn<QStringList>("work"); // product, quantity, carcass, front, handle
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("handle");
        QTest::addColumn<int>("step");
        // A product id of "0" means none is chosen, and it outranks the rest: the other fields are
        // filled in and still nothing is asked or written.
        QTest::newRow("no product") << QStringList{u"0"_s, u"2"_s, u"5"_s, u"5"_s, u"3"_s} << true << true
                                    << int(SaveStep::Nothing);
        QTest::newRow("quantity first")
            << QStringList{u"9"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s} << true << true << int(SaveStep::Quantity);
        // An empty quantity is treated like "0": the save stops there although the colours and the
        // handle are chosen.
        QTest::newRow("empty quantity") << QStringList{u"9"_s, QString(), u"5"_s, u"5"_s, u"3"_s} << true
                                        << true << int(SaveStep::Quantity);
        QTest::newRow("carcass before front")
            << QStringList{u"9"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s} << true << true << int(SaveStep::Carcass);
        QTest::newRow("front before handle")
            << QStringList{u"9"_s, u"1"_s, u"5"_s, u"0"_s, u"0"_s} << true << true << int(SaveStep::Front);
        QTest::newRow("handle last") << QStringList{u"9"_s, u"1"_s, u"5"_s, u"6"_s, u"0"_s} << true << true
                                     << int(SaveStep::Handle);
        // The front is "0" but not asked for, so the check passes over it and stops at the missing
        // handle.
        QTest::newRow("front not asked")
            << QStringList{u"9"_s, u"1"_s, u"5"_s, u"0"_s, u"0"_s} << false << true << int(SaveStep::Handle);
        QTest::newRow("only the carcass asked")
            << QStringList{u"9"_s, u"1"_s, u"5"_s, u"0"_s, u"0"_s} << false << false << int(SaveStep::Write);
        QTest::newRow("everything") << QStringList{u"9"_s, u"1"_s, u"5"_s, u"6"_s, u"3"_s} << true << true
                                    << int(SaveStep::Write);
    }
    void saveOrder()
    {
        QFETCH(QStringList, work);
        QFETCH(bool, front);
        QFETCH(bool, handle);
        QFETCH(int, step);
        // Filled by position, so the order of the texts in the data rows must match the order of
        // LineWork's fields.
        const LineWork w{work.at(0), work.at(1), work.at(2), work.at(3), work.at(4)};
        QCOMPARE(int(NextSaveStep(w, {front, handle})), step);
    }

    // A product without handle and without board front: both stay "0" whatever was chosen before,
    // and the save needs only the carcass colour.
    void productWithoutHandleAndFront()
    {
        const auto p = Product(ProductId(u"EB-1001"_s));
        QVERIFY(p);
        QVERIFY(!p->TakesHandle());
        QVERIFY(!p->boardFront);
        // Front "6" and handle "3" play the part of choices left over from an earlier product, so
        // that the "0" expected below can come only from ApplyProduct clearing them.
        LineWork work{u"0"_s, u"1"_s, u"5"_s, u"6"_s, u"3"_s};
        // ApplyProduct works in two directions: it changes the line in place, setting the product
        // and clearing what that product does not take, and it returns what the save has to ask
        // for. NextSaveStep needs both.
        const Asked asked = ApplyProduct(work, *p);
        QVERIFY(!asked.front);
        QVERIFY(!asked.handle);
        QCOMPARE(work.productId, p->id);
        QCOMPARE(work.front, u"0"_s);
        QCOMPARE(work.handle, u"0"_s);
        QCOMPARE(NextSaveStep(work, asked), SaveStep::Write);

        // The opposite case: a product with a board front and a handle keeps both earlier choices
        // and has both asked for, so the clearing above depends on the product.
        const auto wardrobe = Product(ProductId(u"EB-2002"_s));
        QVERIFY(wardrobe);
        LineWork other{u"0"_s, u"1"_s, u"5"_s, u"6"_s, u"3"_s};
        const Asked both = ApplyProduct(other, *wardrobe);
        QVERIFY(both.front && both.handle);
        QCOMPARE(other.front, u"6"_s);
        QCOMPARE(other.handle, u"3"_s);
    }

    // The name filter is a bound prefix whose % and _ match only themselves; the group filter
    // narrows to one group; "" lifts it.
    void search_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("prefix") << u"GARDRÓB"_s << QString()
                                << QStringList{u"GARDRÓBSZEKRÉNY 2 AJTÓS 100"_s,
                                               u"GARDRÓBSZEKRÉNY 3 AJTÓS 150"_s};
        // Both wardrobes contain this word, but after "GARDRÓB", and the filter matches from the
        // start of the name.
        QTest::newRow("not inside the name") << u"SZEKRÉNY"_s << QString() << QStringList{};
        // In Hungarian order: É with E, before F.
        QTest::newRow("group only") << QString() << u"HÁLÓSZOBABÚTOR"_s
                                    << QStringList{u"ÉJJELISZEKRÉNY 1 FIÓKOS"_s, u"FRANCIAÁGY 160"_s};
        QTest::newRow("typed small") << u"gardróbsz"_s << QString()
                                     << QStringList{u"GARDRÓBSZEKRÉNY 2 AJTÓS 100"_s,
                                                    u"GARDRÓBSZEKRÉNY 3 AJTÓS 150"_s};
        QTest::newRow("accents left off")
            << u"EJJELI"_s << QString() << QStringList{u"ÉJJELISZEKRÉNY 1 FIÓKOS"_s};
        QTest::newRow("prefix in another group") << u"GARDRÓB"_s << u"KISBÚTOR"_s << QStringList{};
        // As a wildcard, "A%" would also bring "A_B POLC" and "AXB POLC", which the test inserts
        // for this purpose. The same two-against-one check holds for the underscore in the next
        // row.
        QTest::newRow("percent literally") << u"A%"_s << QString() << QStringList{u"A%B POLC"_s};
        QTest::newRow("underscore literally") << u"A_"_s << QString() << QStringList{u"A_B POLC"_s};
        QTest::newRow("quote mark") << u"O'"_s << QString() << QStringList{u"O'NEIL SZÉK"_s};
    }
    void search()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QStringList, names);
        // No group in the data row becomes an empty id, which SearchStatement takes as no group
        // filter.
        const QString groupId =
            group.isEmpty()
                ? QString()
                : Scalar(u"select szeriacsoport_id from w58_szeriacsoportok where csoport_neve=?"_s, {group});
        const QString kis =
            Scalar(u"select szeriacsoport_id from w58_szeriacsoportok where csoport_neve='KISBÚTOR'"_s);
        // These products are there for each data row, so the other rows also prove that they do
        // not turn up where they do not belong. Their article numbers begin with "X-", by which
        // they are found again for deletion.
        for (const QString& odd : {u"A%B POLC"_s, u"A_B POLC"_s, u"AXB POLC"_s, u"O'NEIL SZÉK"_s})
            Run(u"insert into w58_katalogus_adatok (termek_neve, cikkszam, szeriacsoport_id, active) values (?, ?, ?, 1)"_s,
                {odd, u"X-"_s + odd, kis});
        const TStatement s = SearchStatement(name, groupId);
        // The typed name must travel as a bound value and not appear in the SQL text. An empty
        // name is let through because every string contains the empty string.
        QVERIFY(!s.text.contains(name) || name.isEmpty());
        QStringList got;
        for (const QStringList& row : Db().Execute(s.text, s.bound, true).rows)
            got << row.value(1);
        // Deleted before the comparison, so that a mismatch does not leave the inserted products
        // behind for the next row.
        Run(u"delete from w58_katalogus_adatok where cikkszam like 'X-%'"_s);
        QCOMPARE(got, names);
    }
    void searchLeavesOutSwitchedOff()
    {
        // Two wardrobes match the prefix, as the search rows show; with EB-2001 off, one is left.
        // The rows are read before it is switched on again and compared afterwards.
        Run(u"update w58_katalogus_adatok set active=0 where cikkszam='EB-2001'"_s);
        const TStatement s = SearchStatement(u"GARDRÓB"_s, QString());
        const auto rows = Db().Execute(s.text, s.bound, true).rows;
        Run(u"update w58_katalogus_adatok set active=1 where cikkszam='EB-2001'"_s);
        QCOMPARE(rows.size(), 1);
        // The article number is read by position, so a change to the column order of
        // SearchStatement has to be followed here, as for the name in column 1 above.
        QCOMPARE(rows.first().value(5), u"EB-2002"_s);
    }

    void groupsByName()
    {
        QStringList names;
        for (const TGroup& g : ActiveGroups())
            names << g.name;
        // The whole list is compared in order, so a group added to the demo data or switched off
        // there has to be changed here too.
        QCOMPARE(names, (QStringList{u"GARDRÓB"_s, u"HÁLÓSZOBABÚTOR"_s, u"IRODABÚTOR"_s, u"KISBÚTOR"_s,
                                     u"SZEKRÉNYSOR"_s}));
    }

    void dimensions()
    {
        const QString desk = ProductId(u"EB-1001"_s);
        const Dimensions d = ProductDimensions(desk);
        // The unit is part of the returned text; without an active parameter row each dimension
        // becomes "-" instead of an empty string, as the second half shows.
        QCOMPARE((QStringList{d.width, d.height, d.depth}), (QStringList{u"120cm"_s, u"76cm"_s, u"60cm"_s}));
        Run(u"update w58_korpusz_parameterek set active=0 where katalogus_adat_id=?"_s, {desk});
        const Dimensions none = ProductDimensions(desk);
        Run(u"update w58_korpusz_parameterek set active=1 where katalogus_adat_id=?"_s, {desk});
        QCOMPARE((QStringList{none.width, none.height, none.depth}), (QStringList{u"-"_s, u"-"_s, u"-"_s}));
    }

    // Another product keeps the colours and the handle it allows, and asks again for the others.
    void anotherProductKeepsWhatItAllows()
    {
        // LineWork holds database ids, while the test speaks in codes; these two lookups translate
        // between them.
        const auto board = [&](const QString& code) {
            return Scalar(u"select butorlap_id from w58_butorlapok where sorszama=?"_s, {code});
        };
        const auto handle = [&](const QString& code) {
            return Scalar(u"select raktari_fogo_id from w58_raktari_fogok where cikkszam=?"_s, {code});
        };
        // Chosen for the chest of drawers; the three-door wardrobe allows only boards 10 and 31 and
        // the handles of its own 160 mm size.
        LineWork work{ProductId(u"EB-3003"_s), u"2"_s, board(u"10"_s), board(u"22"_s),
                      handle(u"FG-128-01"_s)};
        const auto wardrobe = Product(ProductId(u"EB-2002"_s));
        QVERIFY(wardrobe);
        // Of the three choices carcass 10 is allowed and stays. Front 22 is not among 10 and 31,
        // and the 128 mm handle is not of the wardrobe's size, so both go back to "0" and will be
        // asked for again. The quantity does not depend on the product and is left alone.
        KeepAllowedChoices(work, *wardrobe);
        QCOMPARE(work.carcass, board(u"10"_s));
        QCOMPARE(work.front, u"0"_s);
        QCOMPARE(work.handle, u"0"_s);
        QCOMPARE(work.quantity, u"2"_s);

        // Now both choices are ones the wardrobe allows, and the same call must leave them
        // untouched.
        work.front = board(u"31"_s);
        work.handle = handle(u"FG-160-02"_s);
        KeepAllowedChoices(work, *wardrobe);
        QCOMPARE(work.front, board(u"31"_s));
        QCOMPARE(work.handle, handle(u"FG-160-02"_s));
    }

    // Pictures are named by the raw codes; no stored code leads out of its picture folder.
    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // "" for no picture
        QTest::newRow("plain") << u"EB-1001"_s << u"EB-1001"_s;
        QTest::newRow("blank and signs") << u"U999 ST2+(1)"_s << u"U999 ST2+(1)"_s;
        QTest::newRow("accents") << u"ÉGER-01"_s << u"ÉGER-01"_s;
        // A name is refused as a whole rather than stripped of its bad parts: the expected file
        // name is empty, not "passwd".
        QTest::newRow("up and out") << u"../../etc/passwd"_s << QString();
        QTest::newRow("dots only") << u".."_s << QString();
        QTest::newRow("backslash and drive") << u"C:\\x"_s << QString();
        QTest::newRow("control character") << u"A\nB"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(PictureFileName(name), file);
        // A refused name must give an empty path from each of the three functions, not the bare
        // folder with an extension behind it.
        if (file.isEmpty()) {
            QCOMPARE(SwatchPath(name), QString());
            QCOMPARE(ProductPhotoPath(name), QString());
            QCOMPARE(HandlePicturePath(name), QString());
            return;
        }
        QCOMPARE(SwatchPath(name),
                 w58::platform::InstallPath(u"pictures/panels"_s) + u'/' + file + u".bmp"_s);
        QCOMPARE(ProductPhotoPath(name), w58::platform::InstallPath(u"pictures"_s) + u'/' + file + u".jpg"_s);
        QCOMPARE(HandlePicturePath(name),
                 w58::platform::InstallPath(u"pictures/knobs"_s) + u'/' + file + u".bmp"_s);
    }

    // A saved line updates in place; a deleted one is gone, not switched off.
    void saveAndDelete()
    {
        const QString quote = OtherQuote();
        const auto p = Product(ProductId(u"EB-3001"_s));
        QVERIFY(p);
        LineWork work{p->id, u"2"_s, u"5"_s, u"6"_s, p->recommendedHandleId};
        // An empty id makes SaveLine insert a new line and return its id; given an existing id, as
        // below, it updates that line and returns the same id.
        const QString id = SaveLine(LineRecord(work, *p, quote, u"1"_s, u"2025.01.02. 10:11"_s), QString());
        QVERIFY(!id.isEmpty());
        work.quantity = u"4"_s;
        QCOMPARE(SaveLine(LineRecord(work, *p, quote, u"1"_s, u"2025.01.02. 10:12"_s), id), id);
        const auto line = Line(id);
        QVERIFY(line);
        QCOMPARE(line->mennyiseg, u"4"_s);
        // 4 x 24900.00: the line value follows the new quantity, so the update rewrites the prices
        // and not just the number of pieces.
        QCOMPARE(line->netto_eladasi_ar, u"99600.00"_s);
        QCOMPARE(line->active, u"1"_s);
        const TStatement list = LineListStatement(quote);
        // The demo quote's three lines and the one saved here; after the deletion the count must
        // be back at three, which the next two tests rely on.
        QCOMPARE(Db().Execute(list.text, list.bound, true).rows.size(), 4);
        QVERIFY(DeleteLine(id));
        // Counted in the table itself, because a line merely switched off could also be missing
        // from the list.
        QCOMPARE(Scalar(u"select count(*) from w58_arajanlat_tetel_egyeb where arajanlat_tetel_egyeb_id=?"_s,
                        {id}),
                 u"0"_s);
        QCOMPARE(Db().Execute(list.text, list.bound, true).rows.size(), 3);
    }

    // The editor's list keeps a line whose boards and handle are "0", with empty names there.
    void listKeepsLinesWithoutBoards()
    {
        const TStatement s = LineListStatement(OtherQuote());
        const auto r = Db().Execute(s.text, s.bound, true);
        // The order of the columns is fixed here because the cells below are read by position: 2
        // product, 3 group, 4 carcass, 5 front, 6 handle.
        QCOMPARE(r.columns,
                 (QStringList{LineColumn::Id, LineColumn::Quantity, LineColumn::Product, LineColumn::Group,
                              LineColumn::Carcass, LineColumn::Front, LineColumn::Handle, LineColumn::Net,
                              LineColumn::Gross, LineColumn::User, LineColumn::Stamp}));
        // The desk has no front and no handle to join to, so a query that dropped lines without a
        // match would return fewer than three.
        QCOMPARE(r.rows.size(), 3);
        const QStringList desk = r.rows.first();
        QCOMPARE(desk.value(2), u"ÍRÓASZTAL 120"_s);
        QCOMPARE(desk.value(3), u"IRODABÚTOR"_s);
        QVERIFY(!desk.value(4).isEmpty());
        QCOMPARE(desk.value(5), QString());
        QCOMPARE(desk.value(6), QString());
    }

    // The print's totals are summed from the numeric values, its prices are the stored texts; a
    // quote without lines has two zero totals.
    void preparedPrint()
    {
        const QString quote = OtherQuote();
        // Replaces one stored price text with words that cannot be added up. If the print took its
        // total from the texts, the total would be wrong; if it formatted the price anew, the
        // words would be missing from the row.
        Run(u"update w58_arajanlat_tetel_egyeb set ft_netto_eladasi_ar='stored text' where arajanlat_id=? and"
            u" mennyiseg=2"_s,
            {quote});
        const OtherQuotePrint print = PrepareOtherQuote(quote, u"Tóth K."_s);
        const long double net =
            Scalar(u"select sum(netto_eladasi_ar) from w58_arajanlat_tetel_egyeb where arajanlat_id=?"_s,
                   {quote})
                .toDouble();
        // Both sides are brought to double, since the sum read back from the database has no more
        // precision than that.
        QCOMPARE(double(print.net), double(net));
        QCOMPARE(print.document.sections.size(), 1);
        const w58::report::Section& s = print.document.sections.first();
        QCOMPARE(s.rows.size(), 3);
        QCOMPARE(s.rows.at(2).value(u"ft_netto_eladasi_ar"_s), u"stored text"_s);
        QCOMPARE(s.rows.at(0).value(u"front"_s), QString());
        QCOMPARE(s.rows.at(0).value(u"fogantyu"_s), QString());
        QCOMPARE(s.values.value(PrintValue::Customer), u"Tóth K."_s);

        // With no lines the section is still there, and its totals are the text "0.00" instead of
        // an empty value.
        const OtherQuotePrint empty = PrepareOtherQuote(NewQuote(), u"Üres Ödön"_s);
        QCOMPARE(empty.document.sections.first().rows.size(), 0);
        QCOMPARE(empty.document.sections.first().values.value(PrintValue::Net), u"0.00"_s);
        QCOMPARE(empty.document.sections.first().values.value(PrintValue::Gross), u"0.00"_s);
    }
};

// Starts a core application without a GUI, so the functions tested here must not need windows or
// pixmaps; the picture tests accordingly compare paths and load no image.
QTEST_GUILESS_MAIN(OtherCoreTest)
#include "tst_other_core.moc"
