/*
 * Lists the backups of the main store in a grid and lets the user make a new one or restore a
 * chosen one. The constructor builds the widgets and ends with Refresh, which fills both m_backups
 * and the grid model from the store. The backup and restore handlers look up the current
 * connection on each click, do their work, call Refresh again and only then report the outcome. A
 * restore finds its backup by the grid row, so the list and the model must keep the same order.
 */
#include "Tbiztonsagi_mentesek.h"

#include "DB_DatabaseConnection.h"
#include "TMessageDialog.h"
#include "Tkerdes.h"
#include "W58CatalogueInstall.h"
#include "W58GridColumns.h"
#include "W58Kit.h"
#include "ZelkaButton.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
namespace kit = w58::kit;

namespace w58::shell {

namespace {

kit::ButtonOptions Look(const QColor& colour)
{
    return {
        .color = colour, .hover = colour.lighter(115), .font = {.bold = true}, .minimumSize = QSize(150, 34)};
}

QString KindText(BackupKind kind)
{
    // There is no default branch, so a compiler can warn when a new kind is left out; Manual
    // breaks out to the return below, which also serves a value outside the enumeration.
    switch (kind) {
    case BackupKind::Daily:
        return u"napi"_s;
    case BackupKind::PreUpdate:
        return u"frissítés előtti"_s;
    case BackupKind::Manual:
        break;
    }
    return u"kézi"_s;
}

// Rounds up, so a small file never shows as nothing: 1 byte and 1024 bytes both give 1 kB, 1025
// bytes give 2 kB, and only 0 bytes give 0.
QString SizeText(qint64 bytes)
{
    // Whole kilobytes read best in a list of similar files.
    return QLocale().toString((bytes + 1023) / 1024) + u" kB"_s;
}

} // namespace

Tbiztonsagi_mentesek::Tbiztonsagi_mentesek(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"frm_biztonsagi_mentesek"_s);
    setWindowTitle(u"Biztonsági mentések"_s);
    resize(720, 460);

    auto* title = kit::Label(this, u"fejlec_label"_s, u"Biztonsági mentések"_s,
                             {.font = {.bold = true, .pixelSize = 18}});
    mappa_label = kit::Label(this, u"mappa_label"_s, QDir::toNativeSeparators(BackupFolder()),
                             {.font = {.pixelSize = 11}, .color = Qt::gray, .plainText = true});
    // The four columns follow the order of the texts from RowTexts; a change in one needs the same
    // change in the other.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels({u"Dátum"_s, u"Méret"_s, u"Árajánlatok"_s, u"Fajta"_s});
    grid_mentesek = kit::Table(this, u"grid_mentesek"_s, m_model);
    kit::SizeColumns(grid_mentesek, {.stretch = u"Fajta"_s});
    btn_mentes = kit::Button(this, u"btn_mentes"_s, u"Mentés most"_s, Look(QColor(120, 200, 120)));
    btn_visszaallitas =
        kit::Button(this, u"btn_visszaallitas"_s, u"Visszaállítás"_s, Look(QColor(240, 150, 150)));
    btn_bezaras = kit::Button(this, u"btn_bezaras"_s, u"Bezárás"_s, Look(QColor(150, 190, 240)));
    kit::Column{title,         mappa_label,
                kit::Space{6}, kit::Grow(1, grid_mentesek),
                kit::Space{6}, kit::Row{btn_mentes, btn_visszaallitas, kit::Stretch{}, btn_bezaras}}
        .Margins(18)
        .SetOn(this);

    connect(btn_mentes, &QPushButton::clicked, this, &Tbiztonsagi_mentesek::btn_mentesClick);
    connect(btn_visszaallitas, &QPushButton::clicked, this, &Tbiztonsagi_mentesek::btn_visszaallitasClick);
    connect(btn_bezaras, &QPushButton::clicked, this, &Tbiztonsagi_mentesek::btn_bezarasClick);
    // Comes last because it needs both the model and the grid.
    Refresh();
}

QStringList Tbiztonsagi_mentesek::RowTexts(const BackupInfo& backup)
{
    return {backup.made.toString(u"yyyy.MM.dd. HH:mm:ss"_s), SizeText(backup.size),
            backup.Good() ? QString::number(backup.quotes) : u"hibás"_s, KindText(backup.kind)};
}

QString Tbiztonsagi_mentesek::RestoreQuestion(const BackupInfo& backup)
{
    // The date is put in first and takes %1, the count then takes %2. The date format holds no
    // percent sign, so the second step cannot hit text already inserted.
    return u"Visszaállítja a(z) %1 mentést (%2 árajánlat)? A mostani adatokról előbb biztonsági mentés "
           "készül."_s.arg(backup.made.toString(u"yyyy.MM.dd. HH:mm:ss"_s))
               .arg(backup.quotes);
}

// Without a connection the list is simply empty. Row n of the model is entry n of m_backups, which
// the restore relies on; sorting the model alone would pick the wrong backup.
void Tbiztonsagi_mentesek::Refresh()
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    m_backups = db ? ListBackups(*db) : QList<BackupInfo>();
    // Removes the rows only; clear() would drop the column headers as well.
    m_model->removeRows(0, m_model->rowCount());
    for (const BackupInfo& backup : std::as_const(m_backups)) {
        QList<QStandardItem*> row;
        for (const QString& text : RowTexts(backup)) {
            auto* item = new QStandardItem(text);
            item->setEditable(false);
            row.append(item);
        }
        m_model->appendRow(row);
    }
    if (!m_backups.isEmpty())
        grid_mentesek->selectRow(0);
}

void Tbiztonsagi_mentesek::btn_mentesClick()
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    if (!db)
        return;
    const BackupResult made = MakeBackup(*db, BackupKind::Manual);
    // Runs after a failure too, and before the message, so the list behind the message is already
    // up to date.
    Refresh();
    TMessageDialog::Show(this, made.ok ? u"A biztonsági mentés elkészült."_s : made.message);
}

void Tbiztonsagi_mentesek::btn_visszaallitasClick()
{
    TDatabaseConnection* db = TDatabaseConnection::Instance();
    // With no current row the index is invalid and its row is -1, so the click does nothing.
    const int row = grid_mentesek->currentIndex().row();
    if (!db || row < 0 || row >= m_backups.size())
        return;
    // A copy, because Refresh replaces m_backups and a reference into it would not outlive that.
    const BackupInfo chosen = m_backups.at(row);
    if (!chosen.Good()) {
        TMessageDialog::Show(this, u"Ez a mentés hibás, nem állítható vissza."_s);
        return;
    }
    if (!Tkerdes::Ask(this, RestoreQuestion(chosen)))
        return;
    // The result carries two separate answers: reopened decides whether the catalogues are
    // attached again, ok decides which message is shown.
    const BackupResult restored = RestoreBackup(*db, chosen.path);
    // Opened again over the replaced file: the Forest store is attached again as at the start.
    if (restored.reopened)
        online::AttachInstalledCatalogues();
    Refresh();
    TMessageDialog::Show(this, restored.ok ? u"A mentés visszaállítva."_s : restored.message);
}

void Tbiztonsagi_mentesek::btn_bezarasClick()
{
    accept();
}

} // namespace w58::shell
