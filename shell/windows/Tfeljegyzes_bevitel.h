#pragma once

#include "W58EntryDialog.h"

namespace w58::shell {

// A note of the register: a new one, or a stored one to change. "Rögzítés" writes the text with
// the current user and time as its recording data and closes.
//
//   Tfeljegyzes_bevitel dialog(Tfeljegyzes_bevitel::Mode::Edit, noteId, this);
//   dialog.exec();
class Tfeljegyzes_bevitel : public TW58EntryDialog
{
    Q_OBJECT
public:
    enum class Mode { New, Edit };
    static constexpr int TextLimit = 200;

    // noteId: the feljegyzes_id of the note to change (Edit); ignored for New.
    Tfeljegyzes_bevitel(Mode mode, const QString& noteId, QWidget* parent = nullptr);

public slots:
    void btn_rogzitesClick();
    void btn_megsemClick();

protected:
    void FormOpen() override;

private:
    Mode m_mode;
    QString m_noteId;

    common::TZelkaLabeledEdit* feljegyzes;
    common::TZelkaButton* btn_rogzites;
    common::TZelkaButton* btn_megsem;
};

} // namespace w58::shell
