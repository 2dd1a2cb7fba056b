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

// What the job editor hands to the worktop dialog and takes back from it.
struct WorktopDialogState
{
    QString jobId;
    bool modify = false;
    QString lineId; // the line being modified
    // The last save's worktop and edging ("0": none); the next dialog starts from the worktop.
    QString lastWorktopId = QStringLiteral("0");
    QString lastEdgingId = QStringLiteral("0");
    QString presetWorktopId = QStringLiteral("0"); // the job's ob_munkalap_id
    double multiplier = 1.0;
    bool cancelled = true; // cleared only by a successful save
};

// "Szabott munkalap megadása": one custom worktop line of a kitchen job with its decor edges.
// The dialog checks the input, prices the line (KitchenLineRules) and writes it itself.
class Torlapabasic_munkalap_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Torlapabasic_munkalap_bevitel(const WorktopDialogState& state, QWidget* parent = nullptr);
    ~Torlapabasic_munkalap_bevitel() override;

    const WorktopDialogState& State() const { return m_state; }
    // Shows the dialog modally; its state once a line was written, nothing when cancelled.
    static std::optional<WorktopDialogState> Ask(QWidget* parent, const WorktopDialogState& state);

private:
    void FormShow();
    void edt_munkalap_szamaEnter();
    void munkalap_selectorChange(int index);
    void chk_dekorClick();
    void edt_munkalap_szamaChange();
    void btn_rogzitesClick();

    void FillList();
    void LoadLine();
    bool SelectWorktop(const QString& worktopId);
    void ShowSelectedNumber();
    // Looks the typed number up; false (message shown, field emptied) when no worktop has it.
    bool LookUpNumber();
    const w58::kitchen::WorktopChoice* SelectedWorktop() const;

    WorktopDialogState m_state;
    QList<w58::kitchen::WorktopChoice> m_worktops;
    std::optional<store::Ttable_w58_b_basic_szabott_munkalapok> m_stored;

    common::TZelkaLabeledEdit* edt_munkalap_szama;
    common::TZelkaComboBox* munkalap_selector;
    common::TZelkaLabeledEdit* edt_hossz;
    common::TZelkaLabeledEdit* edt_melyseg;
    common::TZelkaLabeledEdit* edt_darab;
    QCheckBox* chk_baloldalt;
    QCheckBox* chk_jobboldalt;
    QCheckBox* chk_hosszu_oldal;
    common::TZelkaLabeledEdit* edt_dekorozas_kod;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
    // The decor code is checked as it is left.
    common::TLeaveChecker* m_leave;
};

} // namespace w58::kitchen
