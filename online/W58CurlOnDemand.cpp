// libcurl loaded when the first transfer starts, not with the program: the system's libcurl brings
// a tree of some thirty libraries (its protocols, TLS and name libraries) that the log-in screen
// would otherwise wait for. The few entry points the FTP client calls are defined here and forward
// to the library opened on first use. Without it, no handle comes into being and the client
// reports that it cannot connect. (The Windows build links its own lean libcurl directly.)
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct Libcurl
{
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    bool loaded = false;
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Libcurl& Library()
{
    static Libcurl curl;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the rest of the run, as a linked library would be.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            library = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        Libcurl found;
        found.loaded = Resolve(library, "curl_global_init", found.global_init) &&
                       Resolve(library, "curl_easy_init", found.easy_init) &&
                       Resolve(library, "curl_easy_cleanup", found.easy_cleanup) &&
                       Resolve(library, "curl_easy_reset", found.easy_reset) &&
                       Resolve(library, "curl_easy_perform", found.easy_perform) &&
                       Resolve(library, "curl_easy_setopt", found.easy_setopt) &&
                       Resolve(library, "curl_easy_getinfo", found.easy_getinfo) &&
                       Resolve(library, "curl_easy_strerror", found.easy_strerror);
        if (found.loaded)
            curl = found;
    });
    return curl;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    const Libcurl& curl = Library();
    return curl.loaded ? curl.global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    const Libcurl& curl = Library();
    return curl.loaded ? curl.easy_init() : nullptr;
}

// A handle exists only when the library was loaded, so the calls below need not check.
void curl_easy_cleanup(CURL* handle)
{
    Library().easy_cleanup(handle);
}

void curl_easy_reset(CURL* handle)
{
    Library().easy_reset(handle);
}

CURLcode curl_easy_perform(CURL* handle)
{
    return Library().easy_perform(handle);
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    // One value follows the option; its kind comes from the option's number range, as libcurl
    // reads it itself.
    va_list args;
    va_start(args, option);
    const Libcurl& curl = Library();
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl.easy_setopt(handle, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = curl.easy_setopt(handle, option, va_arg(args, curl_off_t));
    else // object, function and blob pointers
        result = curl.easy_setopt(handle, option, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return Library().easy_getinfo(handle, info, out);
}

const char* curl_easy_strerror(CURLcode code)
{
    const Libcurl& curl = Library();
    return curl.loaded ? curl.easy_strerror(code) : "libcurl is not available";
}

} // extern "C"
