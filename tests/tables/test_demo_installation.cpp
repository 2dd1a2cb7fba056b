// `w58admin demo` and BuildDemoInstallation: the installation opens as the client opens it,
// every table of every store reads back through the record family, the data exercise the
// windows, and the manufacturer's folder offers exactly the installed catalogues.
#include "CN_CommonFunctions.h"
#include "DB_DatabaseConnection.h"
#include "DB_DatabaseFunctions.h"
#include "DecipherSecret.h"
#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "W58AdminCommands.h"
#include "W58Demo.h"
#include "W58InstallSettings.h"
#include "tables/W58Schema.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace w58::common;
using namespace w58::platform;
using namespace w58::store;

using namespace Qt::StringLiterals;
using DB_DatabaseFunctions::SelectValues;

namespace {

QByteArray FileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray PublicKeyOfPem(const QByteArray& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key)
        return {};
    QByteArray raw(32, '\0');
    std::size_t length = 32;
    const bool ok =
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &length) == 1;
    EVP_PKEY_free(key);
    return ok && length == 32 ? raw : QByteArray();
}

} // namespace

class DemoInstallationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    w58admin::DemoResult m_demo;
    std::unique_ptr<TDatabaseConnection> m_db;
    QStringList m_errors;

    QString Install(const QString& name) const { return m_demo.installFolder + u'/' + name; }

    QString Scalar(const QString& statement, const QStringList& values = {})
    {
        const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
        return r.rows.isEmpty() ? u"<no row>"_s : r.rows.first().value(0);
    }
    int Count(const QString& table, const QString& condition = u"1=1"_s, const QStringList& values = {})
    {
        return Scalar(u"select count(*) from %1 where %2"_s.arg(table, condition), values).toInt();
    }

    // One table read back through its family member: all rows, element 0 empty, every row
    // found again by its id, as many rows as the store counts.
    template <w58::store::Record R> void CheckTable()
    {
        const QString name = R::Table().Name();
        const QList<R> rows = IFACE_BASE_w58::List<R>();
        QVERIFY2(IFACE_BASE_w58::High(rows) >= 1, qPrintable(name + u" is empty"_s));
        QCOMPARE(rows.first(), R());
        QCOMPARE(rows.size() - 1, qsizetype(Count(name)));
        QSet<QString> ids;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QString id = rows[i].*R::Fields()[0];
            QVERIFY2(!id.isEmpty() && !ids.contains(id), qPrintable(name));
            ids.insert(id);
            const qsizetype active = R::Table().ActiveIndex();
            QVERIFY2(rows[i].*R::Fields()[std::size_t(active)] == u"1"_s ||
                         rows[i].*R::Fields()[std::size_t(active)] == u"0"_s,
                     qPrintable(name));
        }
        const std::optional<R> first = IFACE_BASE_w58::Get<R>(rows[1].*R::Fields()[0]);
        QVERIFY(first);
        QCOMPARE(*first, rows[1]);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        w58admin::DemoOptions options;
        options.installFolder = m_root.filePath(u"W58_asztalos"_s);
        m_demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
        qputenv("W58_ASZTALOS_HOME", m_demo.installFolder.toLocal8Bit());
    }

    void init()
    {
        m_errors.clear();
        m_db = std::make_unique<TDatabaseConnection>();
        m_db->SetErrorSink(
            [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
                m_errors.append(message + u" | "_s + statement);
            });
        // As the client opens it: the key deciphered from the settings, the materials attached.
        m_db->Open();
        DB_DatabaseFunctions::AttachDatabase(Install(u"W58_FOREST.s3db"_s), u"W58_FOREST"_s);
    }

    void cleanup()
    {
        m_db.reset();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    void settingsHoldTheSecretsEnciphered()
    {
        const QString ini = Install(u"W58_asztalos.ini"_s);
        const auto settings = w58::platform::InstallSettings::LoadFrom(ini);
        QCOMPARE(settings.StoreKey().text.size(), 44);
        QCOMPARE(settings.StoreKey().phrase.size(), 13);
        QCOMPARE(settings.UpdateArchive().text.size(), 44);
        QCOMPARE(settings.UpdateArchive().phrase.size(), 17);
        QCOMPARE(DecipherSecret(settings.StoreKey().text, settings.StoreKey().phrase), m_demo.storeKey);
        QCOMPARE(DecipherSecret(settings.UpdateArchive().text, settings.UpdateArchive().phrase),
                 m_demo.archivePassword);
        QVERIFY(m_demo.storeKey != m_demo.archivePassword);
        QCOMPARE(QByteArray::fromBase64(settings.UpdatePublicKey().toLatin1()), m_demo.publicKey);
        QCOMPARE(m_demo.publicKey.size(), 32);
        QCOMPARE(settings.PictureServerUrl(), u"http://127.0.0.1:8058/"_s);
        QVERIFY(!settings.ManufacturerName().isEmpty() && settings.ManufacturerEmail().contains(u'@'));

        // Every store file is keyed: none starts with SQLite's plain header.
        QStringList stores = QDir(m_demo.installFolder).entryList({u"*.s3db"_s}, QDir::Files);
        QCOMPARE(stores.size(), 6);
        for (const QString& store : stores) {
            QFile f(Install(store));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.read(16).startsWith("SQLite format 3"), qPrintable(store));
        }

        // The plain secrets are nowhere in the installation.
        QDirIterator files(m_demo.installFolder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray content = f.readAll();
            QVERIFY2(!content.contains(m_demo.storeKey.toUtf8()), qPrintable(f.fileName()));
            QVERIFY2(!content.contains(m_demo.archivePassword.toUtf8()), qPrintable(f.fileName()));
            QVERIFY2(!content.contains("PRIVATE KEY"), qPrintable(f.fileName()));
        }

        // The signing key stays on the manufacturer's side, owner-only, and matches the setting.
        QFile pem(m_demo.privateKeyPath);
        QVERIFY(pem.open(QIODevice::ReadOnly));
        const QByteArray pemText = pem.readAll();
        QVERIFY(pemText.startsWith("-----BEGIN PRIVATE KEY-----"));
        QCOMPARE(PublicKeyOfPem(pemText), m_demo.publicKey);
        QVERIFY(!m_demo.privateKeyPath.startsWith(m_demo.installFolder + u'/'));
        QCOMPARE(pem.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(QFile(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    void everyTableReadsBackThroughTheFamily()
    {
#define W58_CHECK_TABLE(table, store, insertDefault)                                                         \
    if (QStringLiteral(#table) != u"internet"_s) {                                                           \
        CheckTable<Ttable_##table>();                                                                        \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    }
        W58_TABLES(W58_CHECK_TABLE)
        W58_FOREST_TABLES(W58_CHECK_TABLE)
#undef W58_CHECK_TABLE

        // The transfer settings, attached around the read as the client does.
        for (const auto& [file, account] : {std::pair{u"internet.s3db"_s, m_demo.download},
                                            std::pair{u"internet2.s3db"_s, m_demo.upload}}) {
            DB_DatabaseFunctions::AttachDatabase(Install(file), u"internetdb"_s);
            CheckTable<Ttable_internet>();
            const std::optional<Ttable_internet> row = IFACE_BASE_w58::Get<Ttable_internet>(u"1"_s);
            DB_DatabaseFunctions::DetachDatabase(u"internetdb"_s);
            QVERIFY(row);
            QCOMPARE(row->update_host, account.host);
            QCOMPARE(row->update_user, account.user);
            QCOMPARE(row->update_pwd, account.password);
            QCOMPARE(row->active, u"1"_s);
        }
        QVERIFY(m_demo.download.user != m_demo.upload.user);

        // The order-store template: every w5_ table, empty.
        DB_DatabaseFunctions::AttachDatabase(Install(u"EBR.s3db"_s), u"basic_0"_s);
        for (const w58::store::OrderStoreTable& t : w58::store::OrderStoreTables())
            QCOMPARE(Count(u"basic_0."_s + t.name), 0);
        DB_DatabaseFunctions::DetachDatabase(u"basic_0"_s);
    }

    void catalogueExercisesTheWindows()
    {
        // Boards: one the cutting dialog refuses to edge, by its list text.
        const QStringList listTexts =
            SelectValues(u"sorszama || ' - ' || megnevezes || ' (vastagság: ' || vastagsag || 'mm)'"_s,
                         u"w58_butorlapok"_s, u"active=1"_s, u"sorszama"_s);
        QVERIFY(std::any_of(listTexts.begin(), listTexts.end(),
                            [](const QString& t) { return t.contains(u"1/12"); }));
        // Edgings: the 0.4 mm list and the 2 mm list, and recommended pairs from both.
        QVERIFY(Count(u"w58_elzarok"_s, u"active=1 and vastagsag=0"_s) >= 10);
        QVERIFY(Count(u"w58_elzarok"_s, u"active=1 and vastagsag>0 and elzaro_tipus_id<>2"_s) >= 10);
        QVERIFY(Count(u"w58_elzarok"_s, u"elzaro_tipus_id=2"_s) >= 1);
        QCOMPARE(
            Count(u"w58_lsz_butorlap_elzaro_parok p"_s,
                  u"(p.nulla_negyes_elzaro_id<>0 and not exists (select 1 from w58_elzarok e where "
                  "e.elzaro_id=p.nulla_negyes_elzaro_id and e.vastagsag=0)) or not exists (select 1 from "
                  "w58_elzarok e where e.elzaro_id=p.kettes_elzaro_id and e.vastagsag>0)"_s),
            0);
        QCOMPARE(Count(u"w58_lsz_butorlap_elzaro_parok"_s), Count(u"w58_butorlapok"_s, u"vastagsag>3"_s));
        // Worktops of the kitchen system and of the families, the families' base worktops.
        QVERIFY(Count(u"w58_munkalapok"_s, u"active=1 and basic_munkalap=1"_s) >= 4);
        QVERIFY(Count(u"w58_munkalapok"_s, u"active=1 and relka_vira_munkalap=1"_s) >= 6);
        QCOMPARE(
            Count(u"w58_relka_egyeb_arak r"_s,
                  u"r.relka_egyeb_arak_id=1 and (select count(*) from w58_munkalapok m where "
                  "m.relka_vira_munkalap=1 and m.munkalap_id in (r.relka_munkalap_id, r.vira_munkalap_id, "
                  "r.pavona_munkalap_id, r.lorn_munkalap_id))=4"_s),
            1);
        // The price rows read by id 1.
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_ob_egyeb_arak>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_arszorzok>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_lsz_beallitasok>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_relka_egyeb_arak>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_ob_beallitasok>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_r_quellan_egyedi_meret_ara>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_r_quellan_szolgaltatas_arak>(u"1"_s));
        QVERIFY(IFACE_BASE_w58::Get<Ttable_w58_r_quellan_basic_uvegcsere>(u"1"_s));
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_ob_egyeb_arak>(u"1"_s)->vizveto, u"4800.00"_s);
        // Store articles of both lines, some on offer, the siphon, one not orderable.
        for (const QString& line : {u"0"_s, u"1"_s}) {
            QVERIFY(Count(u"w58_r_aruhazi_arucikkek"_s, u"active=1 and rendelheto=1 and melvana=?"_s,
                          {line}) >= 4);
            QVERIFY(Count(u"w58_r_aruhazi_arucikkek"_s, u"akcios_blanco=1 and melvana=?"_s, {line}) >= 1);
        }
        QCOMPARE(Count(u"w58_r_aruhazi_arucikkek"_s, u"cikkszam='SZIFON' and rendelheto=1"_s), 1);
        QVERIFY(Count(u"w58_r_aruhazi_arucikkek"_s, u"rendelheto=0"_s) >= 1);
        // Forest articles: eleven digits, with leading zeros; one switched off.
        const Ttable_w58_r_forest_arucikkekArray articles =
            IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(u"active=1"_s, u"cikkszam"_s);
        QVERIFY(IFACE_BASE_W58_FOREST::High(articles) >= 20);
        static const QRegularExpression elevenDigits(u"^0\\d{10}$"_s);
        for (qsizetype i = 1; i < articles.size(); ++i)
            QVERIFY2(elevenDigits.match(articles[i].cikkszam).hasMatch(), qPrintable(articles[i].cikkszam));
        QVERIFY(Count(u"w58_r_forest_arucikkek"_s, u"meegys='fm'"_s) >= 1);
        QVERIFY(Count(u"w58_r_forest_arucikkek"_s, u"active=0"_s) >= 1);

        // Fronts: 716x396 a series size; every milling has front types; a colour and milling pair
        // with two categories, one with none.
        QVERIFY(Count(u"w58_r_quellan_fronttipus_meret_parok p join w58_r_quellan_meretek m on "
                      "m.meret_id=p.meret_id"_s,
                      u"m.meret='716x396' and m.magassag=716 and m.szelesseg=396 and p.active=1"_s) >= 1);
        QCOMPARE(Count(u"w58_r_quellan_marasok m"_s,
                       u"not exists (select 1 from w58_r_quellan_maras_fronttipus_parok "
                       "p where p.maras_id=m.maras_id and p.active=1)"_s),
                 0);
        const QString categories =
            u"w58_r_quellan_kategoriak k join w58_r_quellan_kategoria_maras_parok km on "
            "km.quellan_kategoria_id=k.quellan_kategoria_id join w58_r_quellan_kategoria_szin_parok ks on "
            "ks.quellan_kategoria_id=k.quellan_kategoria_id join w58_r_quellan_marasok m on "
            "m.maras_id=km.maras_id "
            "join w58_r_quellan_szinek s on s.quellan_szin_id=ks.quellan_szin_id"_s;
        QCOMPARE(Count(categories, u"m.azonosito=? and s.szin=?"_s, {u"SIMA"_s, u"FEHÉR"_s}), 2);
        QCOMPARE(Count(categories, u"m.azonosito=? and s.szin=?"_s, {u"SIMA"_s, u"ANTIK FEHÉR"_s}), 0);
        QVERIFY(Count(u"w58_r_quellan_egyeb_termekek"_s, u"megnevezes like 'ANTIK%'"_s) >= 1);
        QVERIFY(Count(u"w58_r_quellan_szinek"_s, u"szin like 'ANTIK%'"_s) >= 1);
        QVERIFY(Count(u"w58_r_quellan_rendhagyo_egyedi_arak"_s) >= 1);
        QVERIFY(Count(u"w58_r_quellan_fronttipusok"_s, u"egyediben_rendelheto=0"_s) >= 1);

        // The families: every element code of the pictures and the block, for all four.
        const QStringList codes{u"A-1A-30-B"_s,      u"A-1MF3F-60"_s,  u"A-VG-25-J"_s, u"A-SÜTŐ-60"_s,
                                u"A-MOSI-80-2MED"_s, u"A-SAR-115-J"_s, u"A-SAROK-B"_s, u"M-3A-45-J"_s,
                                u"F-2ÜVEGA-90"_s,    u"F-SAR-G-J"_s,   u"F-SAROK-B"_s, u"F-1FELNY-60-35"_s,
                                u"BLOKK-200-J"_s};
        for (const QString& family : {u"RELKA-"_s, u"VIRA-"_s, u"PAVONA-"_s, u"LORN-"_s}) {
            QCOMPARE(
                Count(u"w58_katalogus_adatok_relka"_s, u"active=1 and termek_neve like ?"_s, {family + u'%'}),
                71);
            for (const QString& code : codes)
                QVERIFY2(Count(u"w58_katalogus_adatok_relka"_s, u"active=1 and termek_neve=?"_s,
                               {family + code}) == 1,
                         qPrintable(family + code));
        }
        QCOMPARE(Scalar(u"select szelesseg || '/' || szelesseg2 || '/' || elemtipus from "
                        u"w58_korpusz_parameterek_relka p "
                        "join w58_katalogus_adatok_relka k on k.katalogus_adat_id=p.katalogus_adat_id where "
                        "k.termek_neve=?"_s,
                        {u"VIRA-A-SAROK-J"_s}),
                 u"90/90/1"_s);

        // Other furniture: groups with colours, a product with its own colour restriction, one
        // without handle and board front, stock handles of the recommended sizes.
        QVERIFY(Count(u"w58_szeriacsoportok"_s, u"active=1"_s) >= 4);
        QCOMPARE(Count(u"w58_szinkorlatozas_parameter r join w58_katalogus_adatok k on "
                       "k.katalogus_adat_id=r.katalogus_adat_id"_s,
                       u"k.cikkszam='EB-2002'"_s),
                 2);
        QVERIFY(Count(u"w58_katalogus_adatok"_s,
                      u"ajanlott_raktari_fogo_id=0 and butorlapos_frontja_van=0"_s) >= 1);
        QCOMPARE(
            Count(
                u"w58_katalogus_adatok k"_s,
                u"k.ajanlott_raktari_fogo_id<>0 and (select count(*) from w58_raktari_fogok f where f.meret "
                u"= "
                "(select meret from w58_raktari_fogok r where r.raktari_fogo_id=k.ajanlott_raktari_fogo_id)) < 2"_s),
            0);
        QCOMPARE(Count(u"w58_katalogus_adatok k"_s,
                       u"not exists (select 1 from w58_korpusz_parameterek p where "
                       "p.katalogus_adat_id=k.katalogus_adat_id)"_s),
                 0);
        // Catalogue versions, as the client reads them at its first activation.
        QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_info>(u"1"_s)->alapanyag_katalogus_verzio,
                 m_demo.materialsVersion);
        QCOMPARE(IFACE_BASE_W58_FOREST::Get<Ttable_w58_info_forest>(u"1"_s)->forest_katalogus_verzio,
                 m_demo.forestVersion);
    }

    void usersAndQuotes()
    {
        const Ttable_w58_usersArray users =
            IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
        QCOMPARE(IFACE_BASE_w58::High(users), m_demo.users.size());
        QCOMPARE(users[1].user_id, u"1"_s);
        QCOMPARE(users[1].user_name, u"Üzletvezető"_s);
        for (const w58admin::DemoUser& u : m_demo.users) {
            QVERIFY(u.password.size() >= 8);
            QCOMPARE(IFACE_BASE_w58::Get<Ttable_w58_users>(u.id)->pwd,
                     CN_CommonFunctions::PasswordDigest(u.password));
        }

        // The register lists every live quote: all three types, one ordered, one older than the
        // installed materials catalogue.
        const QStringList listed =
            SelectValues(u"arajanlat_id, arajanlat_tipus, statusza, substr(rogzites_ideje, 1, 11)"_s,
                         u"w58_arajanlat join w58_users on rogzitette=user_id"_s, u"w58_arajanlat.active=1"_s,
                         u"arajanlat_id desc"_s);
        QCOMPARE(listed.size() / 4, qsizetype(4));
        QSet<QString> types;
        bool ordered = false, older = false;
        for (qsizetype i = 0; i < listed.size(); i += 4) {
            types.insert(listed[i + 1]);
            ordered |= listed[i + 2] == u"1"_s;
            older |= listed[i + 3] < m_demo.materialsVersion;
        }
        QVERIFY(types == (QSet<QString>{u"1"_s, u"2"_s, u"3"_s}));
        QVERIFY(ordered && older);
        QCOMPARE(Count(u"w58_arajanlat"_s, u"active=0"_s), 1);

        // The newest quote is a full kitchen job: a row in every table of a job.
        const QString quote = m_demo.quoteIds.last();
        const Ttable_w58_b_basic_munkaArray jobs = IFACE_BASE_w58::List<Ttable_w58_b_basic_munka>(
            u"active=1 and arajanlat_id=?"_s, QString(), {quote});
        QCOMPARE(IFACE_BASE_w58::High(jobs), 1);
        const QString job = jobs[1].basic_munka_id;
        for (const w58::store::TableDef* t : w58::store::TablesOf(w58::store::StoreFile::Main))
            if (t->name.starts_with("w58_b_basic_") && t->IndexOf(u"basic_munka_id") > 0)
                QVERIFY2(Count(t->Name(), u"basic_munka_id=?"_s, {job}) >= 1, qPrintable(t->Name()));
        QVERIFY(Count(u"w58_b_basic_elemsor_alukeret a join w58_b_basic_elemsor e on "
                      "e.basic_elemsor_id=a.basic_elemsor_id"_s,
                      u"e.basic_munka_id=?"_s, {job}) >= 1);
        QVERIFY(
            Count(u"w58_r_quellan_megrendeles_tetelei t join w58_r_quellan_megrendelesek o on "
                  "o.quellan_megrendeles_id=t.quellan_megrendeles_id"_s,
                  u"o.basic_munka_id=? and o.kiegeszito_frontrendeles=1 and t.quellan_egyebtermek_id<>0"_s,
                  {job}) >= 1);
        // The front order's total is the sum of its lines, as the order recompute writes it.
        QCOMPARE(
            Scalar(
                u"select abs(o.rendeleskor_osszes_elad_ar - (select sum(t.tetel_brutto_eladasi_ara) from "
                "w58_r_quellan_megrendeles_tetelei t where t.quellan_megrendeles_id=o.quellan_megrendeles_id "
                "and t.active=1)) < 0.006 from w58_r_quellan_megrendelesek o where o.basic_munka_id=?"_s,
                {job}),
            u"1"_s);
        // The custom board of the worked example: 600 x 400, 2 pieces, AAB edging.
        const Ttable_w58_b_basic_szabott_lapokArray boards =
            IFACE_BASE_w58::List<Ttable_w58_b_basic_szabott_lapok>(u"basic_munka_id=? and a=600 and b=400"_s,
                                                                   QString(), {job});
        QCOMPARE(IFACE_BASE_w58::High(boards), 1);
        QCOMPARE(boards[1].butorlap_terulete.left(4), u"0.48"_s);
        QCOMPARE(boards[1].elzaro1_hossza, u"3.20000"_s);
        QCOMPARE(boards[1].tetel_brutto_erteke,
                 u"%1.00"_s.arg(int(0.48 * boards[1].butorlap_egysegara.toDouble() +
                                    3.2 * boards[1].elzaro1_egysegara.toDouble() + 0.5)));

        // The family quote: its header, its elements, group A's run with whole-centimetre overhangs.
        const QString family = m_demo.quoteIds.at(1);
        QCOMPARE(Count(u"w58_arajanlat_fejlec_relka"_s, u"active=1 and arajanlat_id=?"_s, {family}), 1);
        QVERIFY(Count(u"w58_arajanlat_tetel_relka"_s, u"arajanlat_id=? and blokk=1"_s, {family}) == 1);
        QCOMPARE(Scalar(u"select sum(korpusz_szelesseg) + sum(tullogas_bal/10) + sum(tullogas_jobb/10) from "
                        "w58_arajanlat_tetel_relka where active=1 and blokk=0 and korpusz_szelesseg2=0 and "
                        "arajanlat_id=? and munkalap_hogyan=1"_s,
                        {family}),
                 u"205"_s);
        QCOMPARE(Scalar(u"select vizveto from w58_arajanlat_fejlec_relka where arajanlat_id=?"_s, {family}),
                 u"4.20"_s);
        // The other-furniture quote.
        QCOMPARE(
            Count(u"w58_arajanlat_tetel_egyeb"_s, u"active=1 and arajanlat_id=?"_s, {m_demo.quoteIds.at(2)}),
            3);
    }

    void serverFolderOffersTheInstalledCatalogues()
    {
        const QString remote = m_demo.ftpRootFolder + u"/asztalos"_s;
        QVERIFY(!m_demo.serverFolder.startsWith(m_demo.installFolder + u'/'));
        // The markers as the version listing reads them.
        QString materials = u"0"_s, forest = u"0"_s, program = u"0"_s;
        qint64 materialsSize = -1, forestSize = -1;
        auto version = [](const QString& name) {
            return name.mid(0, 4) + u'.' + name.mid(4, 2) + u'.' + name.mid(6, 2) + u'.';
        };
        for (const QString& name : QDir(remote).entryList(QDir::Files)) {
            if (name.contains(u".prg"))
                program = version(name);
            if (name.contains(u".0"))
                materials = version(name);
            if (name.contains(u".4"))
                forest = version(name);
            if (name.contains(u".C0"))
                materialsSize = name.section(u'.', 0, 0).toLongLong();
            if (name.contains(u".C4"))
                forestSize = name.section(u'.', 0, 0).toLongLong();
        }
        QCOMPARE(program, u"2023.06.06."_s);
        QCOMPARE(materials, m_demo.materialsVersion);
        QCOMPARE(forest, m_demo.forestVersion);
        for (const auto& [file, size] : {std::pair{u"W58_CAT_ALAPANYAG_asztalos.s3db"_s, materialsSize},
                                         std::pair{u"W58_FOREST.s3db"_s, forestSize}}) {
            QCOMPARE(QFileInfo(remote + u'/' + file).size(), size);
            QCOMPARE(FileHash(remote + u'/' + file), FileHash(Install(file)));
        }
        QVERIFY(!QFile::exists(remote + u"/update-signing-key.pem"_s));
        QVERIFY(!QFile::exists(m_demo.ftpRootFolder + u"/update-signing-key.pem"_s));
    }

    void picturesForTheWindows()
    {
        for (const QString& product : SelectValues(u"cikkszam"_s, u"w58_katalogus_adatok"_s)) {
            QFile photo(Install(u"pictures/"_s + product + u".jpg"_s));
            QVERIFY2(photo.open(QIODevice::ReadOnly), qPrintable(photo.fileName()));
            const QByteArray jpeg = photo.readAll();
            QVERIFY(jpeg.startsWith("\xFF\xD8") && jpeg.endsWith("\xFF\xD9"));
        }
        for (const QString& knob : SelectValues(u"cikkszam"_s, u"w58_raktari_fogok"_s)) {
            QFile f(Install(u"pictures/knobs/"_s + knob + u".bmp"_s));
            QVERIFY2(f.open(QIODevice::ReadOnly) && f.read(2) == "BM", qPrintable(f.fileName()));
        }
        const QStringList boards =
            SelectValues(u"sorszama"_s, u"w58_butorlapok"_s, QString(), u"butorlap_id"_s);
        int swatches = 0;
        for (const QString& board : boards)
            swatches += QFile::exists(Install(u"pictures/panels/"_s + board + u".bmp"_s));
        QCOMPARE(swatches, boards.size() - 1); // one decor without a swatch yet
        const QString forest = m_demo.pictureRootFolder + u"/szerelveny/pictures/small/"_s;
        int pictures = 0;
        const QStringList articles = SelectValues(u"cikkszam"_s, u"w58_r_forest_arucikkek"_s);
        for (const QString& article : articles)
            pictures += QFile::exists(forest + article + u".jpg"_s);
        QVERIFY(pictures > 0 && pictures < articles.size());
    }

    void refusesToReplaceAnInstallation()
    {
        QTemporaryDir dir;
        w58admin::DemoOptions options;
        options.installFolder = dir.filePath(u"inst"_s);
        options.pictures = false;
        const w58admin::DemoResult first = w58admin::BuildDemoInstallation(options);
        QVERIFY2(first.ok, qPrintable(first.error));
        const QByteArray store = FileHash(first.installFolder + u"/w58.s3db"_s);
        const QByteArray ini = FileHash(first.installFolder + u"/W58_asztalos.ini"_s);

        const w58admin::DemoResult again = w58admin::BuildDemoInstallation(options);
        QVERIFY(!again.ok);
        QVERIFY(again.error.contains(u"--force"));
        QVERIFY(again.storeKey.isEmpty());
        QCOMPARE(FileHash(first.installFolder + u"/w58.s3db"_s), store);
        QCOMPARE(FileHash(first.installFolder + u"/W58_asztalos.ini"_s), ini);

        options.force = true;
        const w58admin::DemoResult replaced = w58admin::BuildDemoInstallation(options);
        QVERIFY2(replaced.ok, qPrintable(replaced.error));
        QVERIFY(replaced.storeKey != first.storeKey);
        QVERIFY(FileHash(first.installFolder + u"/w58.s3db"_s) != store);
        TDatabaseConnection other;
        other.OpenWithKey(replaced.installFolder + u"/w58.s3db"_s, replaced.storeKey, false);
        QCOMPARE(other.Execute(u"select count(*) from w58_users;"_s, {}, true).rows.value(0).value(0),
                 u"2"_s);
        other.Close();
        try {
            other.OpenWithKey(replaced.installFolder + u"/w58.s3db"_s, first.storeKey, false);
            QFAIL("the old key opened the new store");
        } catch (const DB_DatabaseFunctions::StoreError& e) {
            QCOMPARE(e.code(), 26);
        }
        // One marker of each kind, the old ones gone.
        const QStringList markers = QDir(replaced.ftpRootFolder + u"/asztalos"_s).entryList(QDir::Files);
        QCOMPARE(markers.size(), 7);

        // The manufacturer's folder never inside the installation.
        options.serverFolder = options.installFolder + u"/server"_s;
        const w58admin::DemoResult inside = w58admin::BuildDemoInstallation(options);
        QVERIFY(!inside.ok);
        QVERIFY(!QFile::exists(options.serverFolder));
    }

    void commandPrintsTheLogin()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"bolt"_s);
        QString input, output, errors;
        QTextStream in(&input), out(&output), err(&errors);
        const int rc = w58admin::Dispatch({u"demo"_s, folder, u"--no-pictures"_s, u"--card"_s,
                                           u"012345678901"_s, u"--ftp-host"_s, u"127.0.0.1:2199"_s},
                                          in, out, err);
        QVERIFY2(rc == 0, qPrintable(errors));
        QVERIFY(output.contains(u"012345678901"));
        static const QRegularExpression line(u"user (\\d+) \\(([^)]*)\\) password: (\\S+)"_s);
        QRegularExpressionMatchIterator it = line.globalMatch(output);
        int users = 0;
        QStringList passwords;
        TDatabaseConnection db;
        const auto settings = w58::platform::InstallSettings::LoadFrom(folder + u"/W58_asztalos.ini"_s);
        db.OpenWithKey(folder + u"/w58.s3db"_s,
                       DecipherSecret(settings.StoreKey().text, settings.StoreKey().phrase), false);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const TDatabaseConnection::Result r =
                db.Execute(u"select user_name, pwd from w58_users where user_id=?;"_s, {m.captured(1)}, true);
            QCOMPARE(r.rows.value(0).value(0), m.captured(2));
            QCOMPARE(r.rows.value(0).value(1), CN_CommonFunctions::PasswordDigest(m.captured(3)));
            passwords.append(m.captured(3));
            ++users;
        }
        QCOMPARE(users, 2);
        QVERIFY(output.contains(u"Üzletvezető"));
        db.Attach(folder + u"/internet2.s3db"_s, u"internetdb"_s);
        QCOMPARE(db.Execute(u"select update_host from internet where internet_id=1;"_s, {}, true)
                     .rows.value(0)
                     .value(0),
                 u"127.0.0.1:2199"_s);
        db.Close();
        // The note says the address is the demo's until the run command points it elsewhere, and
        // where orders land.
        QVERIFY(output.contains(u"scripts/run does at every start"_s));
        QVERIFY2(
            output.contains(u"orders the client sends arrive in: "_s + folder + u"-server/ftp/asztalos/"_s),
            qPrintable(output));

        // Which noted passwords still log in: read from standard input, never the command line.
        {
            QString passwordInput =
                u"1 "_s + passwords.value(0) + u"\n2 "_s + passwords.value(1) + u"x\n7 a\n"_s;
            QString verdicts;
            QTextStream pin(&passwordInput), pout(&verdicts);
            QCOMPARE(w58admin::Dispatch({u"check-passwords"_s, folder}, pin, pout, err), 0);
            QCOMPARE(verdicts, u"1 same\n2 changed\n7 unknown\n"_s);
        }
        // The picture address alone changes; every other setting stays as it was.
        {
            QString none, said;
            QTextStream nin(&none), nout(&said);
            QCOMPARE(w58admin::Dispatch(
                         {u"transfer-settings"_s, folder, u"--picture-url"_s, u"http://127.0.0.1:40123/"_s},
                         nin, nout, err),
                     0);
            const auto changed = w58::platform::InstallSettings::LoadFrom(folder + u"/W58_asztalos.ini"_s);
            QCOMPARE(changed.PictureServerUrl(), u"http://127.0.0.1:40123/"_s);
            QCOMPARE(changed.StoreKey().text, settings.StoreKey().text);
            QCOMPARE(changed.StoreKey().phrase, settings.StoreKey().phrase);
            QCOMPARE(changed.UpdateArchive().text, settings.UpdateArchive().text);
            QCOMPARE(changed.UpdatePublicKey(), settings.UpdatePublicKey());
            QCOMPARE(changed.ManufacturerWeb(), settings.ManufacturerWeb());
            QCOMPARE(QFile(folder + u"/W58_asztalos.ini"_s).permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                     QFileDevice::Permissions());
        }

        // Again on the same folder: refused, with the way out named.
        output.clear();
        errors.clear();
        QCOMPARE(w58admin::Dispatch({u"demo"_s, folder}, in, out, err), 1);
        QVERIFY(errors.contains(u"--force"));
        QCOMPARE(w58admin::Dispatch({u"demo"_s}, in, out, err), 2);
        QCOMPARE(w58admin::Dispatch({u"demo"_s, dir.filePath(u"x"_s), u"--card"_s, u"AB"_s}, in, out, err),
                 1);
    }
};

QTEST_GUILESS_MAIN(DemoInstallationTest)
#include "test_demo_installation.moc"
