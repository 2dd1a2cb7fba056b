/*
 * Builds paths under one install folder and passes renames, links, addresses and program starts to
 * the operating system. Relative names go through SplitRelative before InstallPath joins them to
 * InstallFolder(); addresses go through MailToUrl or WebUrl, whose empty result makes LaunchUrl
 * return false. On Windows the system calls go to the win:: functions as wide strings; elsewhere
 * POSIX calls and QProcess do the work. A bad relative path is thrown as PathError, while refused
 * addresses and failed system calls come back as an empty string or false.
 */
#include "W58Platform.h"
#include "W58RelativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>

#ifdef _WIN32
#include "W58Platform_win.h"
#include <vector>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace w58::platform {

namespace {

// Filled during static initialisation, so InstallFolder() must not be called from another source
// file's static initialisers.
const QString FolderName = QString::fromUtf16(InstallFolderName);

// The components of a safe relative path; false when it escapes.
bool SplitRelative(const QString& relative, QStringList& parts)
{
    parts.clear();
    const std::u16string path = relative.toStdU16String();
    std::vector<std::u16string> split;
    if (!SplitRelativePath(std::u16string_view(path), split))
        return false;
    // Reached only for an accepted path, so a refusal leaves parts empty rather than half filled.
    // "tmp\./update.zip" arrives as "tmp" and "update.zip", its "." already dropped.
    for (const std::u16string& part : split)
        parts.append(QString::fromStdU16String(part));
    return true;
}

bool HasBlankOrControl(const QString& text)
{
    for (const QChar c : text) {
        // The format category catches invisible characters such as the direction mark U+200E,
        // which isSpace() lets through.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

bool LaunchUrl(const QString& url)
{
    if (url.isEmpty())
        return false;
#ifdef _WIN32
    return win::ShellOpen(url.toStdWString());
#else
    // The URL is a single argument in a list, so its characters need no shell quoting. True means
    // that xdg-open started, not that a handler showed the address.
    return QProcess::startDetached(u"xdg-open"_s, {url});
#endif
}

} // namespace

PathError::PathError(const QString& message) : W58Error(message) {}

QString InstallFolder()
{
    // The test build for Windows (W58_WINDOWS_TEST_HOME) follows W58_ASZTALOS_HOME as elsewhere, so
    // each test has an installation of its own; the programs a carpenter installs never do.
#if defined(_WIN32) && !defined(W58_INSTALL_FOLDER_FROM_ENVIRONMENT)
    return u"C:/"_s + FolderName;
#else
    const QString configured = qEnvironmentVariable("W58_ASZTALOS_HOME");
    // A variable set to nothing counts as unset. A relative value is resolved against the current
    // directory at the time of the call, and cleanPath drops a trailing '/', so InstallPath can
    // add its own.
    if (!configured.isEmpty())
        return QDir::cleanPath(QFileInfo(configured).absoluteFilePath());
    return QDir::cleanPath(QDir::homePath() + u'/' + FolderName);
#endif
}

bool IsSafeRelativePath(const QString& relative)
{
    QStringList parts;
    return SplitRelative(relative, parts);
}

QString InstallPath(const QString& relative)
{
    QStringList parts;
    if (!SplitRelative(relative, parts))
        throw PathError(u"A(z) „%1” útvonal a telepítési mappán kívülre mutat."_s.arg(relative));
    const QString folder = InstallFolder();
    // Not only "" ends here: "." and "./" have no components either. Joining them would leave a
    // trailing '/'.
    if (parts.isEmpty())
        return folder;
    return folder + u'/' + parts.join(u'/');
}

bool EnsureFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The result of mkpath is ignored because the check below decides: a plain file of that name
    // gives false, a folder another process has just made gives true.
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

#ifndef _WIN32
namespace {

bool Sync(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A descriptor opened read-only is enough for fsync. The result is taken before close so that
    // the descriptor is released on failure too.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace
#endif

bool RenameOver(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
#ifdef _WIN32
    return win::RenameOver(QDir::toNativeSeparators(source).toStdWString(),
                           QDir::toNativeSeparators(target).toStdWString());
#else
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // Otherwise a power cut could leave the new name on a file whose content never arrived.
    if (!Sync(from, O_RDONLY))
        return false;
    // Fails across file systems, leaving both names as they were.
    if (::rename(from.constData(), to.constData()) != 0)
        return false;
    // The folder's entry too; the rename itself has happened whatever this says.
    Sync(QFile::encodeName(QFileInfo(target).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
#endif
}

bool LinkFile(const QString& existing, const QString& link)
{
    if (existing.isEmpty() || link.isEmpty())
        return false;
#ifdef _WIN32
    return win::LinkFile(QDir::toNativeSeparators(existing).toStdWString(),
                         QDir::toNativeSeparators(link).toStdWString());
#else
    // The encoded names are temporaries that live until the end of this full expression, so both
    // pointers stay valid during the call.
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
#endif
}

bool HasInstallRights()
{
#ifdef _WIN32
    return win::HasInstallRights();
#else
    const QString folder = InstallFolder();
    if (!QFileInfo(folder).isDir())
        return false;
    // A real file, not access(W_OK): root passes every mode check, and ACLs or a read-only
    // mount are only known to the file system.
    QTemporaryFile probe(folder + u"/.w58_jogosultsag_XXXXXX"_s);
    if (!probe.open())
        return false;
    // write() may only fill Qt's buffer; flush() hands the bytes to the file system, so a full
    // disk can show up here.
    const bool written = probe.write("w58", 3) == 3 && probe.flush();
    probe.close();
    return written; // the probe removes itself
#endif
}

QString MailToUrl(const QString& address)
{
    QString mail = address.trimmed();
    if (mail.startsWith(u"mailto:"_s, Qt::CaseInsensitive))
        mail = mail.mid(7);
    if (mail.isEmpty() || mail.startsWith(u'-') || HasBlankOrControl(mail) || mail.count(u'@') != 1 ||
        mail.contains(u',') || mail.contains(u';'))
        return QString();
    // Exactly one '@' is left at this point, so this only has to refuse an empty side: in "info@"
    // it sits at 4, the last index of 5 characters.
    const qsizetype at = mail.indexOf(u'@');
    if (at == 0 || at == mail.size() - 1)
        return QString();
    // Everything but '@' and '+' encoded, so '?', '&' or '#' cannot add headers or a body.
    const QByteArray encoded = QUrl::toPercentEncoding(mail, QByteArrayLiteral("@+"));
    const QUrl url = QUrl::fromEncoded("mailto:" + encoded, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"mailto")
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString WebUrl(const QString& address)
{
    QString web = address.trimmed();
    if (web.isEmpty() || web.startsWith(u'-') || HasBlankOrControl(web))
        return QString();

    // A scheme is letters, digits, '+', '-', '.' up to ':'; "host:8080/..." is a port, not one.
    qsizetype schemeEnd = -1;
    for (qsizetype i = 0; i < web.size(); ++i) {
        const QChar c = web.at(i);
        if (c == u':') {
            schemeEnd = i;
            break;
        }
        const bool schemeChar = c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
        if (!schemeChar || c.unicode() > 0x7f)
            break;
    }
    bool hasScheme = schemeEnd > 0 && web.at(0).isLetter();
    if (hasScheme) {
        const QString rest = web.mid(schemeEnd + 1);
        const bool portFollows = !rest.isEmpty() && rest.at(0).isDigit();
        if (portFollows && !rest.startsWith(u"//"))
            hasScheme = false;
    }
    if (!hasScheme)
        web.prepend(u"http://"_s);

    const QUrl url(web, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

bool OpenMailAddress(const QString& address)
{
    return LaunchUrl(MailToUrl(address));
}

bool OpenWebAddress(const QString& url)
{
    return LaunchUrl(WebUrl(url));
}

bool StartProgram(const QString& fileName, const QStringList& arguments, const QString& workingFolder)
{
    if (fileName.isEmpty())
        return false;
#ifdef _WIN32
    std::vector<std::wstring> wideArguments;
    wideArguments.reserve(std::size_t(arguments.size()));
    for (const QString& argument : arguments)
        wideArguments.push_back(argument.toStdWString());
    // An empty workingFolder stays empty through both conversions, and ShellStart then passes a
    // null directory.
    return win::ShellStart(QDir::toNativeSeparators(fileName).toStdWString(), wideArguments,
                           QDir::toNativeSeparators(workingFolder).toStdWString());
#else
    // True only says that the program was started; its exit code is not seen here.
    return QProcess::startDetached(fileName, arguments, workingFolder);
#endif
}

} // namespace w58::platform
