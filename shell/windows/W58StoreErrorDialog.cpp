#include "W58StoreErrorDialog.h"

#include "CN_CommonErrorFunctions.h"
#include "DB_DatabaseConnection.h"

#include <cstdlib>

using namespace w58::common;
using namespace w58::store;

namespace w58::shell {

void ConnectStoreErrorDialog(TDatabaseConnection& connection)
{
    connection.SetErrorSink(
        [](const QString& message, const QString& statement, TDatabaseConnection::Severity severity) {
            const bool fatal = severity == TDatabaseConnection::Severity::Fatal;
            CN_CommonErrorFunctions::ShowErrorDialog(message, statement, fatal);
            // The sink of a fatal failure must not return, dialog or none.
            if (fatal)
                std::exit(EXIT_FAILURE);
        });
}

} // namespace w58::shell
