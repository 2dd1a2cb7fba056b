# Cross build for 64-bit Windows with Debian's MinGW-w64, against the prefix that
# scripts/build-windows-deps makes (Qt, OpenSSL, curl, libzip, nettle, SQLCipher built from
# Debian's own source packages). The prefix comes from W58_WINDOWS_PREFIX (cache or environment).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: Qt 6 needs std::thread and std::mutex, which GCC 12's win32 model lacks.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT W58_WINDOWS_PREFIX AND DEFINED ENV{W58_WINDOWS_PREFIX})
  set(W58_WINDOWS_PREFIX "$ENV{W58_WINDOWS_PREFIX}")
endif()
set(W58_WINDOWS_PREFIX "${W58_WINDOWS_PREFIX}" CACHE PATH "Prefix of the Windows libraries (scripts/build-windows-deps)")
# try_compile projects read this file again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES W58_WINDOWS_PREFIX)

# Headers, libraries and CMake packages of the target only; programs (moc, pkg-config) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${W58_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(W58_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${W58_WINDOWS_PREFIX})
  # pkg-config reads the prefix's .pc files only, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "${W58_WINDOWS_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# A cross-built Qt runs its tools (moc, rcc, uic) from the host's Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
