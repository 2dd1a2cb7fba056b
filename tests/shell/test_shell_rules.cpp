// The rules of the log-in screen and the register.
#include "DB_DatabaseConnection.h"
#include "DB_Transaction.h"
#include "W58LoginRules.h"
#include "W58RegisterRules.h"
#include "W58TextSearch.h"
#include "tables/W58Schema.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace w58::shell;
using namespace w58::store;

namespace {

// The ids lister 1 shows for the typed filter, newest first.
QStringList ListedIds(TDatabaseConnection& db, const QString& typed, bool* throughTheJoin = nullptr)
{
    // QuoteList picks the statement from the typed text and the store's contents, so the same call
    // can yield different SQL. Statement and bound values belong together and are run as one pair.
    const QuoteListQuery query = QuoteList(db, typed);
    // The plan chosen shows only in the statement's text, so the words "cross join" serve as its
    // mark. Rewording that SQL changes what quoteListByTheKeyIndex() sees, even when the rows stay
    // the same.
    if (throughTheJoin)
        *throughTheJoin = query.statement.contains(u"cross join"_s);
    QStringList ids;
    // Relies on the id being the first column; the order of the rows is kept, so callers can check
    // the sorting too.
    for (const QStringList& row : db.Execute(query.statement, query.bound).rows)
        ids << row.value(0);
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Most tests here call pure functions; only quoteListByTheKeyIndex() needs a database,
// which it builds on its first row and keeps in the members for the later ones. Helpers therefore
// stand under plain "private:", where Qt Test doesn't run them.
class ShellRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void customerCode_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("code"); // "-" when refused
        // The first three characters make the code and lose their leading zeros: "042" gives 42,
        // and whatever follows them is ignored.
        QTest::newRow("plain") << u"042100012345"_s << u"42"_s;
        QTest::newRow("leading zeros") << u"007ABC"_s << u"7"_s;
        // Stripping zeros must leave one digit: "000" is customer 0, not an empty code.
        QTest::newRow("all zero") << u"000"_s << u"0"_s;
        QTest::newRow("three digits") << u"123"_s << u"123"_s;
        QTest::newRow("short") << u"12"_s << u"-"_s;
        QTest::newRow("empty") << QString() << u"-"_s;
        QTest::newRow("letter first") << u"A12345"_s << u"-"_s;
        QTest::newRow("letter third") << u"12X456"_s << u"-"_s;
        QTest::newRow("blank") << u" 12345"_s << u"-"_s;
        QTest::newRow("sign") << u"-12345"_s << u"-"_s;
        // Arabic-Indic digits count as digits for QChar::isDigit(), so this row holds the rule to
        // 0-9 alone.
        QTest::newRow("other digits") << u"١٢٣456"_s << u"-"_s;
    }
    void customerCode()
    {
        QFETCH(QString, card);
        QFETCH(QString, code);
        const std::optional<QString> got = CustomerCodeFromCard(card);
        // A refusal comes back as an empty optional; mapping it to "-" lets one text column cover
        // both outcomes, as no accepted code is "-".
        QCOMPARE(got.value_or(u"-"_s), code);
    }

