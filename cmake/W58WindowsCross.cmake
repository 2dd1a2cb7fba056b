# The MinGW-w64 cross build on Debian (cmake/mingw-w64-x86_64.cmake): tests run under Wine, and
# the Linux programs they start (test servers, pdftotext, openssl, the sqlcipher shell, zip,
# md5sum) are reached through stand-ins of the same name that hand the call over loopback to the
# Linux side (tests/windows/w58_unix_bridge.*), since Wine gives a Windows process neither pipes
# nor a process handle for a Linux program.

# The test build: the install folder follows W58_ASZTALOS_HOME, as on Linux, instead of the fixed
# C:\W58_asztalos, so that tests running side by side each have their own. scripts/package-windows
# builds the programs without it.
option(W58_WINDOWS_TEST_HOME "Windows test build: the install folder follows W58_ASZTALOS_HOME" OFF)
# Only the one source file gets the definition (once platform/ is read), so every other object is
# the same in both builds and ccache shares it.
if(W58_WINDOWS_TEST_HOME)
  function(w58_windows_test_home)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/W58Platform.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/platform
                                PROPERTIES COMPILE_DEFINITIONS W58_INSTALL_FOLDER_FROM_ENVIRONMENT)
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL w58_windows_test_home)
endif()

set(W58_WINDOWS_TOOLS_DIR ${PROJECT_BINARY_DIR}/unix-tools)

# Every test executable (add_test with a target as its command) starts through the Wine runner,
# with the prefix's DLLs and the stand-ins on the Windows PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine-run ${W58_WINDOWS_PREFIX}
                                  ${W58_WINDOWS_TOOLS_DIR})

set(W58_BRIDGED_PROGRAMS python3 pdftotext openssl sqlcipher md5sum zip unzip)
foreach(program IN LISTS W58_BRIDGED_PROGRAMS)
  add_executable(w58_unix_bridge_${program} ${PROJECT_SOURCE_DIR}/tests/windows/w58_unix_bridge.cpp)
  set_target_properties(w58_unix_bridge_${program} PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${W58_WINDOWS_TOOLS_DIR})
  target_compile_definitions(w58_unix_bridge_${program} PRIVATE UNICODE _UNICODE)
  # A GUI program for Windows: it gets its standard handles from the test, and Wine starts no
  # console host for it that would hold them (and the files behind them) a while longer.
  set_target_properties(w58_unix_bridge_${program} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(w58_unix_bridge_${program} PRIVATE -static)
  target_link_libraries(w58_unix_bridge_${program} PRIVATE ws2_32 shell32)
endforeach()

# The programs the tests name by path are the stand-ins (set before the tests' find_program, which
# then keeps them).
set(W58_TEST_PYTHON3 ${W58_WINDOWS_TOOLS_DIR}/python3.exe CACHE FILEPATH "" FORCE)
set(W58_PDFTOTEXT_EXECUTABLE ${W58_WINDOWS_TOOLS_DIR}/pdftotext.exe CACHE FILEPATH "" FORCE)
set(W58_OPENSSL_EXECUTABLE ${W58_WINDOWS_TOOLS_DIR}/openssl.exe CACHE FILEPATH "" FORCE)
set(W58_MD5SUM_EXECUTABLE ${W58_WINDOWS_TOOLS_DIR}/md5sum.exe CACHE FILEPATH "" FORCE)

# Tests that cannot run under Wine, each with its reason: w58_add_test labels them "linux-only",
# scripts/test-windows leaves that label out, and the Linux build runs them all.
set(W58_LINUX_ONLY_NOTES "")
macro(w58_linux_only test reason)
  set(W58_LINUX_ONLY_${test} "${reason}")
  string(APPEND W58_LINUX_ONLY_NOTES "# linux-only: ${test}: ${reason}\n")
endmacro()

w58_linux_only(test_platform "its cases start /bin/sh, expect the folder-based rights test of Linux and put UTF-8 bytes into the environment (the Windows platform code has tests/windows/test_platform_win.cpp)")
w58_linux_only(test_install_settings "it checks POSIX owner-only file modes")
w58_linux_only(test_demo_installation "it checks POSIX owner-only file modes")
w58_linux_only(tst_w58admin_sign "it checks POSIX owner-only file modes of the key files")
w58_linux_only(test_dialogs "its child runs print Linux line ends, its messages expect Linux path separators, and its accent checks measure Linux glyph rendering")
w58_linux_only(test_input_widgets "its button check measures Linux glyph rendering")
w58_linux_only(tst_kitchen_print "w58admin print-quote's pages lay out a blank wider than the editor's under Wine")
w58_linux_only(tst_other_print "w58admin print-quote's pages lay out a blank wider than the editor's under Wine")
w58_linux_only(tst_updater_core "its archives are crafted by Python from Windows paths inside a JSON text, and it checks execute bits and symbolic links")
w58_linux_only(tst_updater_window "its archives are crafted by Python from Windows paths inside a JSON text, and its stand-in client is a shell script")
w58_linux_only(tst_program_update "its stand-in updater is a shell script")
w58_linux_only(test_register "the family editor's header dialog comes after the editor under Wine (timing of the modal windows)")
w58_linux_only(tst_window_fit "Wine hands no QT_* variable to a Windows program, so the offscreen platform never gets the test's 1366 x 768 screen")
w58_linux_only(tst_window_fit_125 "as tst_window_fit: the 120 DPI screen file does not reach the program under Wine")
w58_linux_only(tst_family_print "MinGW reads long double numbers with the range of a double, so two of its damaged amounts (1e400, 400 digits) are refused as numbers before they are refused as money amounts, and the expected message differs")

file(WRITE ${PROJECT_BINARY_DIR}/w58-windows-skipped.txt "${W58_LINUX_ONLY_NOTES}")

# An empty Qt window built the same way as the client: the yardstick of the client's start-up
# time under Wine (scripts/package-windows --check measures both).
if(NOT W58_CORE_ONLY)
  add_executable(w58_empty_window WIN32 ${PROJECT_SOURCE_DIR}/tests/windows/empty_window.cpp)
  target_link_libraries(w58_empty_window PRIVATE Qt6::Widgets)
endif()
