// The program body: the main window, the error dialog, the data module, then the message loop.
#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"
#include "ErrorDialog.h"
#include "W58Application.h"
#include "W58StoreErrorDialog.h"
#include "W58main.h"

int main(int argc, char** argv)
{
    TW58Application app(argc, argv);
    TMainForm mainForm;
    TErrorDialog errorDialog(&mainForm);
    TDatabaseConnection database;
    w58::shell::ConnectStoreErrorDialog(database);
    try {
        database.Open();
    } catch (const std::exception& error) {
        // The program goes on; every statement that needs the store then reports its failure.
        CN_CommonErrorFunctions::ShowException(error);
    }
    mainForm.show();
    return app.exec();
}