    // User 1 logs in whatever user 2 would type; the password counts before the card.
    void login_data()
    {
        QTest::addColumn<QString>("storedPwd"); // user 1's digest; "-": no users at all
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("code");
        const QString titok = u"201016E8206A5F42AA527090511504D5"_s; // MD5 of "titok"
        const QString empty = u"D41D8CD98F00B204E9800998ECF8427E"_s; // MD5 of ""
        using R = LoginResult::Refusal;
        QTest::newRow("logged in") << titok << u"042100012345"_s << u"titok"_s << int(R::None) << u"42"_s;
        // User 2 is in the list as well, yet the password is held against the first user's digest
        // alone.
        QTest::newRow("user 2's password")
            << titok << u"042100012345"_s << u"másik"_s << int(R::WrongPassword) << QString();
        // An empty password gets no special treatment: it is hashed like any other, so it passes
        // exactly when the stored digest is that of the empty text.
        QTest::newRow("empty password, empty digest")
            << empty << u"007"_s << QString() << int(R::None) << u"7"_s;
        QTest::newRow("empty password")
            << titok << u"042100012345"_s << QString() << int(R::WrongPassword) << QString();
        // The same digest in small letters is refused, so stored digests have to be in capital
        // hex.
        QTest::newRow("digest compared as text")
            << titok.toLower() << u"042100012345"_s << u"titok"_s << int(R::WrongPassword) << QString();
        QTest::newRow("card without a code")
            << titok << u"AB1234"_s << u"titok"_s << int(R::CardWithoutCode) << QString();
        // Both inputs are bad here, and the one refusal reported shows which check runs first.
        QTest::newRow("wrong password, bad card")
            << titok << u"AB"_s << u"rossz"_s << int(R::WrongPassword) << QString();
        QTest::newRow("no users") << u"-"_s << u"042100012345"_s << u"titok"_s << int(R::NoUser) << QString();
    }
    void login()
    {
        QFETCH(QString, storedPwd);
        QFETCH(QString, card);
        QFETCH(QString, password);
        QFETCH(int, refusal);
        QFETCH(QString, code);
        QList<LoginUser> users;
        // The "-" row leaves the list empty, which is the only way this test reaches NoUser.
        if (storedPwd != u"-"_s)
            users = {{u"1"_s, u"Kovács Ilona"_s, storedPwd},
                     {u"2"_s, u"Nagy Béla"_s, u"E91A7043CAFFFD0EB47F167005AC30FD"_s}};
        const LoginResult result = CheckLogin(users, {card, password});
        QCOMPARE(int(result.refusal), refusal);
        QCOMPARE(result.Ok(), refusal == int(LoginResult::Refusal::None));
        QCOMPARE(result.customerCode, code);
        // Only two refusals have a text. For None and NoUser the lookup falls back to an empty
        // string, so an empty message is expected there.
        const QMap<int, QString> messages{
            {int(LoginResult::Refusal::WrongPassword), u"Hibás jelszó!"_s},
            {int(LoginResult::Refusal::CardWithoutCode),
             u"A hűségkártya számának első három karaktere számjegy kell legyen!"_s}};
        QCOMPARE(result.message, messages.value(refusal));
        if (result.Ok()) {
            QCOMPARE(result.user.userId, u"1"_s);
            QCOMPARE(result.user.userName, u"Kovács Ilona"_s);
        }
    }

    void updateChoice()
    {
        QCOMPARE(ChooseUpdate(false, false, false).showUpdateButton, false);
        QCOMPARE(ChooseUpdate(false, true, false).updateCaption, u"ÁRLISTÁK FRISSÍTÉSE"_s);
        QCOMPARE(ChooseUpdate(false, false, true).updateCaption, u"ÁRLISTÁK FRISSÍTÉSE"_s);
        // Program and catalogue both newer: the program comes first.
        const UpdateChoice both = ChooseUpdate(true, true, false);
        // The caption names the program alone, but catalogueNewer stays set, so the caller still
        // learns of the waiting catalogue.
        QCOMPARE(both.updateCaption, u"PROGRAM FRISSÍTÉS"_s);
        QVERIFY(both.catalogueNewer);
        QVERIFY(!ChooseUpdate(true, false, false).catalogueNewer);
    }

    void olderCatalogue_data()
    {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("materials");
        QTest::addColumn<QString>("forest");
        QTest::addColumn<bool>("warn");
        QTest::newRow("older than materials")
            << u"2009.03.05. 10:00"_s << u"2009.04.01."_s << u"2009.01.01."_s << true;
        // The recorded value carries a time and the version only a day; a quote made on the
        // version's own day doesn't count as older.
        QTest::newRow("the version's day")
            << u"2009.04.01. 23:59"_s << u"2009.04.01."_s << u"2009.01.01."_s << false;
        // One newer catalogue is enough: 5 March is later than the materials' 1 January but a day
        // before the forest's 6 March.
        QTest::newRow("older than forest")
            << u"2009.03.05. 10:00"_s << u"2009.01.01."_s << u"2009.03.06."_s << true;
        QTest::newRow("newer than both")
            << u"2010.01.01. 08:00"_s << u"2009.04.01."_s << u"2009.03.06."_s << false;
        // An empty version can't make a quote older, so no warning is given when nothing is known.
        QTest::newRow("versions unknown") << u"2010.01.01. 08:00"_s << QString() << QString() << false;
    }
    void olderCatalogue()
    {
        QFETCH(QString, recorded);
        QFETCH(QString, materials);
        QFETCH(QString, forest);
        QFETCH(bool, warn);
        QCOMPARE(MadeWithOlderCatalogue(recorded, materials, forest), warn);
    }

