#pragma once

#include "W58Backup.h"

#include <QDialog>
#include <QList>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace w58::common {
class TZelkaButton;
} // namespace w58::common

namespace w58::shell {

// "Biztonsági mentések": the backups of the main store, newest first, with their date, size and
// quote count; a new backup on demand, and the chosen one restored after a question (the store as
// it is now saved as a backup first).
class Tbiztonsagi_mentesek : public QDialog
{
    Q_OBJECT
public:
    explicit Tbiztonsagi_mentesek(QWidget* parent = nullptr);

    // The backups the list shows, in its order.
    const QList<store::BackupInfo>& Backups() const { return m_backups; }
    // The question asked before a restore.
    static QString RestoreQuestion(const store::BackupInfo& backup);
    // A backup's row: date, size, quotes (or that it is damaged), kind.
    static QStringList RowTexts(const store::BackupInfo& backup);

public slots:
    void btn_mentesClick();
    void btn_visszaallitasClick();
    void btn_bezarasClick();

private:
    void Refresh();

    QList<store::BackupInfo> m_backups;
    QStandardItemModel* m_model = nullptr;
    QTableView* grid_mentesek = nullptr;
    QLabel* mappa_label = nullptr;
    common::TZelkaButton* btn_mentes = nullptr;
    common::TZelkaButton* btn_visszaallitas = nullptr;
    common::TZelkaButton* btn_bezaras = nullptr;
};

} // namespace w58::shell
