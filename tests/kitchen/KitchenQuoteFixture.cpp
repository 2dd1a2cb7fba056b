/*
 * Builds the demo installation once, then opens a fresh store connection around a test and adds
 * jobs and cabinets to it. SetUpDemo must come first, because it creates the folder and data that
 * OpenStore connects to. Between OpenStore and CloseStore, Scalar and AddCabinet need the live
 * m_db. Failed statements don't stop a test at once: the connection's error sink gathers them in
 * m_errors, and CloseStore turns a non-empty list into a failure. Inserted rows are not removed
 * here, so tests share one growing store.
 */
#include "KitchenQuoteFixture.h"

#include "CN_CommonFunctions.h"
#include "DB_DatabaseFunctions.h"
#include "IFACE_BASE_w58.h"
#include "KitchenStore.h"

#include <QLocale>
#include <QTest>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;

namespace W58Test {

QStringList SectionNames(const w58::kitchen::KitchenQuote& quote)
{
    QStringList names;
    for (const w58::report::Section& s : quote.document.sections)
        names << s.name;
    return names;
}

// Returns the first section of that name, or nullptr. The pointer reaches into the quote, which
// must therefore outlive it.
const w58::report::Section* SectionOf(const w58::kitchen::KitchenQuote& quote, const QString& name)
{
    for (const w58::report::Section& s : quote.document.sections) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

QString MoneyAsRead(long double value)
{
    QString text = CN_CommonFunctions::CurrencyText(value);
    text.replace(QChar(0x00A0), u' ');
    return text;
}

void KitchenQuoteFixture::SetUpDemo()
{
    // A failing QVERIFY returns from this helper alone; the caller carries on with its next
    // statement.
    QVERIFY(m_root.isValid());
    QLocale::setDefault(QLocale(u"hu_HU"_s));
    const QString home = m_root.filePath(u"W58_asztalos"_s);
    qputenv("W58_ASZTALOS_HOME", home.toUtf8());
    w58admin::DemoOptions options;
    options.installFolder = home;
    options.pictures = false;
    m_demo = w58admin::BuildDemoInstallation(options);
    QVERIFY2(m_demo.ok, qPrintable(m_demo.error));
}

void KitchenQuoteFixture::OpenStore()
{
    m_errors.clear();
    m_db = std::make_unique<TDatabaseConnection>();
    // The sink is set before Open, so that errors raised while opening are collected too.
    m_db->SetErrorSink(
        [this](const QString& message, const QString& statement, TDatabaseConnection::Severity) {
            m_errors.append(message + u" | "_s + statement);
        });
    m_db->Open();
}

void KitchenQuoteFixture::CloseStore()
{
    // The connection goes first, so an error reported while it closes still reaches m_errors
    // before the check.
    m_db.reset();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

QString KitchenQuoteFixture::Scalar(const QString& statement, const QStringList& values)
{
    // No row and an empty first column both give an empty string.
    const TDatabaseConnection::Result r = m_db->Execute(statement, values, true);
    return r.rows.isEmpty() ? QString() : r.rows.first().value(0);
}

long double KitchenQuoteFixture::Number(const QString& statement, const QStringList& values)
{
    // Text that is no number, or a missing row, reads as 0.
    return Scalar(statement, values).toDouble();
}

void KitchenQuoteFixture::Run(const QString& statement, const QStringList& values)
{
    DB_DatabaseFunctions::RunStatement(statement, values);
}

QString KitchenQuoteFixture::NewJob(QString* quoteId)
{
    Ttable_w58_arajanlat q;
    q.megrendelo_neve = u"Próba Pál"_s;
    q.megrendelo_telefonszama = u"06 1 234 5678"_s;
    q.megrendelo_cime = u"Budapest, Fő utca 1."_s;
    q.arajanlat_tipus = u"1"_s;
    q.statusza = u"0"_s;
    const QString quote = IFACE_BASE_w58::Insert(q);
    if (quoteId)
        *quoteId = quote;
    return w58::kitchen::CreateKitchenJob(quote, u"1"_s, u"2026.03.05. 14:07"_s);
}

QString KitchenQuoteFixture::AddCabinet(const QString& jobId, const QString& drawer, const QString& frames,
                                        const QString& hinge)
{
    Ttable_w58_b_basic_elemsor e;
    e.basic_munka_id = jobId;
    e.szekrenyvaz_id = Scalar(u"select min(szekrenyvaz_id) from w58_ob_szekrenyvazak where active=1"_s);
    e.sorszam = u"1"_s;
    e.jeloles = u"A"_s;
    e.alsoelem = u"1"_s;
    e.kedvezmenyes_brutto_ar = u"50000.00"_s;
    e.fioktipus = drawer;
    e.fioktipus_brutto_eladasi_ara = drawer == u"0"_s ? u"0"_s : u"6350.00"_s;
    e.alukeretje_van = frames;
    e.blum_pant_brutto_eladasi_ara = hinge;
    e.blum_pant_netto_beszerara = hinge;
    const QString id = IFACE_BASE_w58::Insert(e);
    if (frames == u"1"_s) {
        // Two front parameters of the catalogue made an upper and a right-hand frame.
        const TDatabaseConnection::Result params = m_db->Execute(
            u"select quellan_parameter_id from w58_quellan_parameterek order by quellan_parameter_id limit 2"_s,
            {}, true);
        // The first parameter gets 2 and the second 5. This changes the catalogue rows themselves,
        // so the marks stay for cabinets added later.
        for (qsizetype i = 0; i < params.rows.size(); ++i) {
            const QString parameter = params.rows[i].value(0);
            Run(u"update w58_quellan_parameterek set alukeret=? where quellan_parameter_id=?"_s,
                {i == 0 ? u"2"_s : u"5"_s, parameter});
            Ttable_w58_b_basic_elemsor_alukeret f;
            f.basic_elemsor_id = id;
            f.quellan_parameter_id = parameter;
            IFACE_BASE_w58::Insert(f);
        }
    }
    return id;
}

} // namespace W58Test
