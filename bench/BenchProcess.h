#pragma once

#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>
#else
#include <time.h>
#endif

// What a benchmark's child process reports of itself: moments on the machine's monotonic clock
// (the same for every process, so a child's moments compare with its parent's), the CPU time of
// the calling thread and of the whole process, and the shared libraries it has loaded.
namespace w58::bench {

inline long long Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#ifdef _WIN32
inline long long FileTimeNs(const FILETIME& time)
{
    return ((static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) * 100;
}
#endif

// CPU time of this thread since it started, in ns (the main thread's includes the loading of the
// program's libraries before main).
inline long long ThreadCpuNs()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return FileTimeNs(kernel) + FileTimeNs(user);
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
#endif
}

// CPU time of all threads of the process, in ns.
inline long long ProcessCpuNs()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return FileTimeNs(kernel) + FileTimeNs(user);
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
#endif
}

// The shared libraries (DLLs) mapped into this process now, the program itself not counted.
inline int LoadedLibraries()
{
#ifdef _WIN32
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    int count = 0;
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module))
        ++count;
    CloseHandle(snapshot);
    return count - 1;
#else
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return -1;
    std::set<std::string> files;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        const char* path = std::strchr(line, '/');
        if (path && std::strstr(path, ".so"))
            files.insert(path);
    }
    std::fclose(maps);
    return int(files.size());
#endif
}

} // namespace w58::bench
