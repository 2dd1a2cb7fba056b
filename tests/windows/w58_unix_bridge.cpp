// A Windows stand-in for a Linux program that the tests run (the Python test servers, pdftotext,
// openssl, the sqlcipher shell, zip, md5sum) when the suite runs under Wine. Wine starts a Linux
// program from a Windows process without a process handle and without the pipes of QProcess, so
// this program is what the test starts instead: it is named after the Linux program (python3.exe,
// pdftotext.exe, ...), hands its arguments and working folder over loopback to the bridge server
// (w58_unix_bridge.py, started by scripts/test-windows), relays standard input, output and error,
// and ends with the Linux program's exit code. Plain Win32, so it needs no DLL.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::string Environment(const wchar_t* name)
{
    wchar_t buffer[512];
    const DWORD size = GetEnvironmentVariableW(name, buffer, 512);
    return size > 0 && size < 512 ? Utf8(buffer) : std::string();
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "w58_unix_bridge: %s\n", what);
    std::fflush(stderr);
    ExitProcess(125);
}

bool SendAll(SOCKET socket, const char* data, size_t size)
{
    while (size > 0) {
        const int sent = send(socket, data, int(size), 0);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

bool ReceiveAll(SOCKET socket, char* data, size_t size)
{
    while (size > 0) {
        const int got = recv(socket, data, int(size), 0);
        if (got <= 0)
            return false;
        data += got;
        size -= size_t(got);
    }
    return true;
}

void PutField(std::string& out, const std::string& value)
{
    const uint32_t size = uint32_t(value.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((size >> shift) & 0xff));
    out += value;
}

// A frame: one type byte, a 4-byte big-endian length, the data.
bool SendFrame(SOCKET socket, char type, const char* data, uint32_t size)
{
    std::string frame(1, type);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(char((size >> shift) & 0xff));
    frame.append(data, size);
    return SendAll(socket, frame.data(), frame.size());
}

SOCKET g_socket = INVALID_SOCKET;

DWORD WINAPI PumpStandardInput(void*)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char buffer[16384];
    DWORD got = 0;
    while (input != nullptr && input != INVALID_HANDLE_VALUE &&
           ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        if (!SendFrame(g_socket, 'I', buffer, got))
            return 0;
    }
    SendFrame(g_socket, 'E', "", 0);
    return 0;
}

void WriteAll(DWORD which, const char* data, size_t size)
{
    const HANDLE handle = GetStdHandle(which);
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, DWORD(size), &written, nullptr) || written == 0)
            return;
        data += written;
        size -= written;
    }
}

} // namespace

int main()
{
    const std::string port = Environment(L"W58_UNIX_BRIDGE_PORT");
    const std::string token = Environment(L"W58_UNIX_BRIDGE_TOKEN");
    if (port.empty() || token.empty())
        Fail("W58_UNIX_BRIDGE_PORT and W58_UNIX_BRIDGE_TOKEN are not set (scripts/test-windows sets them)");

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program = self;
    program = program.substr(program.find_last_of(L"\\/") + 1);
    if (program.size() > 4 && _wcsicmp(program.c_str() + program.size() - 4, L".exe") == 0)
        program.resize(program.size() - 4);

    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t cwd[MAX_PATH * 4];
    GetCurrentDirectoryW(MAX_PATH * 4, cwd);

    std::string request;
    PutField(request, token);
    PutField(request, Utf8(program.c_str()));
    PutField(request, Utf8(cwd));
    PutField(request, std::to_string(argc > 0 ? argc - 1 : 0));
    for (int i = 1; i < argc; ++i)
        PutField(request, Utf8(argv[i]));

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        Fail("no Winsock");
    g_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(u_short(std::atoi(port.c_str())));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (g_socket == INVALID_SOCKET ||
        connect(g_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Fail("the bridge server does not answer on loopback");
    if (!SendAll(g_socket, request.data(), request.size()))
        Fail("the bridge server closed the connection");

    CloseHandle(CreateThread(nullptr, 0, PumpStandardInput, nullptr, 0, nullptr));

    std::vector<char> data;
    for (;;) {
        unsigned char header[5];
        if (!ReceiveAll(g_socket, reinterpret_cast<char*>(header), 5))
            Fail("the bridge server closed the connection before the program ended");
        const uint32_t size = (uint32_t(header[1]) << 24) | (uint32_t(header[2]) << 16) |
                              (uint32_t(header[3]) << 8) | uint32_t(header[4]);
        data.resize(size);
        if (size > 0 && !ReceiveAll(g_socket, data.data(), size))
            Fail("the bridge server closed the connection in a frame");
        if (header[0] == 'O')
            WriteAll(STD_OUTPUT_HANDLE, data.data(), size);
        else if (header[0] == 'R')
            WriteAll(STD_ERROR_HANDLE, data.data(), size);
        else if (header[0] == 'X')
            ExitProcess(UINT(std::atoi(std::string(data.begin(), data.end()).c_str())));
    }
}
