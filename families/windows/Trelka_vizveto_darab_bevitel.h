#pragma once

#include <QDialog>
#include <QString>

class TZelkaButton;
class TZelkaLabeledEdit;

// "Új vízvetődarab": the length of one splashback piece, in whole centimetres. It writes
// nothing itself; the header dialog stores what it returns.
class Trelka_vizveto_darab_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Trelka_vizveto_darab_bevitel(QWidget* parent = nullptr);

    // The length typed, as typed; empty unless "Rögzítés" was pressed.
    QString Length() const { return m_length; }

    // Shows the dialog modally; the length typed, or empty when it was closed without saving.
    static QString Ask(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btn_rogzitesClick();

    QString m_length;
    TZelkaLabeledEdit* edt_vizveto_hossz;
    TZelkaButton* btn_rogzites;
    TZelkaButton* btn_megsem;
};
