// The updater's rules without its window: signatures, entry names, the elapsed-time text, and
// installing real archives over a temporary installation.
#include "UpdaterFixture.h"
#include "W58Platform.h"
#include "W58Signature.h"
#include "W58UpdateArchive.h"

#include <QTest>

using namespace w58::platform;

using namespace Qt::StringLiterals;
using namespace updater_test;
using w58::updater::UpdateFailure;

Q_DECLARE_METATYPE(UpdateFailure)

namespace {

// The ways an update can go wrong; each leaves the installation as it was.
enum class Fault {
    FlippedByte,
    MissingSignature,
    SignatureOfAnotherArchive,
    ShortSignature,
    SignedWithAnotherKey,
    WrongPassword,
    DotDotEntry,
    AbsoluteEntry,
    DriveLetterEntry,
    BackslashEntry,
    SymlinkEntry,
    DamagedLastEntry,
    NotAZipArchive,
    StagingWriteFails,
    FolderInTheWay,
    MissingArchive,
    MissingSettings,
    UndecipherablePassword,
    MalformedPublicKey,
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class UpdaterCoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Installation> m_install;
    std::unique_ptr<QTemporaryDir> m_work;

    QString Work(const QString& relative) const { return m_work->filePath(relative); }

    // The new program: a replaced client, a replaced and a new data file, a new folder with an accented
    // name, and a tool that has to stay executable.
    void WritePayload() const
    {
        WriteBytes(Work(u"payload/W58_asztalos"_s), "new client\n");
        WriteBytes(Work(u"payload/data/leiras.txt"_s), "új leírás\n");
        WriteBytes(Work(u"payload/data/új mappa/árvíztűrő tükörfúrógép.txt"_s), "ékezetes név\n");
        WriteBytes(Work(u"payload/pictures/fejlec.png"_s), QByteArray(3000, 'p'));
        WriteBytes(Work(u"payload/bin/eszkoz"_s), "#!/bin/sh\n");
        QFile::setPermissions(Work(u"payload/bin/eszkoz"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    bool MakeUpdate(const QByteArray& password = Password) const
    {
        return MakeZip(Work(u"payload"_s), {u"W58_asztalos"_s, u"data"_s, u"pictures"_s, u"bin"_s},
                       m_install->Archive(), password);
    }

    bool CraftSigned(const QJsonArray& entries) const
    {
        if (!CraftZip(m_install->Archive(), entries))
            return false;
        m_install->SignArchive();
        return true;
    }

    void Prepare(Fault fault) const
    {
        const QString archive = m_install->Archive();
        switch (fault) {
        case Fault::FlippedByte: {
            QVERIFY(MakeUpdate());
            m_install->SignArchive();
            QByteArray bytes = ReadBytes(archive);
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
            QVERIFY(WriteBytes(archive, bytes));
            break;
        }
        case Fault::MissingSignature:
            QVERIFY(MakeUpdate());
            break;
        case Fault::SignatureOfAnotherArchive: {
            QVERIFY(MakeZip(Work(u"payload"_s), {u"data"_s}, archive, Password));
            m_install->SignArchive();
            const QByteArray otherSignature = ReadBytes(m_install->Signature());
            QVERIFY(MakeUpdate());
            QVERIFY(WriteBytes(m_install->Signature(), otherSignature));
            break;
        }
        case Fault::ShortSignature:
            QVERIFY(MakeUpdate());
            m_install->SignArchive();
            QVERIFY(WriteBytes(m_install->Signature(), ReadBytes(m_install->Signature()).left(63)));
            break;
        case Fault::SignedWithAnotherKey:
            QVERIFY(MakeUpdate());
            m_install->SignArchive(w58::updater::GenerateSigningKeyPair().privatePem);
            break;
        case Fault::WrongPassword:
            QVERIFY(MakeUpdate("nem-ez-a-jelszo"));
            m_install->SignArchive();
            break;
        case Fault::DotDotEntry:
            QVERIFY(CraftSigned({CraftedEntry(u"data/ok.txt"_s, u"ok"_s),
                                 CraftedEntry(u"data/../../kint.txt"_s, u"escaped"_s)}));
            break;
        case Fault::AbsoluteEntry:
            QVERIFY(CraftSigned(
                {CraftedEntry(u"ok.txt"_s, u"ok"_s), CraftedEntry(Work(u"abszolut.txt"_s), u"escaped"_s)}));
            break;
        case Fault::DriveLetterEntry:
            QVERIFY(CraftSigned({CraftedEntry(u"C:/Windows/kint.txt"_s, u"escaped"_s)}));
            break;
        case Fault::BackslashEntry:
            QVERIFY(
                CraftSigned({CraftedEntry(u"ok.txt"_s, u"ok"_s), CraftedEntry(u"..\\kint.txt"_s, u"x"_s)}));
            break;
        case Fault::SymlinkEntry:
            // zip -y stores the link itself; a later entry could then write through it.
            QVERIFY(WriteBytes(Work(u"links/a.txt"_s), "a"));
            QVERIFY(QFile::link(Work(u"outside"_s), Work(u"links/kifele"_s)));
            QVERIFY(MakeZip(Work(u"links"_s), {u"a.txt"_s, u"kifele"_s}, archive, Password, {u"-y"_s}));
            m_install->SignArchive();
            break;
        case Fault::DamagedLastEntry:
            // The earlier entries unpack fine; only the last one's CRC fails, after they were staged.
            QVERIFY(WriteBytes(Work(u"payload/zz_utolso.bin"_s), QByteArray(20000, 'z') + "end"));
            QVERIFY(MakeZip(Work(u"payload"_s), {u"W58_asztalos"_s, u"data"_s, u"zz_utolso.bin"_s}, archive,
                            Password, {u"-0"_s}));
            QVERIFY(DamageLastEntry(archive));
            m_install->SignArchive();
            break;
        case Fault::NotAZipArchive:
            QVERIFY(WriteBytes(archive, QByteArray(4096, 'x')));
            m_install->SignArchive();
            break;
        case Fault::StagingWriteFails:
            // The second entry needs a folder where the first one is a file.
            QVERIFY(CraftSigned({CraftedEntry(u"W58_asztalos"_s, u"new"_s),
                                 CraftedEntry(u"data/leiras.txt"_s, u"x"_s),
                                 CraftedEntry(u"data/leiras.txt/belul.txt"_s, u"x"_s)}));
            break;
        case Fault::FolderInTheWay:
            // Everything unpacks; putting the last file into place fails on a folder of the same name,
            // after the client and a data file were already replaced and a new folder made.
            QVERIFY(WriteBytes(m_install->Path(u"akadaly/bent.txt"_s), "folder in the way"));
            QVERIFY(WriteBytes(Work(u"payload/uj/fajl.txt"_s), "new folder"));
            QVERIFY(WriteBytes(Work(u"payload/akadaly"_s), "a file named like the folder"));
            QVERIFY(MakeZip(Work(u"payload"_s), {u"W58_asztalos"_s, u"data"_s, u"uj"_s, u"akadaly"_s},
                            archive, Password));
            m_install->SignArchive();
            break;
        case Fault::MissingArchive:
            break;
        case Fault::MissingSettings:
            QVERIFY(MakeUpdate());
            m_install->SignArchive();
            QVERIFY(QFile::remove(m_install->SettingsFile()));
            break;
        case Fault::UndecipherablePassword:
            QVERIFY(MakeUpdate());
            m_install->SignArchive();
            m_install->WriteSettings(u"nem*base64*szoveg"_s, Phrase, m_install->Keys().publicBase64);
            break;
        case Fault::MalformedPublicKey:
            QVERIFY(MakeUpdate());
            m_install->SignArchive();
            m_install->WriteSettings(EncipherSecretBytes(Password, Phrase), Phrase,
                                     QString::fromLatin1(QByteArray(31, 'k').toBase64()));
            break;
        }
    }

private slots:
    void init()
    {
        m_install = std::make_unique<Installation>();
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_install->valid() && m_work->isValid());
        QCOMPARE(w58::platform::InstallFolder(), m_install->Root());
        m_install->WriteOldProgram();
        WritePayload();
    }

    void cleanup()
    {
        m_install.reset();
        m_work.reset();
    }

    void elapsedText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << u"00:00"_s;
        QTest::newRow("under a second") << qint64(999) << u"00:00"_s;
        QTest::newRow("61.5 s") << qint64(61500) << u"01:01"_s;
        QTest::newRow("67 s") << qint64(67000) << u"01:07"_s;
        QTest::newRow("59.999 s") << qint64(59999) << u"00:59"_s;
        QTest::newRow("one minute") << qint64(60000) << u"01:00"_s;
        QTest::newRow("4,503 s, minutes not wrapped") << qint64(4503000) << u"75:03"_s;
        QTest::newRow("over 99 minutes") << qint64(6000000 + 9000) << u"100:09"_s;
    }

    void elapsedText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(w58::updater::ElapsedText(ms), text);
    }

