/*
 * Runs the job editor modally: quote, job and customer callback are set before exec, and the
 * result is read from the editor once it has closed.
 */
#include "W58KitchenEditor.h"

#include "Torlapabasic_bevitel.h"

namespace w58::kitchen {

bool OpenKitchenJobEditor(QWidget* parent, const QString& quoteId, const QString& jobId,
                          std::function<void(const QString& quoteId)> editCustomer)
{
    Torlapabasic_bevitel editor(parent);
    editor.SetQuote(quoteId);
    editor.SetJobExists(!jobId.isEmpty());
    editor.SetJobId(jobId);
    editor.SetCustomerEditor(std::move(editCustomer));
    editor.exec();
    return editor.JobReady();
}

} // namespace w58::kitchen
