// The program body: the main window, the error dialog, the data module, then the message loop.
#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"
#include "TErrorDialog.h"
#include "W58Application.h"
#include "W58QtTexts.h"
#include "W58StoreErrorDialog.h"
#include "W58StoreKeys.h"
#include "W58main.h"

using namespace w58::common;
using namespace w58::shell;
using namespace w58::store;

int main(int argc, char** argv)
{
    // Deriving the keys of the log-in's store files is most of the start; it runs while the
    // window is built.
    w58::store::BeginStartupKeys();
    TW58Application app(argc, argv);
    // Qt's own texts (file and print dialogs, preview, standard buttons) in Hungarian; without
    // the translation file they stay English.
    LoadQtTranslations(app);
    TMainForm mainForm;
    TErrorDialog errorDialog(&mainForm);
    TDatabaseConnection database;
    w58::shell::ConnectStoreErrorDialog(database);
    // The window shows at once; the log-in waits for the stores (its activation waits as well).
    mainForm.setEnabled(false);
    database.OpenInBackground(&mainForm, [&mainForm, &database](std::exception_ptr failure) {
        mainForm.setEnabled(true);
        // The first screen stands; what only transfers open is keyed meanwhile.
        w58::store::BeginTransferKeys(database.Keys());
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            // The program goes on; every statement that needs the store then reports its failure.
            CN_CommonErrorFunctions::ShowException(error);
        }
    });
    mainForm.show();
    return app.exec();
}
