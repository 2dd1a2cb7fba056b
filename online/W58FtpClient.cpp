#include "W58FtpClient.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#ifndef _WIN32
#include <sys/socket.h>
#endif

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

using namespace Qt::StringLiterals;

namespace w58::online {

static_assert(CURL_ERROR_SIZE <= 256, "the error text buffer must hold libcurl's error text");

namespace {

// libcurl's default of 16 KiB makes a large download thousands of small reads and writes.
constexpr long ReceiveBufferSize = 512 * 1024;

CURL* Handle(void* curl)
{
    return static_cast<CURL*>(curl);
}

void EnsureLibcurl()
{
    // Once per process and before any handle exists, whichever thread gets here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// A name as it may be shown: control characters would break the message line.
QString Shown(QString name)
{
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    }
    return name;
}

bool IsPort(const QString& text, int& port)
{
    static const QRegularExpression digits(u"^[0-9]{1,5}$"_s);
    if (!digits.match(text).hasMatch())
        return false;
    port = text.toInt();
    return port >= 1 && port <= 65535;
}

} // namespace

// ---------------------------------------------------------------------------------------------

W58FtpError::W58FtpError(Kind kind, const QString& text, const QString& reason)
    : W58Error(reason.isEmpty() ? text : text + u" ("_s + reason + u')'), m_kind(kind), m_text(text),
      m_reason(reason)
{
}

QString W58FtpError::message() const
{
    return m_reason.isEmpty() ? m_text : m_text + u" (Részletek: "_s + m_reason + u')';
}

// ---------------------------------------------------------------------------------------------

struct W58FtpCallbacks
{
    static size_t Receive(char* data, size_t size, size_t count, void* self)
    {
        auto* client = static_cast<W58FtpClient*>(self);
        const size_t bytes = size * count;
        if (client->m_target) {
            // A short write is no failure by itself; the next one either goes on or tells why
            // (a full disk, say). Anything but the whole piece ends the transfer with a write error.
            for (qint64 written = 0; written < qint64(bytes);) {
                const qint64 count = client->m_target->write(data + written, qint64(bytes) - written);
                if (count <= 0) {
                    client->m_writeFailed = true;
                    return 0;
                }
                written += count;
            }
            return bytes;
        }
        if (client->m_sink)
            client->m_sink->append(data, qsizetype(bytes));
        return bytes;
    }

    static size_t Send(char* buffer, size_t size, size_t count, void* self)
    {
        auto* client = static_cast<W58FtpClient*>(self);
        if (!client->m_source || client->m_cancelled)
            return CURL_READFUNC_ABORT;
        const qint64 read = client->m_source->read(buffer, qint64(size * count));
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    // libcurl calls this at least about once a second, also while nothing moves.
    static int Progress(void* self, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow)
    {
        auto* client = static_cast<W58FtpClient*>(self);
        if (client->m_cancelled)
            return 1;
        const qint64 moved = qint64(downNow) + qint64(upNow);
        if (moved != client->m_moved) {
            client->m_moved = moved;
            if (client->m_reporting)
                client->Report(std::max<qint64>(downNow, upNow));
            // From the handler's return: a blocking hand-over to the main thread is no stall.
            client->m_lastMove = std::chrono::steady_clock::now();
            return 0;
        }
        // libcurl's own low-speed check averages the speed over several seconds before it starts
        // counting, so a stall would end seconds after the limit.
        if (std::chrono::steady_clock::now() - client->m_lastMove >= client->m_stallTime) {
            client->m_stalled = true;
            return 1;
        }
        return 0;
    }

    // Only the server's replies are kept, for the failure reason; what the client sends (the
    // password among it) is never looked at.
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type == CURLINFO_HEADER_IN) {
            const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
            if (!line.isEmpty())
                static_cast<W58FtpClient*>(self)->m_lastReply = line;
        }
        return 0;
    }
};

// ---------------------------------------------------------------------------------------------

