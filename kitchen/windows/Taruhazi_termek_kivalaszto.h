#pragma once

#include "KitchenExtras.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QTableView;

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::kitchen {

// What the job editor hands to the store-article chooser and takes back from it.
struct StoreArticleChooserState
{
    QString jobId;
    w58::kitchen::ProductLine line = w58::kitchen::ProductLine::Ecorgan;
    double multiplier = 1.0;
    bool cancelled = true; // cleared only when a line was written
};

// "Mosogatótálca kiválasztása ORLAPA BASIC konyhabútorhoz": lists the store articles of one product
// line by the two filters and the count, and writes one line of one piece for the chosen article.
class Taruhazi_termek_kivalaszto : public QDialog
{
    Q_OBJECT
public:
    explicit Taruhazi_termek_kivalaszto(const StoreArticleChooserState& state, QWidget* parent = nullptr);
    ~Taruhazi_termek_kivalaszto() override;

    const StoreArticleChooserState& State() const { return m_state; }
    // Shows the dialog modally; its state once a line was written, nothing when cancelled.
    static std::optional<StoreArticleChooserState> Ask(QWidget* parent,
                                                       const StoreArticleChooserState& state);

private:
    void ListArticles();
    void RowChange();
    void btn_rogzitesClick();

    StoreArticleChooserState m_state;
    store::TLister* m_articles;

    common::TZelkaLabeledEdit* edt_cikkszam;
    common::TZelkaLabeledEdit* edt_nev;
    common::TZelkaLabeledEdit* edt_darab;
    QTableView* DBGridTermekek;
    QLabel* lbl_akcios;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
};

} // namespace w58::kitchen
