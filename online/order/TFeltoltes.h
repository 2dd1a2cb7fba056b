#pragma once

#include "W58TransferThreads.h"

#include <QString>

#include <atomic>

namespace w58::online {

// The order upload of the order sending window: one order store, streamed from its file into the
// server folder asztalos under its bare file name, with the upload settings (internet2.s3db).
// Like the download threads it hands everything for the window to the creating thread
// synchronously, and the window calls CancelAndWait() before it goes:
//
//   m_feltoltes = std::make_unique<TFeltoltes>(path, *settings);
//   connect(m_feltoltes.get(), &TTransferThread::StatusText, feltoltes_label, &QLabel::setText);
//   connect(m_feltoltes.get(), &TTransferThread::Progress, this, &Tmegrendeles_kesz::FeltoltesProgress);
//   connect(m_feltoltes.get(), &TTransferThread::Done, this, &Tmegrendeles_kesz::FeltoltesDone);
//   m_feltoltes->start();
//
// Done(true) only when the server holds the whole file: every byte was sent and, where the
// server can tell, its size of the file is the file's length.
class TFeltoltes : public TTransferThread
{
    Q_OBJECT
public:
    static inline const QString SendingText = QStringLiteral("A küldés folyamatban van...");
    static inline const QString FailureText = QStringLiteral("Nem sikerült a küldés, kérem próbálja újra!");
    static inline const QString IncompleteText =
        QStringLiteral("Hiba történt a rendelés feltöltésekor. Próbálja meg újraküldeni!");

    TFeltoltes(QString localPath, TransferSettings settings, QObject* parent = nullptr);
    ~TFeltoltes() override;

    QString LocalPath() const { return m_localPath; }
    // The name on the server: the order store's bare file name.
    static QString RemoteName(const QString& localPath);

    // The last byte total the FTP client reported. Any thread.
    qint64 BytesSent() const { return m_sent; }
    // Set before Done: the server is not known to hold the whole file (too few bytes sent, the
    // transfer failed, or the server's copy is shorter).
    bool Incomplete() const { return m_incomplete; }

protected:
    void run() override;

private:
    const QString m_localPath;
    std::atomic<qint64> m_sent = 0;
    std::atomic<bool> m_incomplete = false;
};

} // namespace w58::online
