#pragma once

#include "W58VersionCheck.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class TEntryKeys;
class TW58FtpClient;
class TW58Spinner;
class TZelkaButton;
class TZelkaLabeledEdit;
class TQuoteRegister;

namespace w58::online {
class TProgramLetoltes;
}

// The main window: the log-in screen with the start-up update check, and after log-in the
// quote register in functionpanel.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    // What the window asks of the world; tests replace single entries.
    struct Options
    {
        std::function<bool()> hasInstallRights;
        std::function<void(int exitCode)> endProgram;
        int updateCheckDelayMs = 2000;
    };
    static Options DefaultOptions();

    explicit TMainForm(Options options = DefaultOptions(), QWidget* parent = nullptr);
    ~TMainForm() override;

    bool FirstActivationPending() const { return m_firstActivation; }

    TQuoteRegister* Register() const { return m_register; }

    // The update state found by the checks.
    const w58::online::VersionListing& ProgramListing() const { return m_program; }
    const w58::online::VersionListing& CatalogueListing() const { return m_catalogues; }

public slots:
    void FormActivate();
    void UpdateCheckTimerTimer();
    void btn_belepesClick();
    void btn_kilepesClick();
    void btn_frissitesClick();
    void btn_beallitasokClick();
    void VerziokPopupPopup();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void StartUpdateCheck();
    void ProgramCheck();
    void CatalogueCheck();
    // Runs a listing off the main thread; the window keeps painting meanwhile.
    w58::online::VersionListing RunListing(const std::function<w58::online::VersionListing()>& listing);
    void OpenCatalogueUpdate(int index);
    void StartProgramDownload();
    void ProgramDownloadDone(bool ok, const QString& message);

    Options m_options;
    bool m_firstActivation = true;
    bool m_listingRunning = false;
    w58::online::VersionListing m_program;
    w58::online::VersionListing m_catalogues;
    std::unique_ptr<TW58FtpClient> m_ftp;
    std::unique_ptr<w58::online::TProgramLetoltes> m_letoltes; // the update download, while it runs

    // Log-in area.
    QWidget* m_loginArea = nullptr;
    TZelkaLabeledEdit* husegkartya_szama = nullptr;
    TZelkaLabeledEdit* jelszo = nullptr;
    TZelkaButton* btn_belepes = nullptr;
    TZelkaButton* btn_frissites = nullptr;
    TZelkaButton* btn_kilepes = nullptr;
    TZelkaButton* btn_beallitasok = nullptr;
    QComboBox* UserSelector = nullptr;
    QWidget* functionpanel = nullptr;
    TQuoteRegister* m_register = nullptr;
    QWidget* m_header = nullptr;
    QMenu* VerziokPopup = nullptr;
    QLabel* m_emailLabel = nullptr;
    QLabel* m_webLabel = nullptr;

    // Update check.
    QLabel* Label9 = nullptr;
    QLabel* img_prog_verzio = nullptr;
    TW58Spinner* img_prog_verzio_anim = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* img_arlista_verzio = nullptr;
    TW58Spinner* img_arlista_verzio_anim = nullptr;
    QLabel* Label8 = nullptr;
    QPixmap m_igen;
    QPixmap m_nem;
    QTimer* UpdateCheckTimer = nullptr;
    QProgressBar* Frissites_Foallapot = nullptr;
    QLabel* letoltes_label = nullptr;

    TEntryKeys* m_keys = nullptr;
    QList<QStringList> m_users; // user_id, user_name, pwd of the listed users
};
