// The Win32 platform code, built with mingw-w64 and run under Wine (or on Windows itself).
// No Qt: each check prints what failed and the exit status counts the failures.

#include "W58Platform_win.h"
#include "W58RelativePath.h"
#include "W58WinArguments.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace win = w58::platform::win;

namespace {

// Raised only in Check and read at the end of main, so a failed check does not stop the ones after
// it. Any value above zero makes the exit status 1; the count itself goes to stderr.
int failures = 0;

// The C runtime's %ls stops at the first accent; UTF-8 shows the whole path.
std::string Utf8(const std::wstring& text)
{
    // With no buffer this call only measures. The length is passed explicitly, so no closing NUL
    // is counted: L"é" gives 2. Empty text gives 0 and ends as an empty string.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void Check(bool ok, const char* what, const std::wstring& detail = std::wstring())
{
    if (ok)
        return;
    // Read before Utf8 and fprintf, which may overwrite it. When the failed check compared plain
    // values, the number is just what some earlier call left behind.
    const DWORD error = GetLastError();
    ++failures;
    std::fprintf(stderr, "FAIL: %s %s (error %lu)\n", what, Utf8(detail).c_str(), error);
}

bool WriteFileText(const std::wstring& path, const std::string& text)
{
    // Share mode 0 makes this fail while another handle is open on the file, so callers close
    // theirs first. CREATE_ALWAYS empties a file left from an earlier step.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    return ok;
}

std::string ReadFileText(const std::wstring& path)
{
    // Sharing must allow the access that handles already open have, and theirs must allow reading;
    // this lets TestReplaceOpenFile read a file it still holds open.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    // One read of at most 256 bytes is enough for the short test texts. A failed read returns an
    // empty string and a file that cannot be opened "<missing>", so neither matches an expected
    // text.
    char buffer[256];
    DWORD read = 0;
    std::string text;
    if (ReadFile(file, buffer, sizeof(buffer), &read, nullptr))
        text.assign(buffer, read);
    CloseHandle(file);
    return text;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory bit alone would report a missing
    // path as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void TestRelativePaths()
{
    // Paths that climb out, start at a root or contain a colon: "C:x" depends on the drive's
    // current folder and "a:stream" names an alternate stream. Windows drops trailing dots and
    // blanks from names, so a part such as ".. " must not pass as an ordinary name.
    const wchar_t* refused[] = {L"..",   L"../x",      L"tmp/../../x",   L"tmp\\..\\..\\x",
                                L"/abs", L"\\abs",     L"\\\\server\\x", L"C:/W58",
                                L"C:x",  L"c:\\x",     L"a:stream",      L"...",
                                L". .",  L"tmp/.. /x", L"tmp\\. . \\x"};
    std::vector<std::wstring> parts;
    for (const wchar_t* path : refused)
        Check(!w58::platform::SplitRelativePath(std::wstring_view(path), parts),
              "refused path accepted:", path);

    // The explicit length 3 carries the NUL into the view; built from the pointer alone it would
    // end after "a".
    Check(!w58::platform::SplitRelativePath(std::wstring_view(L"a\0b", 3), parts), "NUL in a path accepted");

    struct Accepted
    {
        const wchar_t* path;
        std::vector<std::wstring> parts;
    };
    // Both separators split, while empty and "." parts vanish: "./pictures//fejlec.png" gives two
    // parts. Dots inside or in front of a name stay.
    const Accepted accepted[] = {
        {L"", {}},
        {L"tmp/update.zip", {L"tmp", L"update.zip"}},
        {L"tmp\\update.zip", {L"tmp", L"update.zip"}},
        {L"./pictures//fejlec.png", {L"pictures", L"fejlec.png"}},
        {L"a..b/.hidden", {L"a..b", L".hidden"}},
        {L"árvíztűrő tükörfúrógép/x y.txt", {L"árvíztűrő tükörfúrógép", L"x y.txt"}},
    };
    for (const Accepted& c : accepted) {
        // The same vector serves every call, so the comparison also fails if parts of the previous
        // path are left in it.
        const bool ok = w58::platform::SplitRelativePath(std::wstring_view(c.path), parts);
        Check(ok && parts == c.parts, "safe path split wrongly:", c.path);
    }
}

// The install folder is named in both cases in the field; the file system must not care.
void TestInstallFolderCase()
{
    const std::wstring folder =
        std::wstring(L"C:\\") + reinterpret_cast<const wchar_t*>(w58::platform::InstallFolderName);
    // Remembered so that the clean-up removes the folder only if this test created it.
    const bool existed = IsFolder(folder);
    Check(existed || CreateDirectoryW(folder.c_str(), nullptr), "cannot create", folder);
    // The literal must spell the same name as InstallFolderName, apart from case; change them
    // together.
    Check(IsFolder(L"c:\\w58_asztalos"), "the lower-case name does not find", folder);
    const std::wstring probe = folder + L"\\Kis_Nagy.txt";
    Check(WriteFileText(probe, "eset"), "cannot write", probe);
    Check(ReadFileText(L"c:\\w58_asztalos\\kis_nagy.TXT") == "eset", "case-blind read failed for", probe);
    DeleteFileW(probe.c_str());
    if (!existed)
        RemoveDirectoryW(folder.c_str());
}

// Whatever the prefix makes of the user, the answer must agree with the system's own check.
void TestRights()
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    Check(AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0,
                                   0, 0, 0, 0, 0, &administrators),
          "AllocateAndInitializeSid");
    BOOL member = FALSE;
    // A null token means the caller's own. Only an enabled group counts, so an administrator
    // running without elevation under UAC is reported as not a member.
    Check(CheckTokenMembership(nullptr, administrators, &member), "CheckTokenMembership");
    FreeSid(administrators);

    const bool xp = win::IsWindowsXp();
    const bool admin = win::HasAdministratorsGroup();
    std::printf("rights: Windows XP %s, Administrators group %s (system says %s), install rights %s\n",
                xp ? "yes" : "no", admin ? "enabled" : "not enabled", member ? "member" : "not member",
                win::HasInstallRights() ? "yes" : "no");
    Check(admin == (member != FALSE), "HasAdministratorsGroup disagrees with CheckTokenMembership");
    // On XP the answer must be yes even without the group; elsewhere it must equal admin.
    Check(win::HasInstallRights() == (xp || admin), "HasInstallRights is not XP-or-administrator");
}

// The quoting must survive the system's own splitting of a command line.
void TestArgumentQuoting()
{
    // An empty argument disappears unless quoted. One with blanks that ends in a backslash needs
    // that backslash doubled, or it would escape the closing quote.
    const std::vector<std::vector<std::wstring>> cases = {
        {L"plain"},
        {L""},
        {L"két szó", L"C:\\W58 asztalos\\árvíz tűrő\\"},
        {L"a\"b", L"\\\"", L"x\\\\"},
        {L"tab\there", L"trailing\\", L"\\\\server\\share\\"},
        {L"--frissites", L"C:\\W58_asztalos\\tmp\\update.zip"},
    };
    for (const std::vector<std::wstring>& arguments : cases) {
        // The system splits the first word by simpler rules, without backslash escapes, so a
        // program name stands there and the tested arguments start at index 1.
        const std::wstring line = L"W58_asztalos.exe " + win::JoinArguments(arguments);
        int count = 0;
        LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
        // The count is compared first, which keeps the i - 1 index below inside arguments: two
        // arguments must give a count of 3. A null argv skips the loop.
        bool same = argv && count == int(arguments.size()) + 1;
        for (int i = 1; same && i < count; ++i)
            same = arguments[std::size_t(i - 1)] == argv[i];
        Check(same, "arguments changed on the way:", line);
        // The pointers and strings are one block, released by a single call.
        LocalFree(argv);
    }
}

// Refusals that must come before any process is started.
void TestShellStartRefusals(const std::wstring& folder)
{
    Check(!win::ShellStart(L"", {L"x"}, L""), "an empty program name was started");
    const std::wstring missing = folder + L"\\nincs ilyen program.exe";
    Check(!win::ShellStart(missing, {}, L""), "a missing program reported as started:", missing);
}

// The updater's case: the file being replaced is open, as a running program's file is.
void TestReplaceOpenFile(const std::wstring& folder)
{
    const std::wstring target = folder + L"\\W58_asztalos.exe";
    const std::wstring staged = folder + L"\\új változat.exe";
    const std::wstring previous = folder + L"\\W58_asztalos.exe.régi";
    Check(WriteFileText(target, "régi"), "cannot write", target);
    Check(WriteFileText(staged, "új"), "cannot write", staged);

    // Open the way the loader holds a program: others may read and delete (rename), not write.
    HANDLE running = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(running != INVALID_HANDLE_VALUE, "cannot open", target);
    // An open handle follows the file, not its name. After this rename running holds previous, and
    // the name target is free for the next one.
    Check(win::RenameOver(target, previous), "cannot move the open file aside:", target);
    Check(win::RenameOver(staged, target), "cannot move the new file in:", target);
    Check(ReadFileText(target) == "új", "the new file is not in place:", target);
    Check(ReadFileText(previous) == "régi", "the old file was lost:", previous);
    CloseHandle(running);

    // Straight over an open file: the system may refuse (older Windows and Wine do, which is why
    // the updater moves the file aside first), but never leaves half of each.
    Check(WriteFileText(staged, "harmadik"), "cannot write", staged);
    running = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Both outcomes pass; each branch checks that target and its text fit the answer RenameOver
    // gave.
    if (win::RenameOver(staged, target)) {
        std::printf("replace: an open file was replaced in one step\n");
        Check(ReadFileText(target) == "harmadik", "the replacement is not in place:", target);
    } else {
        std::printf("replace: an open file is not replaced in one step (error %lu)\n", GetLastError());
        Check(ReadFileText(target) == "új", "the open file changed on a refused replace:", target);
        Check(ReadFileText(staged) == "harmadik", "the new file was lost on a refused replace:", staged);
    }
    CloseHandle(running);
    // Either "harmadik" or "új", depending on the branch taken; the checks below compare with it.
    const std::string current = ReadFileText(target);

    // A holder that forbids deletion keeps its file, and the new one stays where it was.
    Check(WriteFileText(staged, "negyedik"), "cannot write", staged);
    // Without FILE_SHARE_DELETE the system refuses to rename or replace the file while this handle
    // is open.
    running = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(!win::RenameOver(staged, target), "replaced a file whose holder forbids it:", target);
    Check(ReadFileText(target) == current, "the locked file changed:", target);
    Check(ReadFileText(staged) == "negyedik", "the new file was lost:", staged);
    CloseHandle(running);

    Check(win::LinkFile(target, folder + L"\\kapcsolat.exe"), "cannot hard-link", target);
    Check(ReadFileText(folder + L"\\kapcsolat.exe") == current, "the link does not show the file");

    // main can remove the folder only when it is empty, so every name used here has to go.
    for (const std::wstring& name : {target, staged, previous, folder + L"\\kapcsolat.exe"})
        DeleteFileW(name.c_str());
}

} // namespace

int main()
{
    wchar_t temp[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    // For a buffer that is too small the call returns the size it needs, hence the upper bound.
    if (length == 0 || length >= MAX_PATH) {
        std::fprintf(stderr, "FAIL: no temporary folder\n");
        return 1;
    }
    // Accents and blanks in every path the file tests use.
    const std::wstring folder =
        std::wstring(temp) + L"W58 próba árvíztűrő " + std::to_wstring(GetCurrentProcessId());
    // The process id keeps parallel runs apart. An existing folder of that name is an error, so
    // the file tests start in an empty one.
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        std::fprintf(stderr, "FAIL: cannot create %ls\n", folder.c_str());
        return 1;
    }

    TestRelativePaths();
    TestInstallFolderCase();
    TestRights();
    TestArgumentQuoting();
    TestShellStartRefusals(folder);
    TestReplaceOpenFile(folder);

    RemoveDirectoryW(folder.c_str());
    if (failures != 0) {
        std::fprintf(stderr, "%d Windows platform check(s) failed\n", failures);
        return 1;
    }
    std::printf("Windows platform checks passed\n");
    return 0;
}
