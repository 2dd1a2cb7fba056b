#pragma once

#include "W58FtpClient.h"
#include "W58VersionCheck.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace w58::online {

// The base of the download threads: each owns its FTP client and hands everything meant for a
// window to the thread that created it (the main thread), synchronously. Its signals are
// emitted on that thread, so the window's slots run there and the worker waits meanwhile:
//
//   auto thread = std::make_unique<TKatalogusLetoltes>(index, settings, size);
//   connect(thread.get(), &TTransferThread::StatusText, letoltes_label, &QLabel::setText);
//   connect(thread.get(), &TTransferThread::Done, this, &Twindow::LetoltesDone);
//   thread->start();
//
// Before the window goes, it calls CancelAndWait(): from then on nothing more is emitted, so the
// thread never touches a window that has been closed.
class TTransferThread : public QThread
{
    Q_OBJECT
public:
    ~TTransferThread() override;

    // The thread's FTP client, e.g. for shorter time-outs; only before start().
    W58FtpClient& Ftp() { return m_ftp; }

    // Ends the running transfer through its failure path. Any thread.
    void Cancel();
    // Cancels and waits until the thread has ended; nothing is emitted any more, not even a
    // hand-over the worker is waiting in right now. On the thread that created this object, and
    // not from a slot of the thread's own signals (the worker waits for that slot to return).
    void CancelAndWait();

    // The outcome, once Done was emitted or the thread has ended.
    bool Succeeded() const;
    QString ErrorText() const;

signals:
    // The text of the owner's status label (letoltes_label).
    void StatusText(const QString& text);
    // The running byte total of the download, for the owner's Frissites_Foallapot.
    void Progress(qint64 total);
    // The whole file has arrived: the owner's bar goes to its maximum.
    void Downloaded();
    // The last word of the thread: ok, or a Hungarian sentence telling what failed.
    void Done(bool ok, const QString& message);

protected:
    TTransferThread(TransferSettings settings, QObject* parent);

    // Runs the emission on the creating thread and waits for it; dropped once CancelAndWait
    // has begun. Worker thread only.
    void HandOver(const std::function<void()>& emission);
    void SetStatus(const QString& text);
    // Connects as every transfer does; progress reaches the owner while reportProgress() is true.
    void ConnectWithProgress();
    bool ReportProgress() const { return m_reportProgress; }
    // Switching off hands over the last total that was not shown yet.
    void SetReportProgress(bool on);
    bool IsCancelled() const { return m_cancelled; }
    // Records the outcome and emits Done; the last step of run().
    void Finish(bool ok, const QString& message);

    TransferSettings m_settings;
    W58FtpClient m_ftp;

private:
    std::atomic<bool> m_cancelled = false;
    bool m_abandoned = false;      // creating thread only
    bool m_reportProgress = false; // worker only
    qint64 m_pendingTotal = -1;    // worker only: a total not handed over yet
    mutable QMutex m_resultLock;
    bool m_ok = false;
    QString m_error;
};

// The catalogue download of the catalogue update window: fetches the catalogue of that index
// into tmp and installs it (indices 0 and 4). Not the program download below, which the main
// window runs. The file is written as it arrives and takes its name in tmp only complete; a
// failed or cancelled download leaves a file of that name from before as it was.
class TKatalogusLetoltes : public TTransferThread
{
    Q_OBJECT
public:
    // expectedSize: what the size markers announce; a download of any other size fails.
    TKatalogusLetoltes(quint8 index, TransferSettings settings, std::optional<qint64> expectedSize,
                       QObject* parent = nullptr);
    ~TKatalogusLetoltes() override;

    quint8 Index() const { return m_index; }
    // Where the download is saved: <install>/tmp/<remote name>.
    QString DownloadPath() const;

protected:
    void run() override;

private:
    const quint8 m_index;
    const std::optional<qint64> m_expectedSize;
};

// The update-archive download of the main window: update.zip and its signature update.zip.sig
// into <install>/tmp. Starts nothing itself; the main window starts the updater on success.
// A failed or short download leaves neither file in tmp, and the archive appears there only
// complete.
class TProgramLetoltes : public TTransferThread
{
    Q_OBJECT
public:
    static constexpr qint64 SignatureSize = 64; // a raw Ed25519 signature

    // updateSize: the ".sprg" marker's size, 0 when none was seen.
    TProgramLetoltes(TransferSettings settings, qint64 updateSize, QObject* parent = nullptr);
    ~TProgramLetoltes() override;

    static QString ArchivePath();   // <install>/tmp/update.zip
    static QString SignaturePath(); // <install>/tmp/update.zip.sig

protected:
    void run() override;

private:
    const qint64 m_updateSize;
};

// One listing of the server folder for the main window's start-up check, off the window's thread so
// the window keeps answering while the server takes its time: the program markers, or the
// catalogue markers against the installed versions. Done's ok is false when the listing failed;
// its message is empty, since the window words that failure itself (or says nothing).
class TVersionListingThread : public TTransferThread
{
    Q_OBJECT
public:
    static std::unique_ptr<TVersionListingThread> Program(TransferSettings settings);
    static std::unique_ptr<TVersionListingThread>
    Catalogues(TransferSettings settings, QString installedMaterials, QString installedForest);
    ~TVersionListingThread() override;

    // What the listing found, once Done was emitted or the thread has ended.
    VersionListing Listing() const;

protected:
    void run() override;

private:
    TVersionListingThread(bool catalogues, TransferSettings settings, QString installedMaterials,
                          QString installedForest);

    const bool m_catalogues;
    const QString m_installedMaterials;
    const QString m_installedForest;
    mutable QMutex m_listingLock;
    VersionListing m_listing;
};

// The updater program in the install folder: update.exe on Windows, update elsewhere.
QString UpdaterProgram();

} // namespace w58::online
