#pragma once

#include "W58Error.h"

#include <QHash>
#include <QString>

// The installation settings in W58_asztalos.ini: the two stored secrets, the update signing key,
// the picture server and the manufacturer's texts. Client and updater only read this file.
// Nothing here holds a built-in value: a setting that is not in the file is an error.
namespace w58::platform {

struct SecretPair
{
    QString text;   // 44-character Base64 text
    QString phrase; // key phrase
};

// A setting that is needed but missing; what() names the file, the section and the key.
class SettingsError : public W58Error
{
public:
    explicit SettingsError(const QString& message);
};

class InstallSettings
{
public:
    // Reads W58_asztalos.ini of the install folder (or the given file).
    static InstallSettings Load();
    static InstallSettings LoadFrom(const QString& iniPath);

    // Loading never fails; each getter throws SettingsError when the file, the key or its value
    // is missing, so a program fails only for what it really needs.
    SecretPair StoreKey() const;
    SecretPair UpdateArchive() const;
    QString UpdatePublicKey() const; // Base64 of the 32-byte Ed25519 public key
    QString PictureServerUrl() const;
    QString ManufacturerName() const;
    QString ManufacturerAddress() const;
    QString ManufacturerEmail() const;
    QString ManufacturerWeb() const;

    bool FileExists() const { return m_exists; }
    QString FilePath() const { return m_path; }

    // Writing is for w58admin only. Writes every key (the file then holds exactly these values),
    // creating the folder if needed. The file gets owner-only permissions (0600) before any
    // secret is written into it, where the OS has such permissions. Throws SettingsError.
    struct Values
    {
        SecretPair storeKey;
        SecretPair updateArchive;
        QString updatePublicKey;
        QString pictureServerUrl;
        QString manufacturerName, manufacturerAddress, manufacturerEmail, manufacturerWeb;
    };
    static void Write(const QString& iniPath, const Values& values);

private:
    QString Required(const QString& section, const QString& key) const;
    QString m_path;
    bool m_readable = false;
    bool m_exists = false;
    QHash<QString, QString> m_values;
};

QString SettingsFileName(); // "W58_asztalos.ini"

} // namespace w58::platform
