#pragma once

#include "W58Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QFile;

namespace w58::online {

// A failed FTP operation. message() is a Hungarian sentence for the user followed by the technical
// reason; neither ever holds the FTP password.
class W58FtpError : public w58::platform::W58Error
{
public:
    enum class Kind {
        Setting,      // the host, port, user or password can't be used; nothing was sent
        Name,         // a remote name that is not a single plain name; nothing was sent
        Local,        // a local file can't be opened, written or put in place
        NotConnected, // an operation before Connect or after Disconnect
        Connect,      // the server can't be reached, doesn't answer in time or doesn't speak FTP
        Login,        // the server refused the user name or the password
        Folder,       // the remote folder can't be entered
        NotFound,     // the remote file is not there
        Transfer,     // the listing or the data connection failed, stalled or was refused
        Incomplete,   // a transfer ended cleanly but its size is not the one expected
        Cancelled,    // Cancel() was called
    };

    W58FtpError(Kind kind, const QString& text, const QString& reason);
    Kind kind() const { return m_kind; }
    // The Hungarian sentence, then the technical reason in brackets.
    QString message() const override;
    QString text() const { return m_text; }
    QString reason() const { return m_reason; }

private:
    Kind m_kind;
    QString m_text;
    QString m_reason;
};

// The FTP client of the transfers: one server, one login, one libcurl handle. All remote names are
// single plain names inside the current remote folder. Data connections are always active (the
// server connects back) and binary.
//
// An object is used by one thread at a time (the thread that owns it); only Cancel() may be called
// from another thread. Every operation blocks until it ends and throws W58FtpError on failure.
// A dead or stalled server ends an operation through the failure path after the connect time-out
// or the stall time, never hangs it.
class W58FtpClient
{
public:
    static constexpr int DefaultPort = 21;
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{30000};
    static constexpr std::chrono::seconds DefaultStallTime{60};

    struct Address
    {
        QString host; // a host name in ASCII form, an IPv4 address, or an IPv6 address without brackets
        int port = DefaultPort;
        bool operator==(const Address&) const = default;
    };
    // "host", "host:port", "[v6]" or "[v6]:port"; nullopt for anything else. International host
    // names come back in their ASCII form.
    static std::optional<Address> ParseHost(const QString& text);
    // A single plain name: not empty, not ".", no "/", "\", "..", CR, LF or other control character.
    static bool IsPlainName(const QString& name);

    // Called with the running total of bytes moved by the current Retrieve or Store, on the
    // thread running it, whenever the total grows; each transfer starts again from 0. It may block
    // (a Qt::BlockingQueuedConnection to the main thread); the transfer waits meanwhile. The client
    // holds no lock while calling it. It must not throw; it may call Cancel().
    using ProgressHandler = std::function<void(qint64 total)>;

    W58FtpClient();
    ~W58FtpClient();
    W58FtpClient(const W58FtpClient&) = delete;
    W58FtpClient& operator=(const W58FtpClient&) = delete;

    // Settings, taken at the next Connect; the host text may carry ":port".
    void SetHost(const QString& hostAndPort);
    void SetUser(const QString& user);
    void SetPassword(const QString& password);
    // A wish for passive data connections is accepted and remembered, but this client opens
    // active ones in every case.
    void SetPassive(bool wanted) { m_passiveWanted = wanted; }
    bool PassiveWanted() const { return m_passiveWanted; }
    // How long to wait for a connection and login (and for the server's active data connection),
    // and how long an operation may move no byte, or the server take to answer, before it fails:
    // a transfer that moves nothing ends within a second after the stall time.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall);
    void SetProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }

