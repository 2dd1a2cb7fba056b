#ifdef _WIN32

#include "W58Platform_win.h"
#include "W58WinArguments.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <memory>

namespace w58::platform::win {

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

struct SidFreer
{
    void operator()(PSID sid) const { FreeSid(sid); }
};
using UniqueSid = std::unique_ptr<void, SidFreer>;

// Shell handlers may use COM; the calling thread may or may not have initialised it.
class ComScope
{
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};

// The thread's token when it impersonates, else the process's. Any other failure to open the
// thread's token is a failed test, not a reason to judge by the process instead.
UniqueHandle OpenQueryToken(bool& noTokens)
{
    noTokens = false;
    HANDLE token = nullptr;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token))
        return UniqueHandle(token);
    DWORD error = GetLastError();
    if (error == ERROR_NO_TOKEN) {
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return UniqueHandle(token);
        error = GetLastError();
    }
    noTokens = error == ERROR_CALL_NOT_IMPLEMENTED;
    return UniqueHandle();
}

} // namespace

bool IsWindowsXp()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return false;
    // Through void(*)() so that the compiler accepts the cast from FARPROC.
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (!rtlGetVersion)
        return false;
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (rtlGetVersion(&info) != 0)
        return false;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion == 5 && info.dwMinorVersion == 1;
}

bool HasAdministratorsGroup()
{
    bool noTokens = false;
    const UniqueHandle token = OpenQueryToken(noTokens);
    if (!token)
        return noTokens; // a system without a security model has nobody to ask for rights

    DWORD size = 0;
    GetTokenInformation(token.get(), TokenGroups, nullptr, 0, &size);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return false;
    // DWORD-aligned storage for the variable-length TOKEN_GROUPS.
    std::unique_ptr<DWORD[]> buffer(new DWORD[(size + sizeof(DWORD) - 1) / sizeof(DWORD)]);
    if (!GetTokenInformation(token.get(), TokenGroups, buffer.get(), size, &size))
        return false;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.get());

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID rawSid = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                  0, 0, 0, 0, &rawSid))
        return false;
    const UniqueSid administrators(rawSid);

    for (DWORD i = 0; i < groups->GroupCount; ++i) {
        const SID_AND_ATTRIBUTES& group = groups->Groups[i];
        if (!EqualSid(group.Sid, administrators.get()))
            continue;
        // Under UAC a filtered token still lists the group, but only for deny checks.
        if ((group.Attributes & SE_GROUP_USE_FOR_DENY_ONLY) != 0)
            return false;
        return (group.Attributes & SE_GROUP_ENABLED) != 0;
    }
    return false;
}

bool HasInstallRights()
{
    return IsWindowsXp() || HasAdministratorsGroup();
}

bool ShellOpen(const std::wstring& url)
{
    const ComScope com;
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool ShellStart(const std::wstring& fileName, const std::vector<std::wstring>& arguments,
                const std::wstring& workingFolder)
{
    if (fileName.empty())
        return false;
    const ComScope com;
    const std::wstring parameters = JoinArguments(arguments);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The caller often ends right after starting (client -> updater -> client): NOASYNC lets
    // the shell finish the start before this returns. No error boxes: the caller reports.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = nullptr;
    info.lpFile = fileName.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = workingFolder.empty() ? nullptr : workingFolder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

bool RenameOver(const std::wstring& source, const std::wstring& target)
{
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           0;
}

bool LinkFile(const std::wstring& existing, const std::wstring& link)
{
    return CreateHardLinkW(link.c_str(), existing.c_str(), nullptr) != 0;
}

} // namespace w58::platform::win

#endif // _WIN32
