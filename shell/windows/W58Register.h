#pragma once

#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QTabWidget;
class QTableView;

namespace w58::common {
class TZelkaButton;
class TZelkaLabeledEdit;
} // namespace w58::common

namespace w58::store {
class TLister;
} // namespace w58::store

namespace w58::shell {

// The register of the logged-in user inside the main window's functionpanel: the quotes in work
// and the free notes, with their actions.
class TQuoteRegister : public QWidget
{
    Q_OBJECT
public:
    explicit TQuoteRegister(QWidget* parent = nullptr);

    // Fills the quote list; the main window calls it at log-in.
    void RefreshQuotes();
    void RefreshNotes();
    // The focus into the name filter, the caret at its end: where typing starts after log-in and
    // on coming back to the quotes page.
    void FocusFilter();

    // The selected quote's column (empty on an empty list).
    QString SelectedQuote(const QString& column) const;
    // Makes the quote the selected one, clearing the name filter when it leaves the quote out;
    // false when the list does not hold it even so.
    bool SelectQuote(const QString& quoteId);

public slots:
    void btn_uj_rendelesClick();
    void btn_rendeles_modositasClick();
    void btn_rendeles_torlesClick();
    void btn_megrendelemClick();
    void btn_arajanlat_masolasaClick();
    void btn_uj_feljegyzesClick();
    void btn_feljegyzes_modositasClick();
    void btn_feljegyzes_torlesClick();
    void filter_megrendelo_neveChange();
    void MainPageChange(int page);
    void DataSource1DataChange();
    void RendelesPopupPopup();
    void EgyediRendelesazonositoClick();

private:
    // The one place that knows which editor opens a quote of a type.
    void OpenQuoteEditor(const QString& quoteId, const QString& type);
    void EditCustomer(const QString& quoteId);
    // Drops the quote's waiting send, with a message, when the quote changed since its ordering.
    void DropChangedSend(const QString& quoteId);

    store::TLister* m_quotes;
    store::TLister* m_notes;
    QTabWidget* MainPage;
    QTableView* DBGridArajanlatok;
    QTableView* DBGridFeljegyzesek;
    common::TZelkaLabeledEdit* filter_megrendelo_neve;
    QFrame* korabbi_panel;
    QMenu* RendelesPopup;
    QAction* m_numberEntry;
    QAction* m_assignEntry;
};

} // namespace w58::shell
