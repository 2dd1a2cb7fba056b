#pragma once

#include <QString>
#include <QStringList>

// Everything the client and the updater need from the operating system: the install folder
// and the paths built from it, the rights test, the desktop shell and starting a program.
namespace w58::platform {

// C:\W58_asztalos on Windows; elsewhere $W58_ASZTALOS_HOME, or ~/W58_asztalos when unset.
QString InstallFolder();

// The one way to name a file of the installation: InstallPath(u"tmp/update.zip"_s).
// The relative part must not leave the install folder; "" gives the folder itself.
QString InstallPath(const QString& relative = QString());

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const QString& path);

// Windows: true on Windows XP, or when the built-in Administrators group is enabled in the
// thread's token (else the process's token), not deny-only. Elsewhere: the install folder
// exists and the process may write into it.
bool HasInstallRights();

// Opens "mailto:" + address / the web address with the desktop's handler. False when the
// address is empty or malformed, or no handler could be started.
bool OpenMailAddress(const QString& address);
bool OpenWebAddress(const QString& url);

// Starts a program by file name, with no shell in between; workingFolder may be empty.
bool StartProgram(const QString& fileName, const QStringList& arguments = {},
                  const QString& workingFolder = QString());

} // namespace w58::platform
