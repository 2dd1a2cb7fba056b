/*
 * Reads the program's ini file into a map of texts and gives them out by section and key; it also
 * writes a complete new file. Loading does not throw for a missing or unreadable file but records
 * which it was, and Required turns that into a SettingsError when a value is asked for. Reading
 * and writing share the section constants and Key, so a renamed section stays consistent inside
 * the program but no longer matches files already written.
 */
#include "W58InstallSettings.h"
#include "W58Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace w58::platform {

namespace {

const QString StoreKeySection = u"StoreKey"_s;
const QString UpdateArchiveSection = u"UpdateArchive"_s;
const QString PictureServerSection = u"PictureServer"_s;
const QString ManufacturerSection = u"Manufacturer"_s;

// QSettings separates group and key with a slash: "StoreKey" and "Text" give "StoreKey/Text",
// which is the line Text under [StoreKey] in the file. allKeys returns the same form, so it also
// serves as the map key.
QString Key(const QString& section, const QString& key)
{
    return section + u'/' + key;
}

// For messages only; the stored path keeps its form.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Equals mode 0600 on Unix: no access for group or others.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

SettingsError::SettingsError(const QString& message) : W58Error(message) {}

QString SettingsFileName()
{
    return u"W58_asztalos.ini"_s;
}

InstallSettings InstallSettings::Load()
{
    return LoadFrom(InstallPath(SettingsFileName()));
}

InstallSettings InstallSettings::LoadFrom(const QString& iniPath)
{
    InstallSettings settings;
    settings.m_path = iniPath;
    const QFileInfo info(iniPath);
    // isFile is false for a folder too, so a folder of that name is reported as a missing file.
    settings.m_exists = info.isFile();
    if (!settings.m_exists)
        return settings;
    // QSettings reads an unreadable file as an empty one; tell the two apart here.
    QFile probe(iniPath);
    settings.m_readable = probe.open(QIODevice::ReadOnly);
    probe.close();
    if (!settings.m_readable)
        return settings;

    // Everything is copied into the map here, so later changes to the file are not seen until the
    // next load.
    const QSettings ini(iniPath, QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        // The parser drops blanks around the commas, so a hand-typed a,b , c comes back as "a, b,
        // c". A value whose exact spacing matters, such as a key phrase, has to stand in quotes in
        // the file.
        const QVariant value = ini.value(key);
        // An unquoted value with commas, typed by hand, reads back as a list.
        if (value.typeId() == QMetaType::QStringList)
            settings.m_values.insert(key, value.toStringList().join(u", "_s));
        else
            settings.m_values.insert(key, value.toString());
    }
    return settings;
}

QString InstallSettings::Required(const QString& section, const QString& key) const
{
    // Names the setting as the user finds it in the file, for example "[StoreKey] Text". The
    // checks below run from the file to the value, so the message gives the first cause: no file,
    // not readable, no such key, or a blank value.
    const QString name = u"[%1] %2"_s.arg(section, key);
    if (!m_exists)
        throw SettingsError(
            u"Hiányzó beállítás: %1, mert a(z) %2 fájl nem található."_s.arg(name, Shown(m_path)));
    if (!m_readable)
        throw SettingsError(
            u"Hiányzó beállítás: %1, mert a(z) %2 fájl nem olvasható."_s.arg(name, Shown(m_path)));
    const auto found = m_values.constFind(Key(section, key));
    if (found == m_values.constEnd())
        throw SettingsError(u"Hiányzó beállítás: %1 a(z) %2 fájlban."_s.arg(name, Shown(m_path)));
    // Returned exactly: a key phrase may begin or end with a blank.
    if (found->trimmed().isEmpty())
        throw SettingsError(u"Üres beállítás: %1 a(z) %2 fájlban."_s.arg(name, Shown(m_path)));
    return *found;
}

SecretPair InstallSettings::StoreKey() const
{
    // Braced initialisers are evaluated left to right, so if both values are missing, Text is the
    // one reported.
    return {Required(StoreKeySection, u"Text"_s), Required(StoreKeySection, u"Phrase"_s)};
}

SecretPair InstallSettings::UpdateArchive() const
{
    return {Required(UpdateArchiveSection, u"Text"_s), Required(UpdateArchiveSection, u"Phrase"_s)};
}

QString InstallSettings::UpdatePublicKey() const
{
    // Shares its section with the archive pair but is read separately, so a missing public key
    // does not stop UpdateArchive, nor the other way round.
    return Required(UpdateArchiveSection, u"PublicKey"_s);
}

QString InstallSettings::PictureServerUrl() const
{
    return Required(PictureServerSection, u"Url"_s);
}

QString InstallSettings::ManufacturerName() const
{
    return Required(ManufacturerSection, u"Name"_s);
}

QString InstallSettings::ManufacturerAddress() const
{
    return Required(ManufacturerSection, u"Address"_s);
}

QString InstallSettings::ManufacturerEmail() const
{
    return Required(ManufacturerSection, u"Email"_s);
}

QString InstallSettings::ManufacturerWeb() const
{
    return Required(ManufacturerSection, u"Web"_s);
}

// Replaces the whole file with the given values. The order matters: folder first, then a file with
// narrow permissions, and only then the contents. Each failure throws a SettingsError.
void InstallSettings::Write(const QString& iniPath, const Values& values)
{
    const QFileInfo info(iniPath);
    if (!EnsureFolder(info.absolutePath()))
        throw SettingsError(u"Nem hozható létre a(z) %1 mappa."_s.arg(Shown(info.absolutePath())));

    // Owner-only before the first secret goes in: a new file is created that way, an old one
    // is narrowed first. QSettings then writes through a temporary file that takes over the
    // permissions of the existing one before it is filled.
    QFile file(iniPath);
    if (file.exists()) {
        if (!file.setPermissions(OwnerOnly))
            throw SettingsError(u"Nem állíthatók be a(z) %1 fájl jogosultságai."_s.arg(Shown(iniPath)));
    } else {
        // NewOnly makes the open fail if the file has appeared since the exists test, instead of
        // taking it over with whatever permissions it has.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            throw SettingsError(
                u"Nem hozható létre a(z) %1 fájl: %2"_s.arg(Shown(iniPath), file.errorString()));
        file.close();
    }

