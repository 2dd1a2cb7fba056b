#include "W58UpdateArchive.h"

#include "DecipherSecret.h"
#include "W58InstallSettings.h"
#include "W58Platform.h"
#include "W58Signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>
#include <optional>
#include <vector>

using namespace w58::platform;

using namespace Qt::StringLiterals;

namespace w58::updater {

namespace {

// The Unix file type bits as ZIP stores them (the upper half of the external attributes), whatever
// the host defines.
constexpr zip_uint32_t UnixTypeMask = 0170000;
constexpr zip_uint32_t UnixRegular = 0100000;
constexpr zip_uint32_t UnixFolder = 0040000;

struct ZipClose
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Zip = std::unique_ptr<zip_t, ZipClose>;

struct Entry
{
    zip_uint64_t index = 0;
    QString name; // relative, '/'-separated, without a trailing '/'
    bool folder = false;
    zip_uint64_t size = 0;
    std::optional<QFile::Permissions> permissions;
};

UpdateResult Failure(UpdateFailure failure, const QString& detail)
{
    UpdateResult result;
    result.failure = failure;
    result.detail = detail;
    return result;
}

QString ZipMessage(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

QFile::Permissions PermissionsOfMode(zip_uint32_t mode)
{
    // The owner keeps read and write so that the next update can replace the file.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (mode & 0100)
        p |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & 0040)
        p |= QFile::ReadGroup;
    if (mode & 0020)
        p |= QFile::WriteGroup;
    if (mode & 0010)
        p |= QFile::ExeGroup;
    if (mode & 0004)
        p |= QFile::ReadOther;
    if (mode & 0002)
        p |= QFile::WriteOther;
    if (mode & 0001)
        p |= QFile::ExeOther;
    return p;
}

// Reads the central directory and refuses the archive as a whole when any entry is unsafe, before a
// single byte is written.
UpdateResult ListEntries(zip_t* archive, std::vector<Entry>& entries)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return Failure(UpdateFailure::ArchiveDamaged, u"cannot count the entries"_s);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        // ENC_GUESS: the UTF-8 flag or Info-ZIP's Unicode path field when present, else UTF-8 when the
        // bytes are valid UTF-8, else CP437 as old DOS and Windows tools wrote it.
        const char* rawName = zip_get_name(archive, i, ZIP_FL_ENC_GUESS);
        if (!rawName)
            return Failure(UpdateFailure::ArchiveDamaged, ZipMessage(zip_get_error(archive)));
        const QString name = QString::fromUtf8(rawName);
        const QString reason = UnsafeEntryReason(name);
        if (!reason.isEmpty())
            return Failure(UpdateFailure::UnsafeEntry, name + u": "_s + reason);

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) != 0)
            return Failure(UpdateFailure::ArchiveDamaged, ZipMessage(zip_get_error(archive)));
        Entry entry;
        entry.index = i;
        entry.folder = name.endsWith(u'/');
        entry.name = entry.folder ? name.chopped(1) : name;
        if (system == ZIP_OPSYS_UNIX) {
            const zip_uint32_t mode = attributes >> 16;
            const zip_uint32_t type = mode & UnixTypeMask;
            // A link (or a device, a pipe) would let a later entry write through it, anywhere.
            if (type != 0 && type != UnixRegular && type != UnixFolder)
                return Failure(UpdateFailure::UnsafeEntry, name + u": not a plain file or folder"_s);
            if (type == UnixFolder)
                entry.folder = true;
            if (!entry.folder && (mode & 0777) != 0)
                entry.permissions = PermissionsOfMode(mode);
        }

        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return Failure(UpdateFailure::ArchiveDamaged,
                           name + u": "_s + ZipMessage(zip_get_error(archive)));
        entry.size = stat.size;
        if (entry.folder && entry.size != 0)
            return Failure(UpdateFailure::ArchiveDamaged, name + u": a folder entry with content"_s);
        entries.push_back(entry);
    }
    return {};
}

UpdateResult UnpackEntry(zip_t* archive, const Entry& entry, const QString& target)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return Failure(UpdateFailure::WriteFailed, entry.name + u": cannot create its folder in staging"_s);

    std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(archive, entry.index, 0));
    if (!in) {
        zip_error_t* error = zip_get_error(archive);
        const int code = zip_error_code_zip(error);
        const UpdateFailure failure = code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD
                                          ? UpdateFailure::WrongPassword
                                          : UpdateFailure::EntryDamaged;
        return Failure(failure, entry.name + u": "_s + ZipMessage(error));
    }

    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure(UpdateFailure::WriteFailed, entry.name + u": "_s + out.errorString());
    zip_uint64_t written = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            // libzip checks the CRC when the entry's end is read; a wrong password that slipped past the
            // one check byte ends here too, as damaged data.
            return Failure(UpdateFailure::EntryDamaged,
                           entry.name + u": "_s + ZipMessage(zip_file_get_error(in.get())));
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return Failure(UpdateFailure::WriteFailed, entry.name + u": "_s + out.errorString());
        written += static_cast<zip_uint64_t>(n);
        if (written > entry.size)
            return Failure(UpdateFailure::EntryDamaged, entry.name + u": longer than the archive says"_s);
    }
    const int closeError = zip_fclose(in.release());
    if (closeError != 0) {
        zip_error_t error;
        zip_error_init_with_code(&error, closeError);
        const QString message = ZipMessage(&error);
        zip_error_fini(&error);
        return Failure(UpdateFailure::EntryDamaged, entry.name + u": "_s + message);
    }
    if (written != entry.size)
        return Failure(UpdateFailure::EntryDamaged, entry.name + u": shorter than the archive says"_s);
    if (!out.flush() || (out.close(), out.error() != QFileDevice::NoError))
        return Failure(UpdateFailure::WriteFailed, entry.name + u": "_s + out.errorString());
    if (entry.permissions && !out.setPermissions(*entry.permissions))
        return Failure(UpdateFailure::WriteFailed, entry.name + u": cannot set its permissions"_s);
    return {};
}

