# The one interface target every project target links: warnings and Qt string discipline.
add_library(w58_options INTERFACE)
# MSVC reads the GCC flags as unknown (and -Wall as every warning there is); the sources are UTF-8,
# which it only assumes when told.
if(MSVC)
  target_compile_options(w58_options INTERFACE /W4 /utf-8 /permissive- /Zc:__cplusplus)
else()
  # Casts that hide what they do, a virtual hidden by an overload, a base deleted through a pointer
  # without a virtual destructor: each is a fault here, not a style.
  target_compile_options(w58_options INTERFACE -Wall -Wextra -Wold-style-cast -Wcast-qual
                         -Woverloaded-virtual -Wnon-virtual-dtor)
endif()
# Bytes become text only through a named encoding (fromUtf8, fromLatin1).
target_compile_definitions(w58_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
if(W58_WERROR AND MSVC)
  target_compile_options(w58_options INTERFACE /WX)
elseif(W58_WERROR)
  target_compile_options(w58_options INTERFACE -Werror)
  # GCC 12 at -O3 reports libstdc++'s own string copies as overlapping (a known false positive).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(w58_options INTERFACE -Wno-error=restrict)
  endif()
endif()
if(W58_SANITIZE)
  target_compile_options(w58_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(w58_options INTERFACE -fsanitize=address,undefined)
endif()

# w58_add_test(NAME SOURCES ... LIBS ... [LABELS ...])
# One Qt Test executable, registered with CTest, run offscreen.
function(w58_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # Words before the first keyword, and a misspelt keyword (which would otherwise become a source,
  # a library or a label of the keyword before it), are refused in every build before anything is
  # added. No source, library or label of ours is written in capitals only.
  set(unknown ${T_UNPARSED_ARGUMENTS})
  foreach(value IN LISTS T_SOURCES T_LIBS T_LABELS)
    if(value MATCHES "^[A-Z][A-Z_]*$")
      list(APPEND unknown ${value})
    endif()
  endforeach()
  if(unknown)
    message(FATAL_ERROR "w58_add_test(${name}): unknown argument(s) ${unknown}; known: SOURCES, LIBS, LABELS")
  endif()
  if(T_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "w58_add_test(${name}): ${T_KEYWORDS_MISSING_VALUES} given without values")
  endif()
  # The sanitizer build has no widgets: only the core tests exist there.
  if(W58_CORE_ONLY AND NOT "core" IN_LIST T_LABELS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE w58_options Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;W58_SOURCE_DIR=${PROJECT_SOURCE_DIR};W58_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 600)
  # A test that cannot run in the Windows build under Wine keeps its place with a label (see
  # cmake/W58WindowsCross.cmake).
  if(DEFINED W58_LINUX_ONLY_${name})
    list(APPEND T_LABELS linux-only)
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# w58_add_subdirectories(dir...): adds the folders that already have a CMakeLists.txt.
macro(w58_add_subdirectories)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endmacro()