    void orderStatus_data()
    {
        QTest::addColumn<QString>("statusza");
        QTest::addColumn<QString>("elkuldve");
        QTest::addColumn<QString>("elvetve");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("orange");
        QTest::addColumn<bool>("unsentColour");
        const QString waiting = u"megrendelve, küldésre vár"_s;
        const QString notSent = u"megrendelve, NINCS ELKÜLDVE"_s;
        QTest::newRow("not ordered") << u"0"_s << QString() << QString() << u""_s << false << false;
        // Status 0 decides by itself; the two flags are looked at only for an ordered quote.
        QTest::newRow("not ordered, old record") << u"0"_s << u"0"_s << u"1"_s << u""_s << false << false;
        QTest::newRow("ordered and sent") << u"1"_s << u"1"_s << u"0"_s << u"megrendelve"_s << true << false;
        // The outbox sends it again by itself; a record of an older client has no elvetve.
        QTest::newRow("ordered, upload failed") << u"1"_s << u"0"_s << u"0"_s << waiting << false << true;
        QTest::newRow("ordered, upload failed, older record")
            << u"1"_s << u"0"_s << QString() << waiting << false << true;
        // Changed after ordering: the waiting send was dropped, nothing goes unless ordered again.
        QTest::newRow("ordered, send dropped") << u"1"_s << u"0"_s << u"1"_s << notSent << false << true;
        // A successful send outweighs the dropped mark: with both flags at 1 the row still reads
        // as ordered and keeps its orange.
        QTest::newRow("sent, then changed")
            << u"1"_s << u"1"_s << u"1"_s << u"megrendelve"_s << true << false;
        // Ordered before the record was kept: nothing known against it.
        QTest::newRow("ordered, no record")
            << u"1"_s << QString() << QString() << u"megrendelve"_s << true << false;
        // The text expected here is null, not empty as for "not ordered", which keeps an unknown
        // status apart from a known one without a text.
        QTest::newRow("unknown status") << u"7"_s << u"0"_s << QString() << QString() << false << false;
    }
    void orderStatus()
    {
        QFETCH(QString, statusza);
        QFETCH(QString, elkuldve);
        QFETCH(QString, elvetve);
        QFETCH(QString, text);
        QFETCH(bool, orange);
        QFETCH(bool, unsentColour);
        const QString shown = OrderStatusText(QuoteOrderStatus(statusza, elkuldve, elvetve));
        QCOMPARE(shown, text);
        // QString's comparison treats null and empty as equal, so the line above can't tell an
        // unknown status from "not ordered"; this one does.
        QCOMPARE(shown.isNull(), text.isNull());
        const std::optional<RowColour> colour = QuoteRowBackground(statusza, elkuldve, elvetve);
        // A row has a background exactly when one of the two flags is set. The orange is checked
        // by value, the unsent colours only by being something else, so their shades may change
        // freely.
        QCOMPARE(colour.has_value(), orange || unsentColour);
        if (colour) {
            const bool isOrange = colour->red == 255 && colour->green == 128 && colour->blue == 0;
            QCOMPARE(isOrange, orange);
        }
    }

