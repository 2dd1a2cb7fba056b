/*
 * Loads or draws the pictures of the other-furniture windows and fills the icon lists that show
 * them. A product photo goes from its path through PictureFile to ProductPhoto, which puts the
 * drawn placeholder in for a null pixmap, and then into a label, scaled. A caller that uses
 * PictureFile directly has to deal with the null pixmap itself. List entries hold their id and
 * code under separate data roles, and SelectId and CurrentId work on the id alone.
 */
#include "OtherPictures.h"

#include "OtherQuote.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace w58::other {

namespace {

const QSize PictureSize(64, 64);

} // namespace

// Painted once, on the first call, and shared as a copy afterwards. That call needs a running
// QGuiApplication, because a QPixmap cannot be made before it.
QPixmap PlaceholderPhoto()
{
    // A framed grey card with a simple cabinet outline, so "no photo" never looks like an error.
    static const QPixmap placeholder = [] {
        QPixmap p(160, 120);
        p.fill(QColor(236, 236, 236));
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(150, 150, 150), 2));
        painter.drawRect(1, 1, 157, 117);
        painter.setPen(QPen(QColor(120, 120, 120), 3));
        painter.drawRect(50, 22, 60, 64);
        painter.drawLine(80, 22, 80, 86);
        painter.drawLine(74, 50, 74, 60);
        painter.drawLine(86, 50, 86, 60);
        painter.setPen(QColor(110, 110, 110));
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(0, 92, 160, 20), Qt::AlignCenter, u"nincs fénykép"_s);
        return p;
    }();
    return placeholder;
}

QPixmap PictureFile(const QString& path)
{
    // A directory or a missing file ends here. A file that Qt cannot decode also gives a null
    // pixmap, so callers need only the one isNull test.
    if (!QFileInfo(path).isFile())
        return QPixmap();
    return QPixmap(path);
}

QPixmap ProductPhoto(const QString& cikkszam)
{
    const QPixmap photo = PictureFile(ProductPhotoPath(cikkszam));
    return photo.isNull() ? PlaceholderPhoto() : photo;
}

void ShowProductPhoto(QLabel* label, const QString& cikkszam)
{
    // A product without a code has no photo file either: the placeholder stands in.
    const QPixmap photo = ProductPhoto(cikkszam);
    // A minimum size is preferred because size() is not yet meaningful before the first layout.
    // With a minimum of 200 x 150 the 160 x 120 placeholder grows by 1.25 and fills it exactly.
    const QSize room = label->minimumSize().isEmpty() ? label->size() : label->minimumSize();
    label->setPixmap(photo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QListWidget* PictureList(QWidget* parent, const QString& name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(PictureSize);
    list->setGridSize(QSize(150, 100));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void AddPicture(QListWidget* list, const QString& id, const QString& code, const QString& text,
                const QPixmap& picture)
{
    // Giving the list to the constructor appends the entry and makes the list its owner.
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
    item->setData(CodeRole, code);
    if (!picture.isNull())
        item->setIcon(QIcon(picture));
}

bool SelectId(QListWidget* list, const QString& id)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == id) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            return true;
        }
    return false;
}

QString CurrentId(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // An entry can stay current after its selection was cleared, so being current alone does not
    // count as chosen.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace w58::other
