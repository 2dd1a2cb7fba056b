#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QListWidget;
class QWidget;

// The pictures of the other-furniture windows: product photos with the built-in placeholder,
// board swatches and handle pictures, and the icon lists that show them.
namespace w58::other {

// The photo shown when a product has none: drawn by the program, no file of the installation.
QPixmap PlaceholderPhoto();
// The product's photo, or the placeholder when its file is missing or unreadable.
QPixmap ProductPhoto(const QString& cikkszam);
// Shows the product photo in the label, scaled into the label's size; an empty cikkszam clears it.
void ShowProductPhoto(QLabel* label, const QString& cikkszam);
// The swatch or handle picture at path, or a null pixmap when there is none.
QPixmap PictureFile(const QString& path);

// A list of pictures with their texts, in icon mode; its entries carry the row id (Qt::UserRole)
// and the code typed to find them (CodeRole).
inline constexpr int CodeRole = Qt::UserRole + 1;
QListWidget* PictureList(QWidget* parent, const QString& name);
void AddPicture(QListWidget* list, const QString& id, const QString& code, const QString& text,
                const QPixmap& picture);
// Makes the entry with that id current and brings it into view; false when there is none.
bool SelectId(QListWidget* list, const QString& id);
// The current entry's id, "" without one.
QString CurrentId(const QListWidget* list);

} // namespace w58::other
