#pragma once

#include <string>
#include <vector>

// The Win32 side of W58Platform, kept free of Qt so that it builds with the plain mingw-w64
// compiler. Strings are UTF-16 (std::wstring); W58Platform.cpp converts from QString.
namespace w58::platform::win {

// Windows XP (NT 5.1), read with RtlGetVersion so that no compatibility shim lies about it.
bool IsWindowsXp();

// The built-in Administrators group is enabled in the thread's token (the process's token when
// the thread has none) and is not marked deny-only. True also where the system has no tokens.
bool HasAdministratorsGroup();

// IsWindowsXp() || HasAdministratorsGroup().
bool HasInstallRights();

// ShellExecuteW with the "open" verb on a URL (mailto:, http:, https:), shown normally.
bool ShellOpen(const std::wstring& url);

// ShellExecuteExW with the default verb: the program, its arguments (quoted here for the
// program's C runtime) and the working folder (empty: the current one), shown normally.
bool ShellStart(const std::wstring& fileName, const std::vector<std::wstring>& arguments,
                const std::wstring& workingFolder);

// MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
bool RenameOver(const std::wstring& source, const std::wstring& target);

// CreateHardLinkW(link, existing).
bool LinkFile(const std::wstring& existing, const std::wstring& link);

} // namespace w58::platform::win
