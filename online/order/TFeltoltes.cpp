#include "TFeltoltes.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace w58::online {

TFeltoltes::TFeltoltes(QString localPath, TransferSettings settings, QObject* parent)
    : TTransferThread(std::move(settings), parent), m_localPath(std::move(localPath))
{
}

TFeltoltes::~TFeltoltes()
{
    CancelAndWait();
}

QString TFeltoltes::RemoteName(const QString& localPath)
{
    return QFileInfo(QDir::fromNativeSeparators(localPath)).fileName();
}

void TFeltoltes::run()
{
    SetStatus(SendingText);
    const qint64 length = QFileInfo(m_localPath).size();
    m_sent = 0;
    bool stored = false; // the server took the whole file and, where it can tell, has its size
    QString failure;
    try {
        // Every total the FTP client reports is kept and shown on the owner's bar.
        m_ftp.SetProgressHandler([this](qint64 total) {
            m_sent = total;
            HandOver([&] { emit Progress(total); });
        });
        ConnectTransfer(m_ftp, m_settings);
        m_ftp.Store(m_localPath, RemoteName(m_localPath));
        stored = true;
        m_ftp.Disconnect();
    } catch (const W58FtpError& error) {
        m_ftp.Disconnect();
        failure = error.message();
    }
    // Bytes that left this side count only once the server has confirmed the whole file: a
    // connection dropped after the last byte was sent leaves the server's copy short all the same.
    m_incomplete = !stored || m_sent < length;
    Finish(failure.isEmpty() && !m_incomplete, failure);
}

} // namespace w58::online