// Puts the staged files into place. Every file it replaces is first moved aside into the staging
// folder, so that a failure part way puts the previous files back and removes the folders it made.
class Mover
{
public:
    Mover(const QString& base, const QString& previous) : m_base(base), m_previous(previous) {}

    bool EnsureFolder(const QString& relative)
    {
        QStringList missing;
        QString folder = relative;
        while (!folder.isEmpty() && !QFileInfo(m_base + u'/' + folder).exists()) {
            missing.prepend(folder);
            const qsizetype slash = folder.lastIndexOf(u'/');
            folder = slash < 0 ? QString() : folder.left(slash);
        }
        for (const QString& f : missing) {
            if (!QDir().mkdir(m_base + u'/' + f))
                return false;
            m_createdFolders.append(f);
        }
        return QFileInfo(m_base + u'/' + relative).isDir();
    }

    bool Place(const QString& staged, const QString& relative)
    {
        const qsizetype slash = relative.lastIndexOf(u'/');
        if (slash > 0 && !EnsureFolder(relative.left(slash)))
            return false;
        const QString target = m_base + u'/' + relative;
        const QFileInfo existing(target);
        Step step{target, QString()};
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir() && !existing.isSymLink())
                return false; // a folder where the archive has a file: nothing sensible to do
            step.previous = m_previous + u'/' + QString::number(m_steps.size());
            if (!QDir().rename(target, step.previous))
                return false;
        }
        if (!QDir().rename(staged, target)) {
            if (!step.previous.isEmpty())
                QDir().rename(step.previous, target);
            return false;
        }
        m_steps.push_back(step);
        return true;
    }

    // Best effort: returns false when something could not be put back.
    bool RollBack()
    {
        bool all = true;
        for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
            QFile::remove(it->target);
            if (!it->previous.isEmpty() && !QDir().rename(it->previous, it->target))
                all = false;
        }
        m_steps.clear();
        for (auto it = m_createdFolders.crbegin(); it != m_createdFolders.crend(); ++it)
            QDir().rmdir(m_base + u'/' + *it);
        m_createdFolders.clear();
        return all;
    }

private:
    struct Step
    {
        QString target;
        QString previous; // where the replaced file waits; empty when there was none
    };
    QString m_base;
    QString m_previous;
    std::vector<Step> m_steps;
    QStringList m_createdFolders;
};

// A staging folder left by an updater that did not finish (power cut, killed); nothing in it is
// needed any more.
void RemoveStaleStaging(const QString& stagingParent)
{
    const QDir parent(stagingParent);
    const QStringList stale =
        parent.entryList({u"update-staging-*"_s}, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : stale)
        QDir(parent.filePath(name)).removeRecursively();
}

} // namespace

QString UnsafeEntryReason(const QString& name)
{
    if (name.isEmpty())
        return u"empty name"_s;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return u"control character in the name"_s;
    }
    if (name.contains(u'\\'))
        return u"backslash in the name"_s;
    if (name.contains(u':'))
        return u"drive letter or stream name"_s;
    if (name.startsWith(u'/'))
        return u"absolute path"_s;
    const QString path = name.endsWith(u'/') ? name.chopped(1) : name;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"."_s)
            return u"empty or \".\" path component"_s;
        if (part == u".."_s)
            return u"\"..\" path component"_s;
        // Windows drops trailing dots and blanks, which would turn ".. " into "..".
        if (part.endsWith(u'.') || part.endsWith(u' '))
            return u"path component ending in a dot or blank"_s;
    }
    return QString();
}

QString ElapsedText(qint64 milliseconds)
{
    const qint64 ms = qMax<qint64>(0, milliseconds);
    const qint64 minutes = ms / 60000;
    const qint64 seconds = ms / 1000 % 60;
    return u"%1:%2"_s.arg(minutes, 2, 10, QChar(u'0')).arg(seconds, 2, 10, QChar(u'0'));
}