    void signaturesRoundTrip()
    {
        const w58::updater::SigningKeyPair keys = w58::updater::GenerateSigningKeyPair();
        QVERIFY(keys.privatePem.startsWith("-----BEGIN PRIVATE KEY-----"));
        QCOMPARE(w58::updater::DecodePublicKey(keys.publicBase64).size(), 32);
        QCOMPARE(w58::updater::PublicKeyOfPrivate(keys.privatePem), keys.publicBase64);
        QVERIFY(w58::updater::GenerateSigningKeyPair().publicBase64 != keys.publicBase64);

        const QByteArray data = QByteArray(100000, 'a') + "vége";
        const QByteArray signature = w58::updater::SignData(data, keys.privatePem);
        QCOMPARE(signature.size(), 64);
        QVERIFY(w58::updater::VerifySignature(data, signature, keys.publicBase64));
        QVERIFY(w58::updater::VerifySignature(data, signature, u" "_s + keys.publicBase64 + u"\n"_s));

        QByteArray flipped = data;
        flipped[0] = 'b';
        QVERIFY(!w58::updater::VerifySignature(flipped, signature, keys.publicBase64));
        QVERIFY(!w58::updater::VerifySignature(data + 'x', signature, keys.publicBase64));
        QVERIFY(!w58::updater::VerifySignature(data, signature.left(63), keys.publicBase64));
        QVERIFY(!w58::updater::VerifySignature(data, signature + 'x', keys.publicBase64));
        QVERIFY(!w58::updater::VerifySignature(data, signature,
                                               w58::updater::GenerateSigningKeyPair().publicBase64));
        QVERIFY(!w58::updater::VerifySignature(data, signature, QString()));
        QVERIFY(!w58::updater::VerifySignature(data, signature, keys.publicBase64.left(40)));
        QVERIFY(!w58::updater::VerifySignature(data, signature, keys.publicBase64.left(42) + u"!="_s));

        const QString file = Work(u"fajl.bin"_s);
        QVERIFY(WriteBytes(file, data));
        QCOMPARE(w58::updater::SignFile(file, keys.privatePem), signature); // Ed25519 is deterministic
        QVERIFY(w58::updater::VerifyFileSignature(file, signature, keys.publicBase64));
        QVERIFY(!w58::updater::VerifyFileSignature(Work(u"nincs.bin"_s), signature, keys.publicBase64));
        QVERIFY_THROWS_EXCEPTION(w58::updater::SignatureError,
                                 w58::updater::SignFile(Work(u"nincs.bin"_s), keys.privatePem));
        QVERIFY_THROWS_EXCEPTION(w58::updater::SignatureError, w58::updater::SignData(data, "not a key"));
    }

