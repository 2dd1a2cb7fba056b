#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;

namespace w58::other {

// "Termékinformációk": a product's group, dimensions and photo, and the colours and free handles
// it can be ordered with, each with its picture.
class Tegyeb_butor_informaciok : public QDialog
{
    Q_OBJECT
public:
    explicit Tegyeb_butor_informaciok(const QString& productId, QWidget* parent = nullptr);

    static void Show(QWidget* parent, const QString& productId);

private:
    QLabel* lbl_termek_neve;
    QLabel* lbl_csoport;
    QLabel* lbl_szelesseg;
    QLabel* lbl_magassag;
    QLabel* lbl_melyseg;
    QLabel* img_termek;
    QListWidget* lst_korpusz_szinek;
    QListWidget* lst_front_szinek;
    QListWidget* lst_fogok;
};

} // namespace w58::other
