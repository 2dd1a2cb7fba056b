#pragma once

#include "ForestLine.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;

namespace w58::online {
class W58PictureFetcher;
} // namespace w58::online

namespace w58::common {
class TEntryKeys;
class TLeaveChecker;
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::forest {

// What the kitchen job editor hands to the Forest line dialog.
struct ForestDialogState
{
    w58::forest::Mode mode = w58::forest::Mode::New;
    QString lineId; // modify mode
    QString jobId;
    double multiplier = 1.0;
};

// "FOREST árucikk rendelése": one Forest line of a kitchen job. The article number is looked up on
// Enter and again on "RÖGZÍTÉS"; the dialog writes the line itself (ForestLine) and closes. The
// article's picture comes through the picture fetcher and never makes the window wait; a fetch
// that fails is told once, as a line of text in the window.
class Tforest_megrendeles_tetel_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Tforest_megrendeles_tetel_bevitel(const ForestDialogState& state, QWidget* parent = nullptr);
    ~Tforest_megrendeles_tetel_bevitel() override;

    // True once a line was written.
    bool Saved() const { return !m_savedLineId.isEmpty(); }
    QString SavedLineId() const { return m_savedLineId; }
    w58::online::W58PictureFetcher* Pictures() const { return m_pictures; }

private:
    void FormShow();
    void edt_cikkszamEnter();
    void btn_rogzitesClick();
    // Shows what the look-up found; false when the article is not in the catalogue (the message is
    // shown, the article number selected and focused).
    bool ShowLookup(w58::forest::LookupFor trigger);
    void ShowLineGross();
    void PictureReady(int requestId, const QString& filePath);
    void PictureMissing(int requestId);

    ForestDialogState m_state;
    std::optional<store::Ttable_w58_r_forest_arucikkek> m_article;
    common::Decimal m_unitPrice;
    QString m_savedLineId;

    common::TZelkaLabeledEdit* edt_cikkszam;
    common::TZelkaLabeledEdit* edt_cikkcsoport;
    common::TZelkaLabeledEdit* edt_tipus;
    common::TZelkaLabeledEdit* edt_meret;
    common::TZelkaLabeledEdit* edt_szin;
    common::TZelkaLabeledEdit* edt_egysegar;
    common::TZelkaLabeledEdit* edt_mennyiseg;
    QLabel* lbl_meegys;
    QLabel* lbl_brutto_ertek;
    QLabel* img_arucikk;
    QLabel* lbl_kep_hiba;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    common::TLeaveChecker* m_leave;
    w58::online::W58PictureFetcher* m_pictures;
};

} // namespace w58::forest