    // The date reads at 4.5:1 on every row colour, and stays a grey, not black.
    void dateReadsOnEveryRowColour_data()
    {
        QTest::addColumn<QString>("statusza");
        QTest::addColumn<QString>("elkuldve");
        QTest::addColumn<QString>("elvetve");
        QTest::newRow("not ordered") << u"0"_s << QString() << QString();
        QTest::newRow("ordered (orange)") << u"1"_s << u"1"_s << QString();
        QTest::newRow("waiting (pale yellow)") << u"1"_s << u"0"_s << u"0"_s;
        QTest::newRow("not sent (pale red)") << u"1"_s << u"0"_s << u"1"_s;
    }

    void dateReadsOnEveryRowColour()
    {
        QFETCH(QString, statusza);
        QFETCH(QString, elkuldve);
        QFETCH(QString, elvetve);
        const std::optional<RowColour> background = QuoteRowBackground(statusza, elkuldve, elvetve);
        // A row without a colour of its own is measured against white.
        const RowColour under = background.value_or(RowColour{255, 255, 255});
        const RowColour date = DateTextColour(background);
        // 4.5:1 is the WCAG AA minimum for normal text. On failure the measured ratio is printed.
        QVERIFY2(ContrastRatio(date, under) >= 4.5, qPrintable(QString::number(ContrastRatio(date, under))));
        // Equal channels make it a grey; the lower bound of 40 keeps it visibly off black, which
        // would pass the contrast check most easily.
        QCOMPARE(date.red, date.green);
        QCOMPARE(date.green, date.blue);
        QVERIFY(date.red >= 40);
    }

    // Only a waiting order's row tells its last attempt; one not tried yet has nothing to tell.
    void orderToolTip_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("tip");
        const int waiting = int(OrderStatus::OrderedWaiting);
        QTest::newRow("failed attempt")
            << waiting << u"2024.03.05. 10:00:01"_s << u"A szerver nem érhető el."_s
            << u"Utolsó küldési próbálkozás: 2024.03.05. 10:00:01\nOka: A szerver nem érhető el."_s;
        QTest::newRow("not tried yet") << waiting << QString() << QString() << QString();
        // A time is given in this row and the next, yet the tip stays empty: the status is what
        // decides.
        QTest::newRow("sent") << int(OrderStatus::Ordered) << u"2024.03.05. 10:00:01"_s << QString()
                              << QString();
        QTest::newRow("dropped") << int(OrderStatus::OrderedNotSent) << u"2024.03.05. 10:00:01"_s << u"x"_s
                                 << QString();
    }
    void orderToolTip()
    {
        QFETCH(int, status);
        QFETCH(QString, time);
        QFETCH(QString, error);
        QFETCH(QString, tip);
        QCOMPARE(OrderStatusToolTip(OrderStatus(status), time, error), tip);
    }

    void contrastRatioEnds()
    {
        // The two ends of the scale: with luminances 1 and 0 the ratio is (1 + 0.05) / (0 + 0.05)
        // = 21, and a colour against itself gives 1.
        QCOMPARE(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
        QCOMPARE(ContrastRatio({255, 128, 0}, {255, 128, 0}), 1.0);
        // The old grey on orange: too faint.
        QVERIFY(ContrastRatio({128, 128, 128}, {255, 128, 0}) < 2.0);
    }

    void filterIsLiteral()
    {
        QCOMPARE(RegisterFilterValue(u"ki"_s), u"ki%"_s);
        QCOMPARE(RegisterFilterValue(u"50%_\\"_s), u"50\\%\\_\\\\%"_s);
        // The escape character named in the SQL must be the one RegisterFilterValue() puts in.
        // Without a filter there is no placeholder, hence nothing to bind.
        QVERIFY(QuoteListStatement(true).contains(u"like ? escape '\\'"_s));
        QVERIFY(!QuoteListStatement(false).contains(u'?'));
    }

    // The register's filter through the store's key index, for a beginning few quotes share and for
    // one many share: the rows are those whose name begins with it (case and accents aside), of
    // live quotes of existing users, newest first.
    void quoteListByTheKeyIndex_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("many");
        QTest::newRow("shared by many") << u"KOV"_s << true;
        QTest::newRow("accents left off, many") << u"kovacs"_s << true;
        QTest::newRow("few") << u"kovács 1234"_s << false;
        // More than FewQuotes names match, but over RecentQuotes newer "Kovács" quotes lie above
        // them, so the join isn't expected: the number of matches alone doesn't settle the choice.
        QTest::newRow("many, but long ago") << u"régi"_s << false;
        QTest::newRow("accented capitals typed small") << u"őszi"_s << false;
        // "505 akció" is in the store too and would be listed if the percent sign acted as a
        // wildcard.
        QTest::newRow("percent, literal") << u"50%"_s << false;
        QTest::newRow("apostrophe") << u"o'b"_s << false;
        QTest::newRow("none") << u"zzz"_s << false;
    }
    void quoteListByTheKeyIndex()
    {
        QFETCH(QString, typed);
        QFETCH(bool, many);
        // Filling the store is the slow part, so all rows share one; they only read from it.
        if (!m_store)
            MakeRegisterStore();
        QStringList expected;
        // The expected list is worked out without SQL. QMap sorts by id, so walking it backwards
        // gives newest first; the step back comes before the read because constEnd() points past
        // the last entry.
        for (auto it = m_live.constEnd(); it != m_live.constBegin();) {
            --it;
            if (w58::common::BeginsWithTyped(it.value(), typed))
                expected << QString::number(it.key());
        }
        bool joined = false;
        QCOMPARE(ListedIds(*m_store, typed, &joined), expected);
        QCOMPARE(joined, many);
    }

