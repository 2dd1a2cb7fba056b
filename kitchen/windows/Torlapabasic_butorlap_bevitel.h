#pragma once

#include "KitchenStore.h"
#include "W58LeaveChecker.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QCheckBox;

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaComboBox;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::kitchen {

// What the job editor hands to the custom-board dialog and takes back from it.
struct BoardDialogState
{
    QString jobId;
    bool modify = false;
    QString lineId;         // the line being modified
    bool submitted = false; // the job's order was sent: a saved line gets the "!" mark
    // The choices of the last save ("0": none); handed back after a save.
    QString lastBoardId = QStringLiteral("0");
    QString lastEdging1Id = QStringLiteral("0");
    QString lastEdging2Id = QStringLiteral("0");
    double multiplier = 1.0;
    bool cancelled = true; // cleared only by a successful save
};

// "Szabott bútorlap megadása": one custom-cut board line of a kitchen job, with up to two edgings.
// The dialog checks the input, prices the line (KitchenLineRules) and writes it itself.
//
// The number fields are looked up when they are left. A look-up that fails shows its message;
// when the field was left by a mouse press, that press is dropped, so a click on "Rögzítés" (or
// anywhere else) that only served to leave a wrong field does nothing more.
class Torlapabasic_butorlap_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Torlapabasic_butorlap_bevitel(const BoardDialogState& state, QWidget* parent = nullptr);
    ~Torlapabasic_butorlap_bevitel() override;

    const BoardDialogState& State() const { return m_state; }
    // Shows the dialog modally; its state once a line was written, nothing when cancelled.
    static std::optional<BoardDialogState> Ask(QWidget* parent, const BoardDialogState& state);

private:
    void FormShow();
    // Handlers of the controls.
    void butorlap_selectorChange(int index);
    void elzaro_selectorChange(int which, int index);
    void btn_ajanlott_elzaroClick(int which);
    void edt_elzaras_kodChange(int which);
    void btn_rogzitesClick();

    void FillLists();
    void LoadLine();
    // Selects the board; false when it is not in the list.
    bool SelectBoard(const QString& boardId);
    // Selects the edging in list `which` (1 or 2), shows its number and lets its code be typed;
    // "0" selects "-- NINCS --". False when it is not in the list.
    bool SelectEdging(int which, const QString& edgingId);
    void ShowTurnable();
    void SelectRecommendedEdgings();
    // The checks of leaving the number fields and the edge codes; a save repeats the look-ups of
    // numbers typed but not yet looked up. A failed look-up empties its field.
    common::TLeave LookUpBoardNumber(bool moveOn);
    common::TLeave LookUpEdgingNumber(int which);
    common::TLeave CheckEdgeCodes() const;
    const w58::kitchen::BoardChoice* SelectedBoard() const;
    QString SelectedEdgingId(int which) const;
    QString SelectedEdgingPrice(int which) const;

    BoardDialogState m_state;
    QList<w58::kitchen::BoardChoice> m_boards;
    QList<w58::kitchen::EdgingChoice> m_edgings[2];
    bool m_storedMark = false;
    QString m_storedAtemelve = QStringLiteral("0");
    QString m_recommendedFor; // the board whose recommended edgings were last put in

    common::TZelkaLabeledEdit* edt_butorlap_szama;
    common::TZelkaComboBox* butorlap_selector;
    common::TZelkaLabeledEdit* edt_elzaro_szama[2];
    common::TZelkaComboBox* elzaro_selector[2];
    common::TZelkaButton* btn_ajanlott_elzaro[2];
    QCheckBox* chk_szalirany_mindegy;
    common::TZelkaLabeledEdit* edt_a;
    common::TZelkaLabeledEdit* edt_b;
    common::TZelkaLabeledEdit* edt_darab;
    common::TZelkaLabeledEdit* edt_elzaras_kod[2];
    common::TZelkaLabeledEdit* edt_alkatresz_neve;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    common::TLeaveChecker* m_leave;
};

} // namespace w58::kitchen
