#pragma once

namespace w58::store {
class TDatabaseConnection;
} // namespace w58::store

namespace w58::shell {

// The program body's hook-up of the store to the error dialog: every failing statement of the
// connection then shows TErrorDialog with the layer's message ("Hiba történt a művelet során!")
// and the statement text, from any thread; a fatal one ends the program after "OK".
void ConnectStoreErrorDialog(store::TDatabaseConnection& connection);

} // namespace w58::shell
