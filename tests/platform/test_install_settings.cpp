/*
 * Checks that install settings come back unchanged from a write and a load, that Write replaces
 * the whole file and keeps it private, and that a missing or empty setting is reported only when
 * it is read. Load is given no path: init makes a fresh temporary folder and names it in
 * W58_ASZTALOS_HOME, and Load finds W58_asztalos.ini there. Qt Test runs init before each test or
 * data row and cleanup after it, so no file is carried over. Rows about missing settings name a
 * getter by its label, and GetterFor turns the label into the call.
 */
#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace w58::platform;

namespace {

InstallSettings::Values SampleValues()
{
    // The values are picked to strain an INI writer and reader: a trailing blank in a phrase,
    // Base64 with '/', '+' and '=', a semicolon and a comma, double quotes, and letters outside
    // ASCII. A value trimmed, unescaped wrongly or cut at one of these would differ in roundTrip.
    InstallSettings::Values values;
    values.storeKey = {u"q+Jc/0Yx8ZVnE3h2W9kLr4tPb1sDa6uQe7iMo5fGz0A="_s, u"tizenhárom13 "_s};
    values.updateArchive = {u"Zm9vYmFyYmF6cXV4/+/+AAECAwQFBgcICQoLDA0ODw=="_s, u"tizenhét karakter"_s};
    values.updatePublicKey = u"11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo="_s;
    values.pictureServerUrl = u"http://127.0.0.1:8765/kepek/"_s;
    values.manufacturerName = u"Árvíztűrő Tükörfúrógép Kft."_s;
    values.manufacturerAddress = u"1234 Budapest, Fő utca 1.; hátsó bejárat"_s;
    values.manufacturerEmail = u"értékesítés@példa.hu"_s;
    values.manufacturerWeb = u"https://www.példa.hu/bolt?lap=1&x=\"2\""_s;
    return values;
}

using Getter = std::function<QString(const InstallSettings&)>;

// Labels must match the "getter" column of missingSettings_data letter for letter. The two secrets
// are represented by their text alone, because each entry yields one QString. The list is static,
// so the returned reference stays valid after the call.
const QList<std::pair<QString, Getter>>& Getters()
{
    static const QList<std::pair<QString, Getter>> getters{
        {u"[StoreKey] Text"_s, [](const InstallSettings& s) { return s.StoreKey().text; }},
        {u"[UpdateArchive] Text"_s, [](const InstallSettings& s) { return s.UpdateArchive().text; }},
        {u"[UpdateArchive] PublicKey"_s, [](const InstallSettings& s) { return s.UpdatePublicKey(); }},
        {u"[PictureServer] Url"_s, [](const InstallSettings& s) { return s.PictureServerUrl(); }},
        {u"[Manufacturer] Name"_s, [](const InstallSettings& s) { return s.ManufacturerName(); }},
        {u"[Manufacturer] Address"_s, [](const InstallSettings& s) { return s.ManufacturerAddress(); }},
        {u"[Manufacturer] Email"_s, [](const InstallSettings& s) { return s.ManufacturerEmail(); }},
        {u"[Manufacturer] Web"_s, [](const InstallSettings& s) { return s.ManufacturerWeb(); }},
    };
    return getters;
}

// Searches the short list from the front. An unknown label gives an empty function, and calling
// that throws std::bad_function_call, not SettingsError, so a mistyped label cannot pass for a
// missing setting.
Getter GetterFor(const QString& name)
{
    for (const auto& [key, getter] : Getters()) {
        if (key == name)
            return getter;
    }
    return {};
}

} // namespace

class TestInstallSettings : public QObject
{
    Q_OBJECT

private:
    // Owns the folder of the current test only; resetting it deletes the folder with all its
    // files. IniPath dereferences it, so it may be used only between init and cleanup.
    std::unique_ptr<QTemporaryDir> m_home;
    QString IniPath() const { return m_home->filePath(u"W58_asztalos.ini"_s); }

    // Puts exact bytes into the settings file, bypassing InstallSettings::Write. The QFile closes
    // when the helper ends, so the text is on disk before the caller loads it. A failed QVERIFY
    // records the failure but leaves only this helper, not the calling test.
    void WriteRaw(const QByteArray& text)
    {
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("W58_ASZTALOS_HOME", m_home->path().toUtf8());
    }

