#pragma once

#include "OtherQuote.h"

#include <QDialog>
#include <QString>

#include <optional>

class QListWidget;

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::other {

// The small dialogs of the other-furniture line: the quantity, the carcass and front colours, and
// the handle. Each is created for one question, shown modally and freed; Ask gives the answer,
// or nothing when the dialog was cancelled.

// "Mennyiség megadása": a whole number of at most three digits. The confirm button closes only
// when the input is neither empty nor "0".
class Tegyeb_termek_mennyiseg_bevitel : public QDialog
{
    Q_OBJECT
public:
    explicit Tegyeb_termek_mennyiseg_bevitel(const QString& quantity, QWidget* parent = nullptr);

    // The confirmed quantity, or the one it was given when cancelled.
    QString Quantity() const { return m_quantity; }
    static std::optional<QString> Ask(QWidget* parent, const QString& quantity);

private:
    void btn_rendbenClick();

    QString m_quantity;
    common::TZelkaLabeledEdit* edt_mennyiseg;
    common::TZelkaButton* btn_rendben;
    common::TZelkaButton* btn_megsem;
};

// What the two colour dialogs share: the list of the allowed boards with their swatches, the code
// input (Enter, or leaving it, selects the board of that code, whatever the case of its letters)
// and the confirm button. A typed code that no offered board has is told (Enter or the confirm
// button) and the dialog stays open; a board picked in the list puts its code into the input.
class TOtherColourDialog : public QDialog
{
    Q_OBJECT
public:
    // The chosen butorlap_id, or the colour it was given when cancelled (or confirmed without a
    // selection, when no colour is allowed).
    QString Colour() const { return m_colour; }
    QListWidget* List() const { return lst_szinek; }

protected:
    TOtherColourDialog(const QString& objectName, const QString& title,
                       const QList<w58::other::TBoard>& boards, const QString& colour, QWidget* parent);

private:
    void InputLeft();
    void CodeEntered();
    void btn_valasztomClick();

    QString m_colour;
    QList<w58::other::TBoard> m_boards;
    QListWidget* lst_szinek;
    common::TZelkaLabeledEdit* edt_szin_kodja;
    common::TZelkaButton* btn_valasztom;
    common::TZelkaButton* btn_megsem;
};

// "A korpusz színének megadása".
class Tegyeb_butor_korpusz_szin_megadasa : public TOtherColourDialog
{
    Q_OBJECT
public:
    Tegyeb_butor_korpusz_szin_megadasa(const QString& productId, const QString& colour,
                                       QWidget* parent = nullptr);
    static std::optional<QString> Ask(QWidget* parent, const QString& productId, const QString& colour);
};

// "A front színének megadása".
class Tegyeb_butor_frontszin_megadasa : public TOtherColourDialog
{
    Q_OBJECT
public:
    Tegyeb_butor_frontszin_megadasa(const QString& productId, const QString& colour,
                                    QWidget* parent = nullptr);
    static std::optional<QString> Ask(QWidget* parent, const QString& productId, const QString& colour);
};

// "A fogantyú kiválasztása": the handles of the recommended handle's size, the recommended one
// selected; every key typed in the code input selects the handle of that code, whatever the case
// of its letters. A typed code that no offered handle has is told (Enter or the confirm button)
// and the dialog stays open; a handle picked in the list puts its code into the input.
class Tegyeb_butor_fogantyu_kivalasztasa : public QDialog
{
    Q_OBJECT
public:
    Tegyeb_butor_fogantyu_kivalasztasa(const w58::other::TProduct& product, QWidget* parent = nullptr);

    // The chosen raktari_fogo_id; "0" when cancelled or confirmed without a selection.
    QString Handle() const { return m_handle; }
    QListWidget* List() const { return lst_fogantyuk; }
    static std::optional<QString> Ask(QWidget* parent, const w58::other::TProduct& product);

private:
    void CodeEntered();
    void btn_valasztomClick();

    QList<w58::other::THandle> m_handles;
    QString m_handle = QStringLiteral("0");
    QListWidget* lst_fogantyuk;
    common::TZelkaLabeledEdit* edt_fogantyu_kodja;
    common::TZelkaButton* btn_valasztom;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::other
