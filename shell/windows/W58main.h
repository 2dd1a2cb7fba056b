#pragma once

#include "W58Backup.h"
#include "W58LoginRules.h"
#include "W58VersionCheck.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QThread;
class QTimer;

namespace w58::online {
class TOutbox;
class TProgramLetoltes;
class TVersionListingThread;
} // namespace w58::online

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::shell {
class TW58Spinner;
class TQuoteRegister;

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

    // The result pictures of the update check: up to date, an update waiting, not checked.
    enum class CheckResult { Current, Newer, NotChecked };
    static QPixmap CheckPicture(CheckResult result);
    ~TMainForm() override;

    bool FirstActivationPending() const { return m_firstActivation; }

    TQuoteRegister* Register() const { return m_register; }
    // The outbox of the logged-in run; nullptr before log-in.
    w58::online::TOutbox* Outbox() const { return m_outbox.get(); }
    // The status line's text: what the outbox sent by itself.
    QString StatusText() const;
    // Told when the store fails its check at start.
    static QString StoreDamagedText();
    // The start's store check (and the day's first backup) while it runs.
    bool StoreCheckRunning() const { return m_storeCheck != nullptr; }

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
    void btn_biztonsagi_mentesekClick();
    void VerziokPopupPopup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The manufacturer's texts of the installation settings; a missing one stays empty.
    struct Manufacturer
    {
        QString name;
        QString address;
        QString email;
        QString web;
    };
    static Manufacturer ReadManufacturer();

    QWidget* BuildHeader(const Manufacturer& maker);
    QWidget* BuildLoginArea(const Manufacturer& maker);
    QWidget* BuildLoginForm(QWidget* parent);
    QWidget* BuildUpdatePanel(QWidget* parent, const Manufacturer& maker);
    QWidget* BuildFunctionPanel();
    QWidget* BuildBottomBar();
    void BuildUpdateTimer();
    void BuildKeys();

    void StartUpdateCheck();
    void ProgramCheck();
    void ProgramListed(const w58::online::VersionListing& listing);
    void CatalogueCheck();
    void CatalogueListed(const w58::online::VersionListing& listing);
    // Runs the listing on its thread; `listed` gets its result on this window's thread, unless the
    // window was closed meanwhile.
    void StartListing(std::unique_ptr<w58::online::TVersionListingThread> thread,
                      void (TMainForm::*listed)(const w58::online::VersionListing&));
    void StopListing();
    // Stops the row's animation and shows its result picture in its place.
    void ShowCheckResult(QLabel* image, TW58Spinner* anim, const QPixmap& picture);
    void OpenCatalogueUpdate(int index);
    void StartProgramDownload();
    void ProgramDownloadDone(bool ok, const QString& message);
    void ShowRegister();
    void StartStoreCheck();
    void StoreChecked(const std::optional<QString>& failure, const std::optional<store::BackupResult>& daily);

    Options m_options;
    bool m_firstActivation = true;
    bool m_closed = false;
    // Read once for each check; the program download takes those of the check that offered it.
    std::optional<w58::online::TransferSettings> m_transfer;
    w58::online::VersionListing m_program;
    w58::online::VersionListing m_catalogues;
    std::unique_ptr<w58::online::TVersionListingThread> m_listing; // the listing, while it runs
    std::unique_ptr<w58::online::TProgramLetoltes> m_letoltes;     // the update download, while it runs
    std::unique_ptr<w58::online::TOutbox> m_outbox;                // from log-in on
    std::unique_ptr<QThread> m_storeCheck;                         // the start's store check

    // Log-in area.
    QWidget* m_loginArea = nullptr;
    common::TZelkaLabeledEdit* husegkartya_szama = nullptr;
    common::TZelkaLabeledEdit* jelszo = nullptr;
    common::TZelkaButton* btn_belepes = nullptr;
    common::TZelkaButton* btn_frissites = nullptr;
    common::TZelkaButton* btn_kilepes = nullptr;
    common::TZelkaButton* btn_beallitasok = nullptr;
    common::TZelkaButton* btn_biztonsagi_mentesek = nullptr;
    QLabel* allapot_label = nullptr;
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
    QPixmap m_nincs;
    bool m_programUnchecked = false; // the program check got no answer (or no settings)
    QTimer* UpdateCheckTimer = nullptr;
    QProgressBar* Frissites_Foallapot = nullptr;
    QLabel* letoltes_label = nullptr;

    common::TEntryKeys* m_keys = nullptr;
    QList<w58::shell::LoginUser> m_users; // the listed users, the one who logs in first
};

} // namespace w58::shell
