#pragma once

#include "W58VersionCheck.h"

#include "W58TransferWindow.h"

#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace w58::online {

class TKatalogusLetoltes;
class W58FtpClient;

// The catalogue update window: opened modally with a catalogue index (0 to 4), it learns the
// catalogue's size from the server, downloads it in its thread and installs it, then closes.
// Esc (and the hidden "Bezár") close it only while no transfer runs. A failed download or
// installation is told in words, and the window closes after the message.
//   Tkatalogus_frissites window(quint8(index), this);
//   window.exec();
class Tkatalogus_frissites : public w58::kit::TTransferWindow
{
    Q_OBJECT
public:
    static constexpr int WorkDelayMs = 2000;

    explicit Tkatalogus_frissites(quint8 index, QWidget* parent = nullptr);
    ~Tkatalogus_frissites() override;

    quint8 Index() const { return m_index; }
    // The delay of WorkTimer (2000 ms); re-arms it when it is still waiting.
    void SetWorkDelay(int milliseconds);
    // Time-outs of the listing and of the download thread's FTP client (tests).
    void SetFtpTimeouts(std::chrono::milliseconds connect, std::chrono::seconds stall);
    // True from the start of the listing until the download thread has said its last word.
    bool IsWorking() const;

public slots:
    void FormActivate();
    void WorkTimerTimer();
    void btn_bezarClick();

protected:
    void showEvent(QShowEvent* event) override;
    // A listing still waiting on the server ends through its failure path.
    void CancelTransfer() override;
    // Not while the download's status is shown.
    bool MayClose() const override;

private:
    void BuildWindow();
    void ListingDone();
    void StartDownload(std::optional<qint64> size);
    void LetoltesDone(bool ok, const QString& message);
    void StopWork();

    const quint8 m_index;
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::seconds>> m_ftpTimeouts;
    std::optional<w58::online::TransferSettings> m_settings;
    w58::online::VersionListing m_listed;

    std::unique_ptr<W58FtpClient> m_ftp; // the window's own client, for the listing
    std::unique_ptr<QThread> m_listing;
    std::unique_ptr<w58::online::TKatalogusLetoltes> m_letoltes;

    QLabel* m_title = nullptr;
    QLabel* lab_katalogus_neve = nullptr;
    QLabel* letoltes_label = nullptr;
    QProgressBar* Frissites_Foallapot = nullptr;
    QProgressBar* FrissitesAllapot = nullptr;
    QPushButton* btn_bezar = nullptr;
    QTimer* WorkTimer = nullptr;
};

} // namespace w58::online
