#pragma once

#include "W58TransferWindow.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QProgressBar;
class QTimer;

namespace w58::common {
class TZelkaButton;
} // namespace w58::common

namespace w58::online {

class TFeltoltes;

// The order sending window: shown modally with the path of a written order store, it uploads
// the file with TFeltoltes one second after each activation and closes itself once the server
// holds the whole file. After a failed attempt it asks (RetryQuestion) whether to send again:
// "IGEN" arms another attempt, "NEM" or Esc closes the window with the order not sent.
// "mégsem" and Esc close it at any time: a running upload is cancelled and has ended before the
// window goes.
//   Tmegrendeles_kesz window(this);
//   window.SetOrderFile(result.path);
//   window.exec();
class Tmegrendeles_kesz : public w58::kit::TTransferWindow
{
    Q_OBJECT
public:
    static constexpr int UploadDelayMs = 1000;
    // Asked after a failed attempt: "Hiba történt a rendelés feltöltésekor. Próbálja meg
    // újraküldeni!" and whether to do so now.
    static QString RetryQuestion();

    explicit Tmegrendeles_kesz(QWidget* parent = nullptr);
    ~Tmegrendeles_kesz() override;

    // The order store to send, shown in lab_rendeles_file.
    void SetOrderFile(const QString& path);
    QString OrderFile() const;
    // Time-outs of the upload's FTP client (tests).
    void SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall);

    // From the start of an upload until the window has handled its end.
    bool IsUploading() const { return IsRunning(); }
    // The server confirmed holding the whole file; the window has closed itself then.
    bool Sent() const { return m_sent; }
    qint64 FileLength() const { return m_fileLength; }
    qint64 BytesSent() const { return m_bytesSent; }

public slots:
    void FormActivate();
    void UploadTimerTimer();
    void btn_okClick();

protected:
    bool event(QEvent* event) override;
    // The upload ends (cancelled) before the window goes; the timer never starts another.
    void CancelTransfer() override;

private:
    void BuildWindow();
    void FeltoltesProgress(qint64 total);
    void FeltoltesDone(bool ok, const QString& message);

    qint64 m_fileLength = 0;
    qint64 m_bytesSent = 0;
    bool m_sent = false;
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::seconds>> m_ftpTimeouts;
    std::unique_ptr<w58::online::TFeltoltes> m_feltoltes;

    QLabel* lab_rendeles_file = nullptr;
    QLabel* feltoltes_label = nullptr;
    QProgressBar* Frissites_Foallapot = nullptr;
    common::TZelkaButton* btn_ok = nullptr;
    QTimer* UploadTimer = nullptr;
};

} // namespace w58::online
