#pragma once

#include "FrontRules.h"

#include <QDialog>
#include <QString>
#include <optional>

class QModelIndex;
class QTableView;

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::fronts {

// The series sizes of a front type, narrowest first; a double click on one takes it.
class Tquellan_rendelheto_meretek : public QDialog
{
    Q_OBJECT
public:
    explicit Tquellan_rendelheto_meretek(const QString& frontTypeId, QWidget* parent = nullptr);
    ~Tquellan_rendelheto_meretek() override;

    // The size double-clicked, or nothing when the list was left with "Vissza " or Esc.
    const std::optional<w58::fronts::FrontSize>& Chosen() const { return m_chosen; }

    // Opens the list modally and returns the size chosen, or nothing when it was left.
    static std::optional<w58::fronts::FrontSize> Ask(QWidget* parent, const QString& frontTypeId);

private:
    void DBGridMeretekDblClick(const QModelIndex& index);

    store::TLister* m_sizes;
    QTableView* DBGridMeretek;
    std::optional<w58::fronts::FrontSize> m_chosen;
};

} // namespace w58::fronts