    QSettings ini(iniPath, QSettings::IniFormat);
    // Without this QSettings would merge with what the file already holds. Keys not put below are
    // lost.
    ini.clear();
    const auto put = [&ini](const QString& section, const QString& key, const QString& value) {
        ini.setValue(Key(section, key), value);
    };
    // Values go in unchecked: a blank one is written without complaint, and Required rejects it
    // when it is asked for. QSettings quotes a text containing commas, so it reads back as one
    // string and not as a list.
    put(StoreKeySection, u"Text"_s, values.storeKey.text);
    put(StoreKeySection, u"Phrase"_s, values.storeKey.phrase);
    put(UpdateArchiveSection, u"Text"_s, values.updateArchive.text);
    put(UpdateArchiveSection, u"Phrase"_s, values.updateArchive.phrase);
    put(UpdateArchiveSection, u"PublicKey"_s, values.updatePublicKey);
    put(PictureServerSection, u"Url"_s, values.pictureServerUrl);
    put(ManufacturerSection, u"Name"_s, values.manufacturerName);
    put(ManufacturerSection, u"Address"_s, values.manufacturerAddress);
    put(ManufacturerSection, u"Email"_s, values.manufacturerEmail);
    put(ManufacturerSection, u"Web"_s, values.manufacturerWeb);
    // setValue only changes memory; sync does the writing, so the status is meaningful only after
    // it. Left to the destructor, a failed write could not be reported.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw SettingsError(u"Nem sikerült írni a(z) %1 fájlt."_s.arg(Shown(iniPath)));
}

} // namespace w58::platform
