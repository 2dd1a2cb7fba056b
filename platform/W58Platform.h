#pragma once

#include "W58Error.h"

#include <QString>
#include <QStringList>

// Everything the client and the updater need from the operating system: the install folder
// and the paths built from it, the rights test, the desktop shell and starting a program.
// Paths are returned in Qt form ('/' separators); convert with QDir::toNativeSeparators()
// before showing one to the user.
namespace w58::platform {

// A relative path that would lead out of the install folder; what() names the path.
class PathError : public W58Error
{
public:
    explicit PathError(const QString& message);
};

// C:\W58_asztalos on Windows; elsewhere $W58_ASZTALOS_HOME, or ~/W58_asztalos when unset.
// Read on every call, so a test may point the variable at a fresh folder at any time.
QString InstallFolder();

// True when `relative` names something inside the install folder: no absolute path, drive
// letter, UNC name or ':' (alternate data streams), no ".." component (nor one made of dots and
// blanks only, which Windows shortens to ".."), no NUL. '\' counts as a separator everywhere, so
// names written on Windows (archive entries, settings) work unchanged. "" is the folder itself.
bool IsSafeRelativePath(const QString& relative);

// The one way to name a file of the installation: InstallPath(u"tmp/update.zip"_s).
// "" gives the folder itself. Throws PathError when IsSafeRelativePath(relative) is false: an
// escape is a fault of the caller or of outside data, and an empty path would silently mean the
// current folder.
QString InstallPath(const QString& relative = QString());

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const QString& path);

// Renames source over target in one step: target names either its old file or the new one at
// every moment, never nothing (POSIX rename(2); MoveFileExW with MOVEFILE_REPLACE_EXISTING on
// Windows, where QFile::rename refuses an existing target). Both must lie in one folder. The
// content reaches the disk before the new name does. False when nothing was renamed.
bool RenameOver(const QString& source, const QString& target);

// A second name for an existing file (a hard link); false where the file system has none or the
// name is taken.
bool LinkFile(const QString& existing, const QString& link);

// Windows: true on Windows XP, or when the built-in Administrators group is enabled in the
// thread's token (else the process's token), not deny-only. Elsewhere: the install folder
// exists and the process can really create a file in it (a probe file, so that a root process
// or an ACL is judged by what the file system does, not by the mode bits).
bool HasInstallRights();

// What the desktop shell is handed, or "" when the address is refused. Mail: one address
// (one '@', no blanks, no ',' or ';', no leading '-'; a leading "mailto:" is dropped), turned
// into "mailto:" + the percent-encoded address. Web: http or https only; an address without a
// scheme ("www.example.hu") gets "http://"; file:, javascript: and any other scheme are refused.
QString MailToUrl(const QString& address);
QString WebUrl(const QString& address);

// Opens MailToUrl(address) / WebUrl(url) with the desktop's handler (no shell command line in
// between). False when the address is refused or no handler could be started.
bool OpenMailAddress(const QString& address);
bool OpenWebAddress(const QString& url);

// Starts a program by file name, with no shell in between; each argument reaches the program
// unchanged. workingFolder may be empty (the current folder is inherited). Pass a full path
// (InstallPath(...)): a bare name is looked up in PATH (Windows: the current folder first).
// Windows uses the shell's default verb, so a program that asks for elevation gets the prompt.
bool StartProgram(const QString& fileName, const QStringList& arguments = {},
                  const QString& workingFolder = QString());

} // namespace w58::platform
