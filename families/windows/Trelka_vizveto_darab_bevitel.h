#pragma once

#include <QDialog>
#include <QString>

#include <optional>

namespace w58::common {
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::families {

// "Új vízvetődarab": the length of one splashback piece, in whole centimetres. It writes
// nothing itself; the header dialog stores what it returns.
class Trelka_vizveto_darab_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Trelka_vizveto_darab_bevitel(QWidget* parent = nullptr);

    // The length typed, as typed; empty unless "Rögzítés" was pressed.
    QString Length() const { return m_length; }

    // Shows the dialog modally; the length typed, or nothing when it was closed without saving.
    static std::optional<QString> Ask(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btn_rogzitesClick();

    QString m_length;
    common::TZelkaLabeledEdit* edt_vizveto_hossz;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::families