    void cleanup()
    {
        // unreadableFile strips every permission from the file, so they are given back before the
        // folder is deleted. This has to come before the reset, since IniPath needs the folder.
        // The result is ignored because some rows never create the file.
        QFile::setPermissions(IniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_home.reset();
        qunsetenv("W58_ASZTALOS_HOME");
    }

    void roundTrip()
    {
        const InstallSettings::Values values = SampleValues();
        InstallSettings::Write(IniPath(), values);

        const InstallSettings settings = InstallSettings::Load();
        // Write got the path directly while Load worked it out from the environment, so these two
        // checks show that both mean the same file.
        QVERIFY(settings.FileExists());
        QCOMPARE(settings.FilePath(), IniPath());
        QCOMPARE(settings.StoreKey().text, values.storeKey.text);
        QCOMPARE(settings.StoreKey().phrase, values.storeKey.phrase);
        QCOMPARE(settings.UpdateArchive().text, values.updateArchive.text);
        QCOMPARE(settings.UpdateArchive().phrase, values.updateArchive.phrase);
        QCOMPARE(settings.UpdatePublicKey(), values.updatePublicKey);
        QCOMPARE(settings.PictureServerUrl(), values.pictureServerUrl);
        QCOMPARE(settings.ManufacturerName(), values.manufacturerName);
        QCOMPARE(settings.ManufacturerAddress(), values.manufacturerAddress);
        QCOMPARE(settings.ManufacturerEmail(), values.manufacturerEmail);
        QCOMPARE(settings.ManufacturerWeb(), values.manufacturerWeb);

        // UTF-8 text in the file, so an installer can read and correct it by hand.
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains(u"Árvíztűrő Tükörfúrógép Kft."_s.toUtf8()));
        QVERIFY(bytes.contains("[StoreKey]"));
        QVERIFY(bytes.contains("[Manufacturer]"));
    }

