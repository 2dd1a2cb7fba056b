# Every third-party library of the build, found once here.
# Network is core: the picture fetcher needs no widgets and is tested in the sanitizer build too.
set(W58_QT_COMPONENTS Core Network Test)
if(NOT W58_CORE_ONLY)
  list(APPEND W58_QT_COMPONENTS Gui Widgets PrintSupport)
endif()
find_package(Qt6 REQUIRED COMPONENTS ${W58_QT_COMPONENTS})
set(CMAKE_AUTOMOC ON)

find_package(PkgConfig REQUIRED)
# Debian's sqlcipher.pc gives only the include path: without SQLITE_HAS_CODEC the key call is undeclared.
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
add_library(w58_sqlcipher INTERFACE)
target_link_libraries(w58_sqlcipher INTERFACE PkgConfig::SQLCIPHER)
target_compile_definitions(w58_sqlcipher INTERFACE SQLITE_HAS_CODEC)

find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# The store files' key derivation: nettle's PBKDF2-HMAC-SHA1 takes 23 ms a key here against
# OpenSSL's 76 ms (64,000 rounds, two blocks), and start-up waits for one.
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)

# Cross build for Windows with MinGW-w64: tests under Wine (see the file).
if(WIN32 AND CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/W58WindowsCross.cmake)
endif()