    // openssl's own Ed25519 checks ours both ways, and refuses keys of another kind.
    void signaturesAgreeWithOpenssl()
    {
        const w58::updater::SigningKeyPair keys = w58::updater::GenerateSigningKeyPair();
        const QString data = Work(u"adat.bin"_s);
        const QString privatePem = Work(u"priv.pem"_s);
        const QString publicPem = Work(u"pub.pem"_s);
        QVERIFY(WriteBytes(data, "archive bytes\n" + QByteArray(5000, '\x7f')));
        QVERIFY(WriteBytes(privatePem, keys.privatePem));
        QVERIFY(Run(u"openssl"_s, {u"pkey"_s, u"-in"_s, privatePem, u"-pubout"_s, u"-out"_s, publicPem}));

        QVERIFY(WriteBytes(Work(u"ours.sig"_s), w58::updater::SignFile(data, keys.privatePem)));
        QVERIFY(Run(u"openssl"_s, {u"pkeyutl"_s, u"-verify"_s, u"-pubin"_s, u"-inkey"_s, publicPem,
                                   u"-rawin"_s, u"-in"_s, data, u"-sigfile"_s, Work(u"ours.sig"_s)}));

        QVERIFY(Run(u"openssl"_s, {u"pkeyutl"_s, u"-sign"_s, u"-inkey"_s, privatePem, u"-rawin"_s, u"-in"_s,
                                   data, u"-out"_s, Work(u"theirs.sig"_s)}));
        QVERIFY(w58::updater::VerifyFileSignature(data, ReadBytes(Work(u"theirs.sig"_s)), keys.publicBase64));

        QVERIFY(Run(u"openssl"_s, {u"genpkey"_s, u"-algorithm"_s, u"RSA"_s, u"-pkeyopt"_s,
                                   u"rsa_keygen_bits:2048"_s, u"-out"_s, Work(u"rsa.pem"_s)}));
        QVERIFY_THROWS_EXCEPTION(w58::updater::SignatureError,
                                 w58::updater::SignFile(data, ReadBytes(Work(u"rsa.pem"_s))));
    }

    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("file") << u"W58_asztalos.exe"_s << true;
        QTest::newRow("nested") << u"data/pictures/fejlec.png"_s << true;
        QTest::newRow("folder entry") << u"data/"_s << true;
        QTest::newRow("accented") << u"új mappa/árvíztűrő tükörfúrógép.txt"_s << true;
        QTest::newRow("dots inside a name") << u"a..b/..rejtett"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot-dot") << u"../kint.txt"_s << false;
        QTest::newRow("dot-dot later") << u"data/../../kint.txt"_s << false;
        QTest::newRow("dot-dot alone") << u".."_s << false;
        QTest::newRow("dot-dot folder") << u"data/../"_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("drive letter") << u"C:/Windows/win.ini"_s << false;
        QTest::newRow("drive-relative") << u"C:kint.txt"_s << false;
        QTest::newRow("stream") << u"a.txt:rejtett"_s << false;
        QTest::newRow("backslash dot-dot") << u"..\\kint.txt"_s << false;
        QTest::newRow("backslash inside") << u"data\\..\\..\\kint.txt"_s << false;
        QTest::newRow("UNC") << u"\\\\szerver\\megosztas\\x"_s << false;
        QTest::newRow("dot component") << u"data/./x"_s << false;
        QTest::newRow("empty component") << u"data//x"_s << false;
        QTest::newRow("dot-dot with a blank") << u"data/.. /x"_s << false;
        QTest::newRow("trailing dot") << u"data/x."_s << false;
        QTest::newRow("control character") << u"a\u0001b"_s << false;
    }

    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(w58::updater::UnsafeEntryReason(name).isEmpty(), safe);
    }

    void installsOverTheOldProgram()
    {
        QVERIFY(MakeUpdate());
        m_install->SignArchive();
        const QByteArray archiveBefore = ReadBytes(m_install->Archive());

        const w58::updater::UpdateResult result = w58::updater::InstallDownloadedUpdate();
        QVERIFY2(result.ok(), qPrintable(result.detail));

        QCOMPARE(ReadBytes(m_install->Path(u"W58_asztalos"_s)), "new client\n");
        QCOMPARE(ReadBytes(m_install->Path(u"data/leiras.txt"_s)), "új leírás\n");
        QCOMPARE(ReadBytes(m_install->Path(u"data/új mappa/árvíztűrő tükörfúrógép.txt"_s)), "ékezetes név\n");
        QCOMPARE(ReadBytes(m_install->Path(u"pictures/fejlec.png"_s)), QByteArray(3000, 'p'));
        QVERIFY(QFileInfo(m_install->Path(u"bin/eszkoz"_s)).isExecutable());
        // What the archive does not name stays as it was.
        QCOMPARE(ReadBytes(m_install->Path(u"data/marad.txt"_s)), "not in the archive\n");
        QCOMPARE(ReadBytes(m_install->Path(u"w58.s3db"_s)), "keyed store");
        QCOMPARE(ReadBytes(m_install->Archive()), archiveBefore);
        QCOMPARE(QDir(m_install->Path(u"tmp"_s)).entryList({u"update-staging-*"_s}, QDir::AllEntries),
                 QStringList());

        QStringList installed = result.installed;
        installed.sort();
        QCOMPARE(installed,
                 QStringList({u"W58_asztalos"_s, u"bin/eszkoz"_s, u"data/leiras.txt"_s,
                              u"data/új mappa/árvíztűrő tükörfúrógép.txt"_s, u"pictures/fejlec.png"_s}));

        // The same archive again changes nothing and still succeeds.
        const auto after = Snapshot(m_install->Root());
        QVERIFY(w58::updater::InstallDownloadedUpdate().ok());
        QCOMPARE(Snapshot(m_install->Root()), after);
    }

    // Names as old Windows tools (CP437, no UTF-8 flag) and newer ones (UTF-8 flag) write them.
    void accentedNamesInEveryEncoding()
    {
        QJsonObject cp437 = CraftedEntry(u"régi/tükörfúró érvény.txt"_s, u"cp437"_s);
        cp437.insert(u"cp437"_s, true);
        QVERIFY(CraftSigned({cp437, CraftedEntry(u"új/Árvíztűrő őszi ű.txt"_s, u"utf-8"_s)}));
        const w58::updater::UpdateResult result = w58::updater::InstallDownloadedUpdate();
        QVERIFY2(result.ok(), qPrintable(result.detail));
        QCOMPARE(ReadBytes(m_install->Path(u"régi/tükörfúró érvény.txt"_s)), "cp437");
        QCOMPARE(ReadBytes(m_install->Path(u"új/Árvíztűrő őszi ű.txt"_s)), "utf-8");
    }

    // A stale staging folder of an updater that died half way is cleared by the next run.
    void clearsStaleStaging()
    {
        QVERIFY(WriteBytes(m_install->Path(u"tmp/update-staging-abc123/files/W58_asztalos"_s), "half"));
        QVERIFY(MakeUpdate());
        m_install->SignArchive();
        QVERIFY(w58::updater::InstallDownloadedUpdate().ok());
        QVERIFY(!QFileInfo::exists(m_install->Path(u"tmp/update-staging-abc123"_s)));
        QCOMPARE(ReadBytes(m_install->Path(u"W58_asztalos"_s)), "new client\n");
    }

    void faultsLeaveTheInstallationUntouched_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<UpdateFailure>("failure");
        QTest::newRow("flipped byte") << Fault::FlippedByte << UpdateFailure::SignatureInvalid;
        QTest::newRow("missing signature") << Fault::MissingSignature << UpdateFailure::SignatureMissing;
        QTest::newRow("signature of another archive")
            << Fault::SignatureOfAnotherArchive << UpdateFailure::SignatureInvalid;
        QTest::newRow("short signature") << Fault::ShortSignature << UpdateFailure::SignatureInvalid;
        QTest::newRow("another key") << Fault::SignedWithAnotherKey << UpdateFailure::SignatureInvalid;
        QTest::newRow("wrong password") << Fault::WrongPassword << UpdateFailure::WrongPassword;
        QTest::newRow("../ entry") << Fault::DotDotEntry << UpdateFailure::UnsafeEntry;
        QTest::newRow("absolute entry") << Fault::AbsoluteEntry << UpdateFailure::UnsafeEntry;
        QTest::newRow("drive letter entry") << Fault::DriveLetterEntry << UpdateFailure::UnsafeEntry;
        QTest::newRow("backslash entry") << Fault::BackslashEntry << UpdateFailure::UnsafeEntry;
        QTest::newRow("symlink entry") << Fault::SymlinkEntry << UpdateFailure::UnsafeEntry;
        QTest::newRow("damaged last entry") << Fault::DamagedLastEntry << UpdateFailure::EntryDamaged;
        QTest::newRow("not a zip archive") << Fault::NotAZipArchive << UpdateFailure::ArchiveDamaged;
        QTest::newRow("staging write fails") << Fault::StagingWriteFails << UpdateFailure::WriteFailed;
        QTest::newRow("folder in the way") << Fault::FolderInTheWay << UpdateFailure::MoveFailed;
        QTest::newRow("missing archive") << Fault::MissingArchive << UpdateFailure::ArchiveMissing;
        QTest::newRow("missing settings") << Fault::MissingSettings << UpdateFailure::Settings;
        QTest::newRow("undecipherable password") << Fault::UndecipherablePassword << UpdateFailure::Password;
        QTest::newRow("malformed public key") << Fault::MalformedPublicKey << UpdateFailure::Settings;
    }

    void faultsLeaveTheInstallationUntouched()
    {
        QFETCH(Fault, fault);
        QFETCH(UpdateFailure, failure);
        Prepare(fault);
        if (QTest::currentTestFailed())
            return;
        const auto before = Snapshot(m_install->Root());

        const w58::updater::UpdateResult result = w58::updater::InstallDownloadedUpdate();
        QVERIFY(!result.ok());
        QCOMPARE(result.failure, failure);
        QVERIFY(result.installed.isEmpty());
        QVERIFY(!result.detail.contains(QString::fromUtf8(Password)));
        QCOMPARE(Snapshot(m_install->Root()), before);
        QVERIFY(!QFileInfo::exists(Work(u"abszolut.txt"_s)));
        QVERIFY(!QFileInfo::exists(QFileInfo(m_install->Root()).dir().filePath(u"kint.txt"_s)));
    }
};

QTEST_GUILESS_MAIN(UpdaterCoreTest)
#include "tst_updater_core.moc"
