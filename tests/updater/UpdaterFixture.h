#pragma once

// A throw-away installation for the updater tests: W58_ASZTALOS_HOME points at a temporary folder
// with tmp/, W58_asztalos.ini (enciphered archive password, public signing key) and whatever files
// a test puts there. Archives are made with Info-ZIP's zip, or crafted with Python's zipfile where
// zip refuses to write what an attacker would.

#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "W58Signature.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace updater_test {

inline const QByteArray Password = QStringLiteral("frissítés-Jelszó#42").toUtf8();
inline const QString Phrase = QStringLiteral("kulcsmondat-17kar"); // 17 characters

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every folder and file below root with its content (folders as "<folder>"), the permissions too:
// a failed update must leave the installation byte for byte as it was.
inline QMap<QString, QByteArray> Snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(root).relativeFilePath(path);
        const QByteArray mode = QByteArray::number(int(info.permissions()), 16);
        if (info.isSymLink())
            files.insert(relative, "<link " + info.symLinkTarget().toUtf8() + '>');
        else if (info.isDir())
            files.insert(relative, "<folder " + mode + '>');
        else
            files.insert(relative, mode + ':' + ReadBytes(path));
    }
    return files;
}

// Runs a helper program; the output goes into *output when given.
inline bool Run(const QString& program, const QStringList& args, const QString& workingFolder = QString(),
                QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return false;
    const QString text = QString::fromUtf8(process.readAll());
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qUtf8Printable(program), qUtf8Printable(text));
        return false;
    }
    return true;
}

// Info-ZIP's zip with the traditional password, recursing into folders, run inside sourceFolder.
inline bool MakeZip(const QString& sourceFolder, const QStringList& entries, const QString& archive,
                    const QByteArray& password, const QStringList& extraOptions = {})
{
    QFile::remove(archive);
    QStringList args{QStringLiteral("-q"), QStringLiteral("-r")};
    args << extraOptions;
    if (!password.isEmpty())
        args << QStringLiteral("-P") << QString::fromUtf8(password);
    args << archive << entries;
    return Run(QStringLiteral("zip"), args, sourceFolder);
}

// An archive as an attacker or an old tool would write it. Each entry: name, data, and optionally
// "cp437" (name stored as CP437 bytes without the UTF-8 flag) or "mode" (Unix mode bits, type
// included).
inline bool CraftZip(const QString& archive, const QJsonArray& entries)
{
    static const QString script = QStringLiteral(R"(
import json, sys, zipfile
class Info(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        if getattr(self, 'cp437', False):
            return self.filename.encode('cp437'), self.flag_bits
        return super()._encodeFilenameFlags()
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for e in json.loads(sys.argv[2]):
        i = Info(e['name'], date_time=(2024, 1, 2, 3, 4, 6))
        i.cp437 = e.get('cp437', False)
        if 'mode' in e:
            i.create_system = 3
            i.external_attr = e['mode'] << 16
        z.writestr(i, e.get('data', '').encode('utf-8'))
)");
    QFile::remove(archive);
    return Run(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"), script, archive,
                QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact))});
}

inline QJsonObject CraftedEntry(const QString& name, const QString& data)
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("data"), data}};
}

// Flips one byte inside the compressed data of the archive's last entry, keeping its headers intact,
// so that libzip opens the archive and only the entry's CRC (or inflate) can notice.
inline bool DamageLastEntry(const QString& archive)
{
    static const QString script = QStringLiteral(R"(
import sys, zipfile, struct
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    info = z.infolist()[-1]
data = bytearray(open(path, 'rb').read())
name_len, extra_len = struct.unpack('<HH', data[info.header_offset + 26:info.header_offset + 30])
start = info.header_offset + 30 + name_len + extra_len
data[start + 12 + info.compress_size // 2] ^= 0x5A
open(path, 'wb').write(data)
)");
    return Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, archive});
}

class Installation
{
public:
    Installation() : m_home(std::make_unique<QTemporaryDir>()), m_keys(w58::updater::GenerateSigningKeyPair())
    {
        qputenv("W58_ASZTALOS_HOME", QFile::encodeName(m_home->path()));
        QDir(m_home->path()).mkpath(QStringLiteral("tmp"));
        WriteSettings(w58::platform::EncipherSecretBytes(Password, Phrase), Phrase, m_keys.publicBase64);
    }

    bool valid() const { return m_home->isValid(); }
    QString Root() const { return m_home->path(); }
    QString Path(const QString& relative) const { return m_home->filePath(relative); }
    QString Archive() const { return Path(QStringLiteral("tmp/update.zip")); }
    QString Signature() const { return Archive() + QStringLiteral(".sig"); }
    QString SettingsFile() const { return Path(w58::platform::SettingsFileName()); }
    const w58::updater::SigningKeyPair& Keys() const { return m_keys; }

    void WriteSettings(const QString& text, const QString& phrase, const QString& publicKey) const
    {
        w58::platform::InstallSettings::Values values;
        values.storeKey = {w58::platform::EncipherSecret(QStringLiteral("store-key-not-used-here"),
                                                         QStringLiteral("13-kar-phrase")),
                           QStringLiteral("13-kar-phrase")};
        values.updateArchive = {text, phrase};
        values.updatePublicKey = publicKey;
        values.pictureServerUrl = QStringLiteral("http://127.0.0.1:1/");
        values.manufacturerName = QStringLiteral("Gyártó Kft.");
        w58::platform::InstallSettings::Write(SettingsFile(), values);
    }

    // update.zip.sig for the archive as it is now, signed with the installation's key or another.
    void SignArchive(const QByteArray& privatePem = QByteArray()) const
    {
        const QByteArray key = privatePem.isEmpty() ? m_keys.privatePem : privatePem;
        WriteBytes(Signature(), w58::updater::SignFile(Archive(), key));
    }

    // The program as it was before the update: a few files the archive replaces or leaves alone.
    void WriteOldProgram() const
    {
        WriteBytes(Path(QStringLiteral("W58_asztalos")), "old client\n");
        WriteBytes(Path(QStringLiteral("data/leiras.txt")), "régi leírás\n");
        WriteBytes(Path(QStringLiteral("data/marad.txt")), "not in the archive\n");
        WriteBytes(Path(QStringLiteral("w58.s3db")), QByteArray("keyed store", 11));
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    w58::updater::SigningKeyPair m_keys;
};

} // namespace updater_test