std::optional<W58FtpClient::Address> W58FtpClient::ParseHost(const QString& text)
{
    static const QRegularExpression hostName(u"^[A-Za-z0-9_]([A-Za-z0-9_.-]*[A-Za-z0-9_])?$"_s);
    static const QRegularExpression ipv6(u"^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"_s);

    const QString trimmed = text.trimmed();
    Address address;
    QString host;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(u':') && IsPort(rest.mid(1), address.port)))
            return std::nullopt;
        if (!ipv6.match(host).hasMatch())
            return std::nullopt;
        address.host = host;
        return address;
    }
    const qsizetype colons = trimmed.count(u':');
    if (colons > 1) {
        // A bare IPv6 address: it can't carry a port without brackets.
        if (!ipv6.match(trimmed).hasMatch())
            return std::nullopt;
        address.host = trimmed;
        return address;
    }
    host = trimmed;
    if (colons == 1) {
        host = trimmed.section(u':', 0, 0);
        if (!IsPort(trimmed.section(u':', 1), address.port))
            return std::nullopt;
    }
    // International names travel in their ASCII form; anything that is not a host name (a "@",
    // "/" or "?" that would change the address) fails here.
    const QString ascii = QString::fromLatin1(QUrl::toAce(host));
    if (!hostName.match(ascii).hasMatch())
        return std::nullopt;
    address.host = ascii;
    return address;
}

bool W58FtpClient::IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"."_s && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u".."_s) && !HasControlCharacter(name);
}

W58FtpClient::W58FtpClient()
{
    EnsureLibcurl();
}

W58FtpClient::~W58FtpClient()
{
    Disconnect();
}

void W58FtpClient::SetHost(const QString& hostAndPort)
{
    m_hostText = hostAndPort;
}

void W58FtpClient::SetUser(const QString& user)
{
    m_user = user;
}

void W58FtpClient::SetPassword(const QString& password)
{
    m_password = password;
}

void W58FtpClient::SetTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall)
{
    m_connectTimeout = std::max(connect, std::chrono::milliseconds(1));
    m_stallTime = std::max(stall, std::chrono::seconds(1));
}

void W58FtpClient::Connect()
{
    if (m_cancelled)
        Fail(W58FtpError::Kind::Cancelled, u"Az FTP-átvitel megszakítva."_s);
    Disconnect();

    const std::optional<Address> address = ParseHost(m_hostText);
    if (!address)
        Fail(W58FtpError::Kind::Setting, u"Hibás FTP-kiszolgáló cím: „%1”."_s.arg(Shown(m_hostText)));
    // A line break in either would end the USER or PASS command early and start another.
    if (HasControlCharacter(m_user) || HasControlCharacter(m_password))
        Fail(W58FtpError::Kind::Setting,
             u"Az FTP-felhasználónév vagy -jelszó nem megengedett karaktert tartalmaz."_s);
    m_address = *address;

    m_curl = curl_easy_init();
    if (!m_curl)
        Fail(W58FtpError::Kind::Connect, u"Az FTP-kapcsolat nem hozható létre."_s, u"curl_easy_init"_s);
    try {
        // Logging in now, in a request that moves no data, so a bad address or login fails here
        // and not in the middle of the first transfer.
        Prepare(Url({}, QString()));
        curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
        Perform(Operation::Connect, QString());
    } catch (const W58FtpError&) {
        Disconnect();
        throw;
    }
}

void W58FtpClient::ChangeFolder(const QString& name)
{
    CheckRunnable();
    CheckName(name);
    const QStringList folder = m_folder + QStringList{name};
    Prepare(Url(folder, QString()));
    curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
    Perform(Operation::Folder, name);
    m_folder = folder;
}

QStringList W58FtpClient::NameList()
{
    CheckRunnable();
    QByteArray listing;
    Prepare(Url(m_folder, QString()));
    curl_easy_setopt(Handle(m_curl), CURLOPT_DIRLISTONLY, 1L);
    Perform(Operation::List, QString(), &listing);

    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        const QByteArray name = line.endsWith('\r') ? line.chopped(1) : line;
        if (!name.isEmpty())
            names << QString::fromUtf8(name);
    }
    return names;
}

QByteArray W58FtpClient::Retrieve(const QString& name, std::optional<qint64> expectedSize)
{
    CheckRunnable();
    CheckName(name);
    QByteArray data;
    // Room for the announced size at once: growing by doubling would copy the file several times
    // and briefly hold it twice.
    if (expectedSize && *expectedSize > 0 && *expectedSize < (qint64(1) << 31))
        data.reserve(qsizetype(*expectedSize));
    Prepare(Url(m_folder, name));
    Perform(Operation::Retrieve, name, &data);
    Report(data.size());
    CheckSize(name, data.size(), expectedSize);
    return data;
}

