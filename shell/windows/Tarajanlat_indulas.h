#pragma once

#include "W58EntryDialog.h"

class QLabel;

namespace w58::common {
class TZelkaComboBox;
} // namespace w58::common

namespace w58::shell {

// "Az ügyfél adatai": the customer's name and phone number that start a new quote, and the kind
// of quote (a board-cutting kitchen, a furniture-family kitchen or other furniture; the first
// unless chosen otherwise). On "TOVÁBB >>>" it writes the quote row and closes; the caller then
// reads the results.
//
//   Tarajanlat_indulas dialog(this);
//   dialog.exec();
//   if (!dialog.Cancelled()) ... dialog.QuoteId() ...
class Tarajanlat_indulas : public TW58EntryDialog
{
    Q_OBJECT
public:
    static constexpr int TextLimit = 50;

    explicit Tarajanlat_indulas(QWidget* parent = nullptr);

    // True unless a quote was written.
    bool Cancelled() const { return m_cancelled; }
    // The written quote's arajanlat_tipus ("1" to "3"), otherwise "0".
    QString QuoteType() const { return m_quoteType; }
    // The new quote's arajanlat_id; empty when none was written.
    QString QuoteId() const { return m_quoteId; }

public slots:
    void btn_tovabbClick();
    void btn_xClick();

protected:
    void FormActivate() override;

private:
    bool m_cancelled = true;
    QString m_quoteType = QStringLiteral("0");
    QString m_quoteId;

    QLabel* kep;
    common::TZelkaLabeledEdit* megrendelo_neve;
    common::TZelkaLabeledEdit* megrendelo_telefonszama;
    common::TZelkaComboBox* arajanlat_tipusa;
    common::TZelkaButton* btn_tovabb;
    common::TZelkaButton* btn_x;
};

} // namespace w58::shell