UpdateResult InstallUpdateArchive(const UpdateRequest& request)
{
    // The archive is read once: the bytes that are verified are the bytes that are unpacked, even if
    // someone replaces the file meanwhile.
    QFile archiveFile(request.archivePath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return Failure(UpdateFailure::ArchiveMissing,
                       request.archivePath + u": "_s + archiveFile.errorString());
    const QByteArray archiveBytes = archiveFile.readAll();
    if (archiveFile.error() != QFileDevice::NoError)
        return Failure(UpdateFailure::ArchiveMissing,
                       request.archivePath + u": "_s + archiveFile.errorString());
    archiveFile.close();

    QFile signatureFile(request.signaturePath);
    if (!signatureFile.open(QIODevice::ReadOnly))
        return Failure(UpdateFailure::SignatureMissing,
                       request.signaturePath + u": "_s + signatureFile.errorString());
    const QByteArray signature = signatureFile.read(SignatureSize + 1);
    if (DecodePublicKey(request.publicKeyBase64).isEmpty())
        return Failure(UpdateFailure::Settings, u"the configured public key is not 32 bytes of Base64"_s);
    if (!VerifySignature(archiveBytes, signature, request.publicKeyBase64))
        return Failure(UpdateFailure::SignatureInvalid, u"the signature does not match the archive"_s);

    if (request.password.contains('\0'))
        return Failure(UpdateFailure::Password, u"the archive password contains a zero byte"_s);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        archiveBytes.constData(), static_cast<zip_uint64_t>(archiveBytes.size()), 0, &error);
    if (!source) {
        const QString message = ZipMessage(&error);
        zip_error_fini(&error);
        return Failure(UpdateFailure::ArchiveDamaged, message);
    }
    Zip archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source);
        const QString message = ZipMessage(&error);
        zip_error_fini(&error);
        return Failure(UpdateFailure::ArchiveDamaged, message);
    }
    zip_error_fini(&error);
    if (zip_set_default_password(archive.get(), request.password.constData()) != 0)
        return Failure(UpdateFailure::ArchiveDamaged, ZipMessage(zip_get_error(archive.get())));

    std::vector<Entry> entries;
    if (UpdateResult listed = ListEntries(archive.get(), entries); !listed.ok())
        return listed;

    RemoveStaleStaging(request.stagingParent);
    QTemporaryDir staging(request.stagingParent + u"/update-staging-XXXXXX"_s);
    if (!staging.isValid())
        return Failure(UpdateFailure::WriteFailed,
                       u"cannot create the staging folder: "_s + staging.errorString());
    const QString files = staging.filePath(u"files"_s);
    const QString previous = staging.filePath(u"previous"_s);
    if (!QDir().mkpath(files) || !QDir().mkpath(previous))
        return Failure(UpdateFailure::WriteFailed, u"cannot create the staging folder"_s);

    for (const Entry& entry : entries) {
        const QString target = files + u'/' + entry.name;
        // UnsafeEntryReason already refused every way out; this guards the path arithmetic itself.
        if (!QDir::cleanPath(target).startsWith(files + u'/'))
            return Failure(UpdateFailure::UnsafeEntry, entry.name + u": leaves the base folder"_s);
        if (entry.folder) {
            if (!QDir().mkpath(target))
                return Failure(UpdateFailure::WriteFailed,
                               entry.name + u": cannot create the folder in staging"_s);
            continue;
        }
        if (UpdateResult unpacked = UnpackEntry(archive.get(), entry, target); !unpacked.ok())
            return unpacked;
    }

    Mover mover(QDir::cleanPath(request.baseFolder), previous);
    UpdateResult result;
    for (const Entry& entry : entries) {
        const bool placed = entry.folder ? mover.EnsureFolder(entry.name)
                                         : mover.Place(files + u'/' + entry.name, entry.name);
        if (!placed) {
            const bool restored = mover.RollBack();
            return Failure(UpdateFailure::MoveFailed,
                           entry.name +
                               (restored
                                    ? u": cannot be put into place; the previous files were restored"_s
                                    : u": cannot be put into place; restoring the previous files failed"_s));
        }
        if (!entry.folder && !result.installed.contains(entry.name))
            result.installed.append(entry.name);
    }
    return result;
}

UpdateResult InstallDownloadedUpdate()
{
    UpdateRequest request;
    try {
        request.baseFolder = platform::InstallFolder();
        request.stagingParent = platform::InstallPath(u"tmp"_s);
        request.archivePath = platform::InstallPath(u"tmp/update.zip"_s);
        request.signaturePath = platform::InstallPath(u"tmp/update.zip.sig"_s);
        const platform::InstallSettings settings = platform::InstallSettings::Load();
        const platform::SecretPair pair = settings.UpdateArchive();
        request.publicKeyBase64 = settings.UpdatePublicKey();
        request.password = DecipherSecretBytes(pair.text, pair.phrase);
    } catch (const platform::SettingsError& e) {
        return Failure(UpdateFailure::Settings, e.message());
    } catch (const SecretError& e) {
        return Failure(UpdateFailure::Password,
                       u"the archive password cannot be deciphered: "_s + e.message());
    } catch (const std::exception& e) {
        return Failure(UpdateFailure::Settings, QString::fromUtf8(e.what()));
    }
    UpdateResult result = InstallUpdateArchive(request);
    request.password.fill('\0');
    return result;
}

} // namespace w58::updater
