#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

namespace w58::common {
class TEntryKeys;
class TZelkaButton;
} // namespace w58::common

namespace w58::families {

// The element chooser of a picture: up to four codes in each of two columns; a code is chosen
// only when the catalogue has an active row of it.
class Trelka_butor_arajanlat_elemvalaszto : public QDialog
{
    Q_OBJECT
public:
    Trelka_butor_arajanlat_elemvalaszto(const QStringList& leftCodes, const QStringList& rightCodes,
                                        QWidget* parent = nullptr);

    // The chosen code and its katalogus_adat_id; "" and "0" when nothing was chosen.
    QString ChosenCode() const { return m_code; }
    QString ChosenId() const { return m_id; }

private:
    void CodeClick(const QString& code);

    QString m_code;
    QString m_id = QStringLiteral("0");
    common::TZelkaButton* m_buttons[8];
    common::TZelkaButton* btn_megsem;
    common::TEntryKeys* m_keys;
};

} // namespace w58::families
