#pragma once

#include "FrontRules.h"

#include <QDialog>
#include <QString>

class QTabWidget;
class QTableView;

namespace w58::common {
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::fronts {

// "Quellan rendelés": a supplementary front order of a kitchen job, with its kitchen fronts and
// its other products on two pages. Opened without an order id, the window writes a new order row
// of the job at once; closed, it deletes an order that was left without an active line, with its
// switched-off lines. The line dialogs write their rows themselves; after each the page and the
// order's totals are read again.
class Tquellan_rendeles_bevitel : public QDialog
{
    Q_OBJECT
public:
    Tquellan_rendeles_bevitel(const QString& jobId, const QString& orderId, QWidget* parent = nullptr);
    ~Tquellan_rendeles_bevitel() override;

    // The order the window works on; empty when a new one could not be written.
    QString OrderId() const { return m_state.orderId; }
    const w58::fronts::FrontOrderState& State() const { return m_state; }

    // "Bezár", Esc and the window's own close all end here.
    void done(int result) override;

    // Opens the window modally for the job's order (empty: a new one) and returns once it closed.
    static void Open(QWidget* parent, const QString& jobId, const QString& orderId);

private:
    void PageChange(int index);
    void btn_uj_front_tetelClick();
    void btn_front_modositasClick(const QString& lineId);
    void btn_front_torlesClick(const QString& lineId);
    void btn_uj_egyeb_tetelClick();
    void btn_egyeb_modositasClick(const QString& lineId);
    void btn_egyeb_torlesClick(const QString& lineId);

    void OpenFrontLine(const QString& lineId);
    void OpenOtherLine(const QString& lineId);
    // Each reload ends with the order's recompute and shows its gross total.
    void RefreshFrontLines();
    void RefreshOtherLines();
    void Recompute();
    QString CurrentFrontLine() const;
    QString CurrentOtherLine() const;

    w58::fronts::FrontOrderState m_state;
    bool m_closed = false;

    store::TLister* m_frontLines;
    store::TLister* m_otherLines;
    common::TZelkaLabeledEdit* edt_brutto_erteke;
    common::TZelkaButton* btn_bezar;
    QTabWidget* RendelesPage;
    QTableView* DBGridKonyhafrontok;
    QTableView* DBGridEgyebTermekek;
};

} // namespace w58::fronts
