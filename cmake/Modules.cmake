# One static library per folder of engine/ and src/, so a test of one area builds
# only that area and what it depends on. Sources are globbed: adding a file needs no
# CMake edit.
set(QUORBIT_UNITY_LIBS "" CACHE STRING "Compile the game's and engine's sources this many at a time (empty: one by one)")
include("${CMAKE_CURRENT_LIST_DIR}/UnityLibExclusions.cmake")
function(quorbit_module target dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    if(QUORBIT_UNITY_LIBS)
      # The sanitizer build compiles the whole game once more; most of a source's compile is the
      # game's and the standard library's headers, so several sources compiled as one unit parse
      # and instantiate them once. Sources whose file-local names clash with a neighbour's are
      # listed in cmake/UnityLibExclusions.cmake and compiled alone.
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORBIT_UNITY_LIBS})
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A source's own anonymous-namespace types seen from an included source: a header warning.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
      foreach(_src ${_srcs})
        file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_src}")
        if(_rel IN_LIST QUORBIT_UNITY_EXCLUDED_SOURCES)
          set_source_files_properties("${_src}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder under tests/<group>/<area>.
# QUORBIT_UNITY_TESTS=N compiles each test executable's sources N at a time; QUORBIT_TEST_CXX_FLAGS
# are added to the tests' own sources only.
set(QUORBIT_UNITY_TESTS "" CACHE STRING "Compile test sources this many at a time (empty: one by one)")
set(QUORBIT_TEST_CXX_FLAGS "" CACHE STRING "Extra compile flags for the tests' own sources")
function(quorbit_tests prefix dir)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  set(_t ${prefix})
  add_executable(${_t} ${_srcs})
  if(QUORBIT_UNITY_TESTS)
    # Test sources share most of their headers, so several compiled as one parse and instantiate
    # them once. Two kinds cannot share a unit with the rest, and are batched among their own:
    # those that include the loopback server's header (it brings OpenSSL's global names, UI, ...,
    # that clash with the game's), those that open a Quorbit::testing namespace (it hides
    # ::testing from every test compiled after them), either directly or through a test header. A
    # replacement of operator new (CountingNew.cpp) and the files listed in
    # tests/UnityExclusions.cmake (a name shared with a neighbour) are compiled alone.
    set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set(_net_headers "httplib\\.h")
    set(_ns_headers "Quorbit\\.testing")
    file(GLOB_RECURSE _test_headers "${PROJECT_SOURCE_DIR}/tests/*.h")
    foreach(_h ${_test_headers})
      get_filename_component(_hn "${_h}" NAME_WE)
      file(STRINGS "${_h}" _marked REGEX "namespace Quorbit::testing")
      if(_marked)
        string(APPEND _ns_headers "|${_hn}\\.h")
      endif()
      file(STRINGS "${_h}" _marked REGEX "#include <httplib.h>")
      if(_marked)
        string(APPEND _net_headers "|${_hn}\\.h")
      endif()
    endforeach()
    # The fixtures of a test sit in an anonymous namespace; compiled as an included file they
    # would be taken for a header's.
    target_compile_options(${_t} PRIVATE -Wno-subobject-linkage)
    foreach(_src ${_srcs})
      file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/tests" "${_src}")
      file(STRINGS "${_src}" _own_new REGEX "CountingNew\\.cpp\"")
      set(_kind b)
      if(_rel IN_LIST QUORBIT_UNITY_EXCLUDED_TESTS OR _own_new)
        set(_kind "")
      else()
        file(STRINGS "${_src}" _ns REGEX "namespace Quorbit::testing|#include [<\"](.*/)?(${_ns_headers})[>\"]")
        file(STRINGS "${_src}" _net REGEX "#include [<\"](.*/)?(${_net_headers})[>\"]")
        if(_ns)
          set(_kind ns)
        elseif(_net)
          set(_kind net)
        endif()
      endif()
      if(_kind)
        if(NOT DEFINED _n_${_kind})
          set(_n_${_kind} 0)
        endif()
        math(EXPR _batch "${_n_${_kind}} / ${QUORBIT_UNITY_TESTS}")
        math(EXPR _n_${_kind} "${_n_${_kind}} + 1")
        set_source_files_properties("${_src}" PROPERTIES UNITY_GROUP "${_kind}${_batch}")
      endif()
    endforeach()
  endif()
  target_include_directories(${_t} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  if(QUORBIT_TEST_CXX_FLAGS)
    # The code under test keeps the build's optimisation; the tests' own sources, mostly
    # assertion macros and fixtures, need none of it: at -O0 a batch compiles in about half the
    # time of -O1 under the sanitizers and two thirds of it in the ci build.
    separate_arguments(_test_flags UNIX_COMMAND "${QUORBIT_TEST_CXX_FLAGS}")
    target_compile_options(${_t} PRIVATE ${_test_flags})
  endif()
  target_link_libraries(${_t} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  if(QUORBIT_SANITIZE)
    # The sanitizers' check data points at file and type names: a sanitized test executable holds
    # millions of pointers the loader would relocate at every start, and CTest starts one process
    # per test. Linked at a fixed address none are left to apply.
    target_link_options(${_t} PRIVATE -no-pie)
  endif()
  target_compile_definitions(${_t} PRIVATE
    QUORBIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORBIT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(_labels fast)
  if(ARG_LABELS)
    set(_labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${_t}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    PROPERTIES LABELS "${_labels}"
    DISCOVERY_TIMEOUT 60)
endfunction()