private:
    // Declared before m_store so that it is destroyed after it: the connection goes away before
    // its directory is removed.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TDatabaseConnection> m_store;
    QMap<int, QString> m_live; // id: name, of the quotes the register may show

    // More quotes under one beginning than FewQuotes, among the newest and long ago, and a few odd
    // ones.
    void MakeRegisterStore()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
        m_store = std::make_unique<TDatabaseConnection>();
        TDatabaseConnection& db = *m_store;
        // Opened before its tables exist, as a new store is: the register prepares the keys itself.
        db.OpenWithKey(m_home->filePath(u"w58.s3db"_s), u"k"_s, false);
        // Inserts a quote and mirrors it in m_live only if the register may show it: active, and
        // recorded by user 1, the one user the store gets.
        const auto add = [&](const QString& name, const QString& user = u"1"_s,
                             const QString& active = u"1"_s) {
            const QString id = db.ExecuteInsert(
                u"insert into w58_arajanlat (megrendelo_neve, rogzitette, active) values (?, ?, ?);"_s,
                {name, user, active});
            if (user == u"1"_s && active == u"1"_s)
                m_live.insert(id.toInt(), name);
        };
        {
            Transaction transaction(db);
            for (const QString& statement : SchemaStatements(StoreFile::Main))
                db.Execute(statement, {}, false);
            db.Execute(u"insert into w58_users (user_id, user_name) values (1, 'a');"_s, {}, false);
            for (const QString& name :
                 {u"ŐSZI Bútor"_s, u"50% akció"_s, u"505 akció"_s, u"O'Brien"_s, u"Nagy"_s})
                add(name);
            // These three match typed beginnings such as "KOV" and "őszi", so they would turn up
            // if the active or user condition were lost.
            add(u"Kovács switched off"_s, u"1"_s, u"0"_s);
            add(u"Kovács of no user"_s, u"2"_s);
            add(u"Őszi of no user"_s, u"2"_s);
            transaction.Commit();
        }
        QVERIFY(ListedIds(db, u"x"_s).isEmpty()); // the keys are made, and kept from here on
        // The bulk of the quotes goes in after the keys exist, so their keys have to be kept up by
        // the inserts. The order of the two loops matters, since later ids count as newer.
        Transaction transaction(db);
        for (int i = 0; i < FewQuotes + 100; ++i)
            add(u"Régi "_s + QString::number(i));
        // Newer than the "Régi" ones: more than RecentQuotes.
        for (int i = 0; i < std::max(FewQuotes, RecentQuotes) + 100; ++i)
            add(u"Kovács "_s + QString::number(i));
        transaction.Commit();
    }
};

// No GUI application is needed, since colours are plain RowColour values; the included moc file is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(ShellRulesTest)
#include "test_shell_rules.moc"
