// w58admin keygen / sign / verify, run as the manufacturer runs them, and an archive signed that way
// installed by the updater's own routine.
#include "UpdaterFixture.h"
#include "W58Signature.h"
#include "W58UpdateArchive.h"

#include <QTest>

using namespace w58::platform;

using namespace Qt::StringLiterals;
using namespace updater_test;

namespace {

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

Result W58Admin(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(W58ADMIN_EXECUTABLE), args);
    if (!process.waitForFinished(60000))
        return {};
    Result result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace

class W58AdminSignTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_private;
    QString m_public;
    QString m_archive;

    QString Path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_private = Path(u"alairo.pem"_s);
        m_public = Path(u"alairo.pub"_s);
        m_archive = Path(u"update.zip"_s);
        const Result keygen = W58Admin({u"keygen"_s, u"--private"_s, m_private, u"--public"_s, m_public});
        QCOMPARE(keygen.exitCode, 0);
        QVERIFY(WriteBytes(m_archive, "PK archive bytes " + QByteArray(3000, 'a')));
    }

    void cleanup() { m_dir.reset(); }

    void keygenWritesAKeyPair()
    {
        const QByteArray pem = ReadBytes(m_private);
        QVERIFY(pem.startsWith("-----BEGIN PRIVATE KEY-----\n"));
        QCOMPARE(QFileInfo(m_private).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray publicLine = ReadBytes(m_public);
        QVERIFY(publicLine.endsWith('\n'));
        QCOMPARE(publicLine.count('\n'), 1);
        QCOMPARE(w58::updater::PublicKeyOfPrivate(pem), QString::fromLatin1(publicLine.trimmed()));

        // An existing key is never replaced.
        const Result again =
            W58Admin({u"keygen"_s, u"--private"_s, m_private, u"--public"_s, Path(u"masik.pub"_s)});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains(u"exists"_s));
        QCOMPARE(ReadBytes(m_private), pem);
        QVERIFY(!QFileInfo::exists(Path(u"masik.pub"_s)));
    }

    void signAndVerify()
    {
        const Result sign = W58Admin({u"sign"_s, m_archive, u"--key"_s, m_private});
        QCOMPARE(sign.exitCode, 0);
        const QByteArray signature = ReadBytes(m_archive + u".sig"_s);
        QCOMPARE(signature.size(), 64);
        const QString publicKey = QString::fromLatin1(ReadBytes(m_public).trimmed());
        QVERIFY(w58::updater::VerifyFileSignature(m_archive, signature, publicKey));

        QCOMPARE(W58Admin({u"verify"_s, m_archive, u"--public"_s, m_public}).exitCode, 0);
        QCOMPARE(W58Admin({u"verify"_s, m_archive, u"--public"_s, publicKey}).exitCode, 0);

        const QString otherKey = w58::updater::GenerateSigningKeyPair().publicBase64;
        const Result foreign = W58Admin({u"verify"_s, m_archive, u"--public"_s, otherKey});
        QCOMPARE(foreign.exitCode, 1);
        QVERIFY(foreign.err.contains(u"not a valid signature"_s));

        QByteArray bytes = ReadBytes(m_archive);
        bytes[100] = char(bytes[100] ^ 0x04);
        QVERIFY(WriteBytes(m_archive, bytes));
        const Result flipped = W58Admin({u"verify"_s, m_archive, u"--public"_s, m_public});
        QCOMPARE(flipped.exitCode, 1);
        QVERIFY(!flipped.err.isEmpty());

        QVERIFY(QFile::remove(m_archive + u".sig"_s));
        const Result unsigned_ = W58Admin({u"verify"_s, m_archive, u"--public"_s, m_public});
        QCOMPARE(unsigned_.exitCode, 1);
        QVERIFY(unsigned_.err.contains(u".sig"_s));

        const Result badKey = W58Admin({u"verify"_s, m_archive, u"--public"_s, u"nem-kulcs"_s});
        QCOMPARE(badKey.exitCode, 1);
        QVERIFY(badKey.err.contains(u"32-byte"_s));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("keygen without files") << QStringList{u"keygen"_s} << 2;
        QTest::newRow("sign without key") << QStringList{u"sign"_s, u"update.zip"_s} << 2;
        QTest::newRow("verify without key") << QStringList{u"verify"_s, u"update.zip"_s} << 2;
        QTest::newRow("sign a missing archive")
            << QStringList{u"sign"_s, u"@nincs.zip"_s, u"--key"_s, u"@key"_s} << 1;
        QTest::newRow("sign with a missing key")
            << QStringList{u"sign"_s, u"@update.zip"_s, u"--key"_s, u"@nincs.pem"_s} << 1;
        QTest::newRow("sign with a public key")
            << QStringList{u"sign"_s, u"@update.zip"_s, u"--key"_s, u"@pub"_s} << 1;
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        for (QString& arg : args) {
            if (arg == u"@key"_s)
                arg = m_private;
            else if (arg == u"@pub"_s)
                arg = m_public;
            else if (arg.startsWith(u'@'))
                arg = Path(arg.mid(1));
        }
        const Result result = W58Admin(args);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY(!result.err.isEmpty());
        QVERIFY(!QFileInfo::exists(Path(u"nincs.zip.sig"_s)));
    }

    // The whole road: key made and archive signed with w58admin, installed by the updater's routine.
    void signedArchiveInstalls()
    {
        Installation install;
        QVERIFY(install.valid());
        install.WriteSettings(EncipherSecretBytes(Password, Phrase), Phrase,
                              QString::fromLatin1(ReadBytes(m_public).trimmed()));
        QVERIFY(WriteBytes(Path(u"payload/W58_asztalos"_s), "signed client"));
        QVERIFY(MakeZip(Path(u"payload"_s), {u"W58_asztalos"_s}, install.Archive(), Password));
        QCOMPARE(W58Admin({u"sign"_s, install.Archive(), u"--key"_s, m_private}).exitCode, 0);

        const w58::updater::UpdateResult result = w58::updater::InstallDownloadedUpdate();
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(ReadBytes(install.Path(u"W58_asztalos"_s)), "signed client");
    }
};

QTEST_GUILESS_MAIN(W58AdminSignTest)
#include "tst_w58admin_sign.moc"