QString W58FtpClient::PartPath(const QString& targetPath)
{
    return targetPath + u".part"_s;
}

qint64 W58FtpClient::RetrieveToFile(const QString& name, const QString& targetPath,
                                    std::optional<qint64> expectedSize)
{
    CheckRunnable();
    CheckName(name);
    const QString part = PartPath(targetPath);
    // Unbuffered: each piece goes to the file as it comes, with no copy in between.
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        Fail(W58FtpError::Kind::Local,
             u"A(z) %1 fájl nem hozható létre."_s.arg(QDir::toNativeSeparators(part)), file.errorString());
    try {
        Prepare(Url(m_folder, name));
        Perform(Operation::Retrieve, name, nullptr, nullptr, &file);
        const qint64 size = file.pos();
        Report(size);
        CheckSize(name, size, expectedSize);
        file.close();
        if (file.error() != QFileDevice::NoError)
            Fail(W58FtpError::Kind::Local, u"A(z) %1 fájl nem írható."_s.arg(QDir::toNativeSeparators(part)),
                 file.errorString());
        // Not synced, which would cost more than the transfer: a download is checked whole by
        // whatever takes it further, and that syncs what it keeps.
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                                std::filesystem::path(targetPath.toStdU16String()), error);
        if (error)
            Fail(W58FtpError::Kind::Local,
                 u"A letöltött fájl nem tehető a(z) %1 helyére."_s.arg(QDir::toNativeSeparators(targetPath)),
                 QString::fromLocal8Bit(error.message()));
        return size;
    } catch (...) {
        file.close();
        QFile::remove(part);
        throw;
    }
}

void W58FtpClient::CheckSize(const QString& name, qint64 size, std::optional<qint64> expectedSize) const
{
    if (expectedSize && size != *expectedSize) {
        Fail(W58FtpError::Kind::Incomplete,
             u"A(z) „%1” fájl letöltése hiányos: %2 bájt érkezett a várt %3 helyett."_s.arg(name)
                 .arg(size)
                 .arg(*expectedSize));
    }
}

void W58FtpClient::Store(const QString& localPath, const QString& remoteName)
{
    CheckRunnable();
    CheckName(remoteName);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(W58FtpError::Kind::Local, u"A(z) „%1” fájl nem olvasható."_s.arg(Shown(localPath)),
             file.errorString());
    }
    const qint64 size = file.size();

    Prepare(Url(m_folder, remoteName));
    CURL* curl = Handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // With the length announced, a file that gives fewer bytes than that fails the upload.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    Perform(Operation::Store, remoteName, nullptr, &file);
    curl_off_t sent = 0;
    if (curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK)
        Report(sent);

    // The server's word that the whole file arrived, where it can give it.
    const std::optional<qint64> stored = RemoteSize(remoteName);
    if (stored && *stored != size) {
        Fail(W58FtpError::Kind::Incomplete,
             u"A(z) „%1” fájl feltöltése hiányos: a kiszolgálón %2 bájt van a várt %3 helyett."_s
                 .arg(remoteName)
                 .arg(*stored)
                 .arg(size));
    }
}

std::optional<qint64> W58FtpClient::RemoteSize(const QString& name)
{
    CheckRunnable();
    CheckName(name);
    Prepare(Url(m_folder, name));
    CURL* curl = Handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    Perform(Operation::Size, name);
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return std::nullopt;
    return qint64(length);
}

void W58FtpClient::DropConnection()
{
    // Shut, not closed: the socket stays libcurl's to close. Its QUIT then fails at once, and the
    // next operation finds the connection dead and opens a new one.
    curl_socket_t control = CURL_SOCKET_BAD;
    if (!m_curl || curl_easy_getinfo(Handle(m_curl), CURLINFO_ACTIVESOCKET, &control) != CURLE_OK ||
        control == CURL_SOCKET_BAD)
        return; // libcurl has closed it already
#ifdef _WIN32
    shutdown(control, SD_BOTH);
#else
    shutdown(control, SHUT_RDWR);
#endif
}

void W58FtpClient::Disconnect()
{
    if (m_curl) {
        // Sends QUIT on a live connection (not on one dropped after a failure); the last
        // request's time-outs bound the wait.
        curl_easy_cleanup(Handle(m_curl));
        m_curl = nullptr;
    }
    m_folder.clear();
}

