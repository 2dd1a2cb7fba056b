#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rule for a file name inside the installation, in plain standard C++ so that the Windows
// test program (no Qt) checks the same code the client runs. Works on any UTF-16 or wide string.
namespace w58::platform {

inline constexpr char16_t InstallFolderName[] = u"W58_asztalos";

// The components of a safe relative path, '\' read as a separator; false when it leaves the
// folder: a leading separator, a drive letter or stream (any ':'), a NUL, "..", or a name
// Windows shortens to ".." by dropping trailing dots and blanks.
template <typename Char>
bool SplitRelativePath(std::basic_string_view<Char> path, std::vector<std::basic_string<Char>>& parts)
{
    parts.clear();
    if (!path.empty() && (path.front() == Char('/') || path.front() == Char('\\')))
        return false;
    std::basic_string<Char> part;
    const auto finishPart = [&parts, &part]() {
        if (part.empty() || part == std::basic_string<Char>(1, Char('.'))) {
            part.clear();
            return true;
        }
        bool onlyDotsAndBlanks = true;
        for (const Char c : part) {
            if (c != Char('.') && c != Char(' ')) {
                onlyDotsAndBlanks = false;
                break;
            }
        }
        if (onlyDotsAndBlanks)
            return false;
        parts.push_back(part);
        part.clear();
        return true;
    };
    for (const Char c : path) {
        if (c == Char(':') || c == Char(0))
            return false;
        if (c == Char('/') || c == Char('\\')) {
            if (!finishPart())
                return false;
            continue;
        }
        part.push_back(c);
    }
    return finishPart();
}

} // namespace w58::platform
