#pragma once

#include "IFACE_BASE_w58.h"

#include <QDialog>
#include <QPalette>
#include <QString>
#include <functional>

class QLabel;
class QTabWidget;
class QTableView;

namespace w58::online {
class W58PictureFetcher;
} // namespace w58::online

namespace w58::common {
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::kitchen {

// "Orlapa W58 Kft. - Lapszabászati megrendelések": the editor of the kitchen job of a type-1
// quote. The caller sets the quote, whether its job exists and its number, then shows the window
// modally (OpenKitchenJobEditor does all of it). On the first activation the window creates the job
// when it does not exist yet, reads it and fills every grid; every line dialog it opens writes its
// rows itself, so nothing waits for a save when the window closes.
class Torlapabasic_bevitel : public QDialog
{
    Q_OBJECT
public:
    // Opens the customer-data dialog for the quote. The shell supplies it (the kitchen library
    // does not link the shell); the editor reads the name and phone again after it returns.
    using CustomerEditor = std::function<void(const QString& quoteId)>;

    explicit Torlapabasic_bevitel(QWidget* parent = nullptr);
    ~Torlapabasic_bevitel() override;

    void SetQuote(const QString& quoteId) { m_quoteId = quoteId; }
    void SetJobExists(bool exists) { m_jobExists = exists; }
    void SetJobId(const QString& jobId) { m_jobId = jobId; }
    void SetCustomerEditor(CustomerEditor editor) { m_editCustomer = std::move(editor); }

    QString QuoteId() const { return m_quoteId; }
    QString JobId() const { return m_jobId; }
    // True once the window works on a job (an existing one, or one it created).
    bool JobReady() const { return m_jobExists && !m_jobId.isEmpty(); }
    // Handed to the line dialogs: list prices are multiplied by it, so sale values equal list values.
    double PriceMultiplier() const { return m_priceMultiplier; }
    bool Submitted() const { return m_submitted; }
    // The picture fetcher of the FOREST page (its time-out can be shortened).
    w58::online::W58PictureFetcher* ForestPictures() const { return m_forestPictures; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void MainPageChange(int index);
    void EditCustomer();
    void ShowCustomer();

    // Page "FOREST": the job's Forest lines and the picture of the selected one.
    QWidget* BuildForestPage();
    void btn_uj_forest_tetelClick();
    void btn_forest_modositasClick(const QString& lineId);
    void btn_forest_torlesClick(const QString& lineId);
    void OpenForestDialog(const QString& lineId);
    void ForestRowChange();
    void ForestPictureReady(int requestId, const QString& filePath);
    // Page "Mosogatótálcák, Ecorgan": the two store-article lists and the fixed sink pictures.
    QWidget* BuildStoreArticlePage();
    void OpenStoreArticleChooser(bool melvana);
    void SwitchOffStoreArticle(const QString& lineId);

    // Page "Szabott lapok".
    void SzabottLapokFilterChange();
    void SzabottLapokRowChange();
    void btn_uj_szabott_lapClick();
    void btn_szabott_lap_modositasClick(const QString& lineId);
    void btn_szabott_lap_torlesClick(const QString& lineId);
    void btn_uj_szabott_munkalapClick();
    void btn_szabott_munkalap_modositasClick(const QString& lineId);
    void btn_szabott_munkalap_torlesClick(const QString& lineId);
    void OpenBoardDialog(const QString& lineId);
    void OpenWorktopDialog(const QString& lineId);
    // Page "Quellan rendelések".
    void btn_uj_frontrendelesClick();
    void btn_frontrendeles_modositasaClick(const QString& lineId);
    void btn_frontrendeles_torleseClick(const QString& lineId);
    void OpenFrontOrder(const QString& orderId);
    // The printed quote of the job and the purchase-price check, both from the same preparation.
    void btn_nyomtatClick();
    void btn_szabasjegyzekClick();
    void btn_cimkekClick();
    void btn_beszerzesi_arClick();

    void RefreshBoards();
    void RefreshWorktops();
    void RefreshForest();
    void RefreshStoreArticles();
    void RefreshFrontOrders();

    QString m_quoteId;
    QString m_jobId;
    bool m_jobExists = false;
    bool m_submitted = false;
    double m_priceMultiplier = 1.0;
    store::Ttable_w58_b_basic_munka m_job;
    CustomerEditor m_editCustomer;
    // The last choices of the line dialogs, handed back the next time they open.
    QString m_lastBoardId = QStringLiteral("0");
    QString m_lastEdging1Id = QStringLiteral("0");
    QString m_lastEdging2Id = QStringLiteral("0");
    QString m_lastWorktopId = QStringLiteral("0");
    QString m_lastWorktopEdgingId = QStringLiteral("0");
    // The article whose picture the FOREST page shows or is fetching ("" for none).
    QString m_forestPictureArticle;
    w58::online::W58PictureFetcher* m_forestPictures = nullptr;
    QLabel* img_forest = nullptr;
    QLabel* lbl_forest_kep_hiba = nullptr;

    store::TLister* m_boards;
    store::TLister* m_worktops;
    store::TLister* m_forest;
    store::TLister* m_ecorgan;
    store::TLister* m_melvana;
    store::TLister* m_frontOrders;

    QLabel* lbl_ugyfel_neve_cim;
    QLabel* lbl_ugyfel_neve;
    QLabel* lbl_telefonszama_cim;
    QLabel* lbl_telefonszama;
    common::TZelkaButton* btn_ugyfeladatok_modositasa;
    QLabel* lbl_leadott_rendeles;
    common::TZelkaButton* btn_nyomtat;
    common::TZelkaButton* btn_szabasjegyzek;
    common::TZelkaButton* btn_cimkek;
    common::TZelkaButton* btn_beszerzesi_ar;
    common::TZelkaButton* btn_bezar;
    QTabWidget* MainPage;
    QWidget* tab_szabott_lapok;
    QPalette m_normalPagePalette;
    common::TZelkaLabeledEdit* edt_szuro_a;
    common::TZelkaLabeledEdit* edt_szuro_b;
    common::TZelkaLabeledEdit* edt_szuro_butorlap_kodja;
    common::TZelkaLabeledEdit* edt_szuro_butorlap_neve;
    QTableView* DBGridSzabottLapok;
    QLabel* lbl_szabott_lap_figyelmeztetes;
    QTableView* DBGridSzabottMunkalapok;
    QTableView* DBGridForest;
    QTableView* DBGridEcorgan;
    QTableView* DBGridMelvana;
    QTableView* DBGridQuellan;
};

} // namespace w58::kitchen