// ---------------------------------------------------------------------------------------------

void W58FtpClient::CheckRunnable() const
{
    if (m_cancelled)
        Fail(W58FtpError::Kind::Cancelled, u"Az FTP-átvitel megszakítva."_s);
    if (!m_curl)
        Fail(W58FtpError::Kind::NotConnected, u"Nincs kapcsolat az FTP-kiszolgálóval."_s);
}

void W58FtpClient::CheckName(const QString& name) const
{
    // A name from a setting, a listing or a label must not reach another folder or end the
    // command line early.
    if (!IsPlainName(name))
        Fail(W58FtpError::Kind::Name, u"Hibás távoli fájlnév: „%1”."_s.arg(Shown(name)));
}

QByteArray W58FtpClient::Url(const QStringList& folder, const QString& name) const
{
    // Never any user or password in the URL: libcurl may quote the URL in its texts.
    QByteArray url = "ftp://";
    url += m_address.host.contains(u':') ? '[' + m_address.host.toLatin1() + ']' : m_address.host.toLatin1();
    url += ':' + QByteArray::number(m_address.port) + '/';
    for (const QString& part : folder)
        url += QUrl::toPercentEncoding(part) + '/';
    url += QUrl::toPercentEncoding(name);
    return url;
}

void W58FtpClient::Prepare(const QByteArray& url)
{
    CURL* curl = Handle(m_curl);
    // Clears the options of the previous request; the logged-in connection stays.
    curl_easy_reset(curl);
    m_errorText.fill(0);

    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    const long connectMs = long(m_connectTimeout.count());
    const long stallSeconds = long(m_stallTime.count());
    CURLcode result = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK)
            result = curl_easy_setopt(curl, option, value);
    };
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_PROTOCOLS_STR, "ftp");
    set(CURLOPT_USERNAME, user.constData());
    set(CURLOPT_PASSWORD, password.constData());
    set(CURLOPT_NOSIGNAL, 1L);
    // Active data connections whatever the caller wished, on the address of the control connection.
    set(CURLOPT_FTPPORT, "-");
    set(CURLOPT_TRANSFERTEXT, 0L);
    set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
    set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    set(CURLOPT_ACCEPTTIMEOUT_MS, connectMs);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    // A trickle below a byte a second is a stall too; a full stop is caught sooner in Progress.
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, stallSeconds);
    set(CURLOPT_ERRORBUFFER, m_errorText.data());
    set(CURLOPT_WRITEFUNCTION, &W58FtpCallbacks::Receive);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_READFUNCTION, &W58FtpCallbacks::Send);
    set(CURLOPT_READDATA, static_cast<void*>(this));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &W58FtpCallbacks::Progress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_DEBUGFUNCTION, &W58FtpCallbacks::Debug);
    set(CURLOPT_DEBUGDATA, static_cast<void*>(this));
    set(CURLOPT_VERBOSE, 1L);
    if (result != CURLE_OK) {
        Fail(W58FtpError::Kind::Setting, u"Az FTP-kliens beállítása nem sikerült."_s,
             QString::fromUtf8(curl_easy_strerror(result)));
    }
}