    // Connects and logs in at once, so a wrong address or login fails here. Starts in the login
    // folder.
    void Connect();
    // True from a successful Connect until Disconnect. Should the server close the connection
    // meanwhile, the next operation logs in again by itself.
    bool IsConnected() const { return m_curl != nullptr; }
    // Enters a folder inside the current one; later operations are relative to it.
    void ChangeFolder(const QString& name);
    QStringList CurrentFolder() const { return m_folder; }
    // The names of the current folder (NLST), in server order.
    QStringList NameList();
    // The whole remote file from its start, held in memory: for small files. With an expected
    // size, any other size is a failure.
    QByteArray Retrieve(const QString& name, std::optional<qint64> expectedSize = std::nullopt);
    // The whole remote file from its start, written piece by piece as it arrives into
    // "<targetPath>.part" in the target's folder (which must exist), then renamed over targetPath
    // once complete and, with an expected size, of that size. On any failure, a cancel included,
    // the .part is gone and a file already at targetPath is left as it was. A piece that can't be
    // written ends the transfer with Kind::Local. The file is not synced to disk. Returns the size.
    qint64 RetrieveToFile(const QString& name, const QString& targetPath,
                          std::optional<qint64> expectedSize = std::nullopt);
    // The name a download is written under until it is complete.
    static QString PartPath(const QString& targetPath);
    // Uploads the local file under the remote name, replacing a file of that name, streaming from
    // the file. Fails unless the whole file was sent and, where the server can tell, the server's
    // copy has the file's size.
    void Store(const QString& localPath, const QString& remoteName);
    // The server's size of a remote file (SIZE); nullopt when the server can't tell.
    std::optional<qint64> RemoteSize(const QString& name);
    // Logs out and closes the connection. Harmless when not connected. After an operation failed
    // other than by the server's refusal (a time-out, a cut or failed transfer, a cancel), the
    // connection has been dropped already without any farewell, and nothing more is sent.
    void Disconnect();

    // Makes the running operation and every later one fail with Kind::Cancelled. Any thread.
    void Cancel() { m_cancelled = true; }

private:
    enum class Operation { Connect, Folder, List, Retrieve, Store, Size };

    void Prepare(const QByteArray& url);
    void Perform(Operation operation, const QString& name, QByteArray* sink = nullptr,
                 QFile* source = nullptr, QFile* target = nullptr);
    void CheckSize(const QString& name, qint64 size, std::optional<qint64> expectedSize) const;
    void CheckRunnable() const;
    void CheckName(const QString& name) const;
    QByteArray Url(const QStringList& folder, const QString& name) const;
    [[noreturn]] void Fail(W58FtpError::Kind kind, const QString& text,
                           const QString& reason = QString()) const;
    QString Scrubbed(QString text) const;
    // Ends the control connection without a word to the server; the handle stays.
    void DropConnection();
    void Report(qint64 total);

    friend struct W58FtpCallbacks; // the libcurl callbacks, with libcurl's own types

    void* m_curl = nullptr; // the one libcurl easy handle while connected
    QString m_hostText;
    QString m_user;
    QString m_password;
    bool m_passiveWanted = false;
    Address m_address;
    QStringList m_folder;
    std::chrono::milliseconds m_connectTimeout = DefaultConnectTimeout;
    std::chrono::seconds m_stallTime = DefaultStallTime;
    ProgressHandler m_progress;
    std::atomic<bool> m_cancelled = false;

    // State of the operation running now.
    QByteArray* m_sink = nullptr; // Retrieve, NameList
    QFile* m_source = nullptr;    // Store
    QFile* m_target = nullptr;    // RetrieveToFile: the .part being written
    bool m_writeFailed = false;   // a piece did not reach m_target
    bool m_reporting = false;     // Retrieve and Store report progress
    qint64 m_reported = 0;
    // The stall watch: bytes moved so far (both ways), when that last changed, and whether the
    // watch ended the operation.
    qint64 m_moved = 0;
    std::chrono::steady_clock::time_point m_lastMove;
    bool m_stalled = false;
    QByteArray m_lastReply;              // the server's last reply line, for failure reasons
    std::array<char, 256> m_errorText{}; // libcurl's own description of a failure
};

} // namespace w58::online