    void writeReplacesTheWholeFile()
    {
        // The old content has a section that Write does not know and an outdated key. Merging into
        // the file would leave "Regi" or "titok" behind. The search is case-sensitive, so the old
        // lower-case value of Text is covered by the load further down instead.
        WriteRaw("[Regi]\nJelszo=titok\n[StoreKey]\nText=regi\n");
        InstallSettings::Write(IniPath(), SampleValues());
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains("Regi"));
        QVERIFY(!bytes.contains("titok"));
        QCOMPARE(InstallSettings::Load().StoreKey().text, SampleValues().storeKey.text);
        // Nothing beside it: no temporary copy holding the secrets.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"W58_asztalos.ini"_s});
    }

    void writeCreatesTheFolder()
    {
        // The subfolder does not exist yet and has a blank in its name. LoadFrom takes the path,
        // because Load would look directly in the temporary folder.
        const QString path = m_home->filePath(u"uj telepites/W58_asztalos.ini"_s);
        InstallSettings::Write(path, SampleValues());
        QCOMPARE(InstallSettings::LoadFrom(path).ManufacturerName(), SampleValues().manufacturerName);
    }

    void fileIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        // Rewriting an existing file normally keeps its mode, so this row shows that Write also
        // narrows a file that group and others could read.
        QTest::newRow("readable by all before") << true;
    }

    void fileIsOwnerOnly()
    {
        QFETCH(bool, existing);
        if (existing) {
            WriteRaw("[StoreKey]\nText=x\n");
            QVERIFY(QFile::setPermissions(IniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        InstallSettings::Write(IniPath(), SampleValues());
        // Qt reports the current user's rights as separate User bits beside the Owner bits. A file
        // with mode 0600 gives ReadOwner, WriteOwner, ReadUser and WriteUser, and masking the User
        // bits leaves the two expected. A group, other or execute bit would remain and fail the
        // comparison.
        QCOMPARE(QFileInfo(IniPath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void handWrittenFile()
    {
        // As an installer would type it: no quotes, commas in the address, blanks around '='.
        WriteRaw(u"[Manufacturer]\nName = Fő Lap Kft.\nAddress=1234 Budapest, Fő utca 1.\n"
                 u"Email=info@fo-lap.hu\nWeb=www.fo-lap.hu\n"_s.toUtf8());
        const InstallSettings settings = InstallSettings::Load();
        // The blanks around '=' must not end up in the value, and the unquoted address must stay
        // one string, although some INI readers, QSettings among them, split such a value at its
        // comma.
        QCOMPARE(settings.ManufacturerName(), u"Fő Lap Kft."_s);
        QCOMPARE(settings.ManufacturerAddress(), u"1234 Budapest, Fő utca 1."_s);
        QCOMPARE(settings.ManufacturerEmail(), u"info@fo-lap.hu"_s);
        QCOMPARE(settings.ManufacturerWeb(), u"www.fo-lap.hu"_s);
    }

    void missingSettings_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("message"); // %1: the file
        QTest::newRow("no file") << QByteArray() << u"[StoreKey] Text"_s
                                 << u"Hiányzó beállítás: [StoreKey] Text, mert a(z) %1 fájl nem található."_s;
        QTest::newRow("no section") << QByteArray("[StoreKey]\nText=a\nPhrase=b\n")
                                    << u"[UpdateArchive] Text"_s
                                    << u"Hiányzó beállítás: [UpdateArchive] Text a(z) %1 fájlban."_s;
        QTest::newRow("no key in the section")
            << QByteArray("[UpdateArchive]\nText=a\nPhrase=b\n") << u"[UpdateArchive] PublicKey"_s
            << u"Hiányzó beállítás: [UpdateArchive] PublicKey a(z) %1 fájlban."_s;
        // The test asks for the text, yet the message names Phrase: the two are read as a pair,
        // and half a pair is refused.
        QTest::newRow("phrase missing") << QByteArray("[StoreKey]\nText=a\n") << u"[StoreKey] Text"_s
                                        << u"Hiányzó beállítás: [StoreKey] Phrase a(z) %1 fájlban."_s;
        // The key exists, but under Manufacturer, so a lookup that ignored sections would wrongly
        // find it.
        QTest::newRow("key in another section")
            << QByteArray("[Manufacturer]\nUrl=http://x/\n") << u"[PictureServer] Url"_s
            << u"Hiányzó beállítás: [PictureServer] Url a(z) %1 fájlban."_s;
        QTest::newRow("empty value") << QByteArray("[Manufacturer]\nEmail=\n") << u"[Manufacturer] Email"_s
                                     << u"Üres beállítás: [Manufacturer] Email a(z) %1 fájlban."_s;
        // QByteArray("") is empty but not null, so a file of zero bytes is written. The message is
        // therefore the one for a missing key, not the one for a missing file.
        QTest::newRow("empty file") << QByteArray("") << u"[Manufacturer] Web"_s
                                    << u"Hiányzó beállítás: [Manufacturer] Web a(z) %1 fájlban."_s;
    }

    void missingSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, getter);
        QFETCH(QString, message);
        if (!content.isNull())
            WriteRaw(content);

        // Loading never fails: only what is asked for and missing does.
        const InstallSettings settings = InstallSettings::Load();
        QCOMPARE(settings.FileExists(), !content.isNull());
        try {
            // The getter is expected to throw. If it returns, QFAIL ends the test and shows the
            // value that was read.
            const QString value = GetterFor(getter)(settings);
            QFAIL(qPrintable(u"read as "_s + value));
        } catch (const SettingsError& e) {
            // The message shows the path with the platform's own separators, so the expected text
            // is built the same way.
            const QString expected = message.arg(QDir::toNativeSeparators(IniPath()));
            QCOMPARE(e.message(), expected);
            QCOMPARE(QString::fromUtf8(e.what()), expected);
        }
    }

    void unreadableFile()
    {
        InstallSettings::Write(IniPath(), SampleValues());
        // An empty permission set leaves a file that exists but cannot be opened. FileExists must
        // still be true, and the reason in the message must be "nem olvasható" instead of "nem
        // található".
        QVERIFY(QFile::setPermissions(IniPath(), {}));
        QFile attempt(IniPath());
        if (attempt.open(QIODevice::ReadOnly))
            QSKIP("running as root: the file's mode does not stop reads here");
        const InstallSettings settings = InstallSettings::Load();
        QVERIFY(settings.FileExists());
        try {
            settings.StoreKey();
            QFAIL("an unreadable file gave a store key");
        } catch (const SettingsError& e) {
            QCOMPARE(e.message(),
                     u"Hiányzó beállítás: [StoreKey] Text, mert a(z) %1 fájl nem olvasható."_s.arg(
                         QDir::toNativeSeparators(IniPath())));
        }
    }
};

QTEST_GUILESS_MAIN(TestInstallSettings)
#include "test_install_settings.moc"
