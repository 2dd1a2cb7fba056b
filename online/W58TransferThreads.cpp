/*
 * Runs the FTP downloads and server listings on worker threads and reports to the thread that
 * created them. Each run() works through m_ftp and ends in Finish(), which stores the outcome
 * under a lock and then emits Done. Signals go through HandOver(), which holds the worker until
 * the connected slots on the creating thread have returned. Cancelling sets a flag and stops the
 * FTP client; the two download threads look at the flag once more after the transfer.
 */
#include "W58TransferThreads.h"

#include "W58CatalogueInstall.h"
#include "W58Platform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace Qt::StringLiterals;

namespace w58::online {

namespace {

// Both names serve twice: as the remote name asked of the server and as the file name in tmp.
const QString ArchiveName = u"update.zip"_s;
const QString SignatureName = u"update.zip.sig"_s;

QString TmpFolder()
{
    return platform::InstallPath(u"tmp"_s);
}

// The downloads are written straight into tmp, which the windows create but a user may remove.
std::optional<QString> EnsureTmpFolder()
{
    // An empty optional means success here; a text is the reason of the failure, which the callers
    // put behind their own opening words.
    if (platform::EnsureFolder(TmpFolder()))
        return std::nullopt;
    return u"a(z) %1 mappa nem hozható létre."_s.arg(QDir::toNativeSeparators(TmpFolder()));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TTransferThread::TTransferThread(TransferSettings settings, QObject* parent)
    : QThread(parent), m_settings(std::move(settings))
{
}

TTransferThread::~TTransferThread()
{
    // The subclasses have waited already; this is for one that never started.
    CancelAndWait();
}

void TTransferThread::Cancel()
{
    // The flag stays set, so a cancel that comes when no transfer is running any more is still
    // noticed by the IsCancelled() checks in run().
    m_cancelled = true;
    m_ftp.Cancel();
}

void TTransferThread::CancelAndWait()
{
    // Set before any queued hand-over is delivered below. It needs no lock: HandOver's lambda, its
    // only reader, runs on this same thread.
    m_abandoned = true;
    Cancel();
    // The worker may be waiting in a hand-over right now: it is answered (and dropped) here, or
    // the wait would never end.
    while (!wait(QDeadlineTimer(20)))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool TTransferThread::Succeeded() const
{
    const QMutexLocker lock(&m_resultLock);
    return m_ok;
}

QString TTransferThread::ErrorText() const
{
    const QMutexLocker lock(&m_resultLock);
    return m_error;
}

void TTransferThread::HandOver(const std::function<void()>& emission)
{
    // The emission may be captured by reference because the worker stands still until the lambda
    // has run. Called on the creating thread itself, this would block forever. m_abandoned is
    // tested at delivery, not when queued, so a hand-over already waiting when CancelAndWait()
    // begins is dropped too.
    QMetaObject::invokeMethod(
        this,
        [this, &emission] {
            if (!m_abandoned)
                emission();
        },
        Qt::BlockingQueuedConnection);
}

void TTransferThread::SetStatus(const QString& text)
{
    HandOver([&] { emit StatusText(text); });
}

void TTransferThread::ConnectWithProgress()
{
    // Every hand-over waits for the main thread: a bar moves smoothly at a few dozen steps a
    // second, so the totals in between are not handed over (the last one always is, by Finish's
    // Downloaded or the next step).
    m_ftp.SetProgressHandler([this, lastShown = QElapsedTimer()](qint64 total) mutable {
        if (!m_reportProgress)
            return;
        // The timer is not valid before the first total, so that one passes at once. With totals
        // at 0, 15, 30 and 45 ms, those at 0 and 45 are handed over; the one at 30 replaces the
        // one at 15 as pending and is then superseded.
        if (lastShown.isValid() && lastShown.elapsed() < 40) {
            m_pendingTotal = total;
            return;
        }
        // Restarted before the hand-over, so the time the owner's slots take counts towards the 40
        // ms.
        lastShown.start();
        m_pendingTotal = -1;
        HandOver([&] { emit Progress(total); });
    });
    ConnectTransfer(m_ftp, m_settings);
}

void TTransferThread::SetReportProgress(bool on)
{
    // Zero is a real total, so -1 stands for "nothing pending". This must run while reporting is
    // still on, as the condition asks for it.
    if (!on && m_reportProgress && m_pendingTotal >= 0) {
        const qint64 total = m_pendingTotal;
        HandOver([&] { emit Progress(total); });
    }
    m_pendingTotal = -1;
    m_reportProgress = on;
}

void TTransferThread::Finish(bool ok, const QString& message)
{
    {
        // The lock ends before Done is handed over. A slot of Done may call Succeeded() or
        // ErrorText(), which take the same lock; held any longer, the slot would wait for the
        // worker and the worker for the slot.
        const QMutexLocker lock(&m_resultLock);
        m_ok = ok;
        // On success ErrorText() stays empty, though Done still carries the message it was given.
        m_error = ok ? QString() : message;
    }
    HandOver([&] { emit Done(ok, message); });
}

// ---------------------------------------------------------------------------------------------

TKatalogusLetoltes::TKatalogusLetoltes(quint8 index, TransferSettings settings,
                                       std::optional<qint64> expectedSize, QObject* parent)
    : TTransferThread(std::move(settings), parent), m_index(index), m_expectedSize(expectedSize)
{
}

TKatalogusLetoltes::~TKatalogusLetoltes()
{
    // Must happen here and not only in the base: after this body m_index and m_expectedSize are
    // destroyed, while run() might still be reading them.
    CancelAndWait();
}

QString TKatalogusLetoltes::DownloadPath() const
{
    // An unknown index gives an empty path; run() looks the catalogue up itself first and stops
    // before using one.
    const CatalogueFile* catalogue = FindCatalogue(m_index);
    return catalogue ? TmpFolder() + u'/' + catalogue->fileName : QString();
}

void TKatalogusLetoltes::run()
{
    const CatalogueFile* catalogue = FindCatalogue(m_index);
    if (!catalogue) {
        Finish(false, u"Az árlista letöltése nem sikerült: ismeretlen katalógus (%1)."_s.arg(m_index));
        return;
    }
    SetStatus(u"A letöltés folyamatban van..."_s);
    const QString path = DownloadPath();
    if (const std::optional<QString> failure = EnsureTmpFolder()) {
        Finish(false, u"Az árlista mentése nem sikerült: "_s + *failure);
        return;
    }
    try {
        SetReportProgress(true);
        ConnectWithProgress();
        m_ftp.RetrieveToFile(catalogue->fileName, path, m_expectedSize);
        // Reached only when the file has arrived, so the last pending total is shown before
        // Downloaded. A failed transfer skips this and its pending total is never shown.
        SetReportProgress(false);
        m_ftp.Disconnect();
    } catch (const W58FtpError& error) {
        m_ftp.Disconnect();
        // A local failure is worded as a failed save, any other as a failed download.
        const bool local = error.kind() == W58FtpError::Kind::Local;
        Finish(false,
               (local ? u"Az árlista mentése nem sikerült: "_s : u"Az árlista letöltése nem sikerült: "_s) +
                   error.message());
        return;
    }
    HandOver([&] { emit Downloaded(); });

    // A cancel may arrive after the last byte, when no transfer is left to fail; without this
    // check the catalogue would still be installed.
    if (IsCancelled()) {
        Finish(false, u"Az árlista telepítése megszakítva."_s);
        return;
    }

    SetStatus(u"A katalógus telepítése folyamatban van..."_s);
    const CatalogueInstallResult installed = InstallCatalogue(*catalogue, path, m_expectedSize);
    Finish(installed.ok, installed.message);
}

// ---------------------------------------------------------------------------------------------

TProgramLetoltes::TProgramLetoltes(TransferSettings settings, qint64 updateSize, QObject* parent)
    : TTransferThread(std::move(settings), parent), m_updateSize(updateSize)
{
}

TProgramLetoltes::~TProgramLetoltes()
{
    CancelAndWait();
}

QString TProgramLetoltes::ArchivePath()
{
    return TmpFolder() + u'/' + ArchiveName;
}

QString TProgramLetoltes::SignaturePath()
{
    return TmpFolder() + u'/' + SignatureName;
}

void TProgramLetoltes::run()
{
    // An archive of an earlier attempt must not be taken for this one's, whatever happens below.
    QFile::remove(ArchivePath());
    QFile::remove(SignaturePath());
    // Both files go before Finish(), so they are already removed when the slots of Done run.
    auto fail = [this](const QString& reason) {
        QFile::remove(ArchivePath());
        QFile::remove(SignaturePath());
        Finish(false, u"A programfrissítés letöltése nem sikerült: "_s + reason);
    };

    SetStatus(u"A letöltés folyamatban van..."_s);
    if (const std::optional<QString> failure = EnsureTmpFolder()) {
        fail(*failure);
        return;
    }
    try {
        // Reporting is still off at this point, so the totals of the signature are ignored by the
        // progress handler.
        ConnectWithProgress();
        // The signature first: the updater looks for the archive, and takes it only with one.
        // It is too small for the bar, which shows the archive.
        m_ftp.RetrieveToFile(SignatureName, SignaturePath(), SignatureSize);
        SetReportProgress(true);
        // A size of 0 means unknown and is passed as no expectation: 5000 demands 5000 bytes, 0
        // demands nothing.
        m_ftp.RetrieveToFile(ArchiveName, ArchivePath(),
                             m_updateSize > 0 ? std::optional<qint64>(m_updateSize) : std::nullopt);
        SetReportProgress(false);
        m_ftp.Disconnect();
    } catch (const W58FtpError& error) {
        m_ftp.Disconnect();
        fail(error.message());
        return;
    }
    HandOver([&] { emit Downloaded(); });

    // Here the archive may be complete already; fail() deletes it with its signature, so a
    // cancelled run leaves no update behind.
    if (IsCancelled()) {
        fail(u"megszakítva."_s);
        return;
    }
    SetStatus(u"kész."_s);
    Finish(true, QString());
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<TVersionListingThread> TVersionListingThread::Program(TransferSettings settings)
{
    // The constructor is private, so std::make_unique could not reach it. The installed versions
    // stay empty, as run() does not use them for a program listing.
    return std::unique_ptr<TVersionListingThread>(
        new TVersionListingThread(false, std::move(settings), QString(), QString()));
}

std::unique_ptr<TVersionListingThread> TVersionListingThread::Catalogues(TransferSettings settings,
                                                                         QString installedMaterials,
                                                                         QString installedForest)
{
    return std::unique_ptr<TVersionListingThread>(new TVersionListingThread(
        true, std::move(settings), std::move(installedMaterials), std::move(installedForest)));
}

TVersionListingThread::TVersionListingThread(bool catalogues, TransferSettings settings,
                                             QString installedMaterials, QString installedForest)
    : TTransferThread(std::move(settings), nullptr), m_catalogues(catalogues),
      m_installedMaterials(std::move(installedMaterials)), m_installedForest(std::move(installedForest))
{
}

TVersionListingThread::~TVersionListingThread()
{
    CancelAndWait();
}

VersionListing TVersionListingThread::Listing() const
{
    const QMutexLocker lock(&m_listingLock);
    return m_listing;
}

void TVersionListingThread::run()
{
    // Both functions turn an FTP failure into listing.error, so nothing is caught here. They
    // connect without the progress handler, hence no Progress is emitted.
    const VersionListing listing =
        m_catalogues ? ListCatalogueVersions(m_ftp, m_settings, m_installedMaterials, m_installedForest)
                     : ListProgramVersion(m_ftp, m_settings);
    {
        // Stored before Finish(), so a slot of Done already finds the new listing.
        const QMutexLocker lock(&m_listingLock);
        m_listing = listing;
    }
    Finish(!listing.error, QString());
}

QString UpdaterProgram()
{
#ifdef _WIN32
    return platform::InstallPath(u"update.exe"_s);
#else
    return platform::InstallPath(u"update"_s);
#endif
}

} // namespace w58::online