void W58FtpClient::Perform(Operation operation, const QString& name, QByteArray* sink, QFile* source,
                           QFile* target)
{
    m_sink = sink;
    m_source = source;
    m_target = target;
    m_writeFailed = false;
    m_reporting = operation == Operation::Retrieve || operation == Operation::Store;
    m_reported = 0;
    m_lastReply.clear();
    m_moved = 0;
    m_lastMove = std::chrono::steady_clock::now();
    m_stalled = false;
    CURLcode code = curl_easy_perform(Handle(m_curl));
    m_sink = nullptr;
    m_source = nullptr;
    m_target = nullptr;
    m_reporting = false;
    if (code == CURLE_OK)
        return;
    // A server that refused something has answered and goes on answering; after anything else
    // it may have fallen silent, and a farewell would wait for its answer as long again.
    if (code != CURLE_LOGIN_DENIED && code != CURLE_REMOTE_ACCESS_DENIED &&
        code != CURLE_REMOTE_FILE_NOT_FOUND)
        DropConnection();
    // The local side failed, not the server: told as such, with the file system's reason.
    if (code == CURLE_WRITE_ERROR && m_writeFailed && target)
        Fail(W58FtpError::Kind::Local,
             u"A(z) %1 fájl nem írható."_s.arg(QDir::toNativeSeparators(target->fileName())),
             target->errorString());

    // A stall ended by the watch above is the time-out it stands for; a cancel wins over it.
    QString detail = QString::fromUtf8(m_errorText.data()).trimmed();
    if (code == CURLE_ABORTED_BY_CALLBACK && m_stalled && !m_cancelled) {
        code = CURLE_OPERATION_TIMEDOUT;
        detail = u"%1 s alatt egy bájt sem érkezett"_s.arg(m_stallTime.count());
    }

    // The technical reason: libcurl's code and text, and what the server said last.
    QString reason = QString::fromUtf8(curl_easy_strerror(code));
    // libcurl 7.88 records a harmless complaint about the listening socket of every active-mode
    // transfer as the transfer's first error text; it says nothing about the real failure.
    if (!detail.isEmpty() && detail != reason && !detail.startsWith(u"sa_addr inet_ntop"_s))
        reason += u": "_s + detail;
    reason += u" [libcurl %1]"_s.arg(int(code));
    if (!m_lastReply.isEmpty())
        reason += u"; a kiszolgáló utolsó válasza: "_s + QString::fromUtf8(m_lastReply);

    using Kind = W58FtpError::Kind;
    const QString server = u"%1:%2"_s.arg(m_address.host).arg(m_address.port);
    const QString timedOut =
        code == CURLE_OPERATION_TIMEDOUT ? u" A kiszolgáló nem válaszolt időben."_s : QString();
    if (code == CURLE_ABORTED_BY_CALLBACK && m_cancelled)
        Fail(Kind::Cancelled, u"Az FTP-átvitel megszakítva."_s, reason);
    if (code == CURLE_LOGIN_DENIED)
        Fail(Kind::Login, u"Az FTP-kiszolgáló nem fogadta el a felhasználónevet vagy a jelszót."_s, reason);
    if (code == CURLE_REMOTE_ACCESS_DENIED) {
        const QString folder = operation == Operation::Folder ? name : m_folder.join(u'/');
        Fail(Kind::Folder, u"Az FTP-kiszolgálón nem érhető el a(z) „%1” mappa."_s.arg(folder), reason);
    }
    if (code == CURLE_REMOTE_FILE_NOT_FOUND)
        Fail(Kind::NotFound, u"A(z) „%1” fájl nem található az FTP-kiszolgálón."_s.arg(name), reason);
    const bool unreachable = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT ||
                             code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_GOT_NOTHING;
    if (operation == Operation::Connect || unreachable)
        Fail(Kind::Connect, u"Nem sikerült kapcsolódni a(z) %1 FTP-kiszolgálóhoz."_s.arg(server) + timedOut,
             reason);

    // Anything else failed the operation itself.
    QString text;
    switch (operation) {
    case Operation::Connect: // handled above
    case Operation::Folder:
        Fail(Kind::Folder, u"Az FTP-kiszolgálón nem érhető el a(z) „%1” mappa."_s.arg(name) + timedOut,
             reason);
    case Operation::List:
        text = u"Nem sikerült lekérni a fájlok listáját az FTP-kiszolgálóról."_s;
        break;
    case Operation::Retrieve:
        text = u"Nem sikerült letölteni a(z) „%1” fájlt az FTP-kiszolgálóról."_s.arg(name);
        break;
    case Operation::Store:
        text = u"Nem sikerült feltölteni a(z) „%1” fájlt az FTP-kiszolgálóra."_s.arg(name);
        break;
    case Operation::Size:
        text = u"Nem sikerült lekérdezni a(z) „%1” fájl méretét az FTP-kiszolgálón."_s.arg(name);
        break;
    }
    Fail(Kind::Transfer, text + timedOut, reason);
}

void W58FtpClient::Report(qint64 total)
{
    if (total <= m_reported)
        return;
    m_reported = total;
    if (m_progress)
        m_progress(total);
}

QString W58FtpClient::Scrubbed(QString text) const
{
    if (!m_password.isEmpty())
        text.replace(m_password, u"******"_s);
    return text;
}

void W58FtpClient::Fail(W58FtpError::Kind kind, const QString& text, const QString& reason) const
{
    throw W58FtpError(kind, Scrubbed(text), Scrubbed(reason));
}

} // namespace w58::online
