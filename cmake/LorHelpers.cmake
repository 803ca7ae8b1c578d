# Shared helpers for the folder CMakeLists.

include(GoogleTest)

# Instrumentation, set for every target of the build (the options are in the top-level list):
# LOR_SANITIZE adds the address and undefined-behaviour sanitizers (a finding ends the program);
# LOR_FUZZ (clang only) adds libFuzzer's coverage instrumentation and builds the fuzz targets.
# The test command configures both in one build, so that the fuzz targets and the sanitizer run
# of the whole suite share their objects.
if(LOR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LOR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(LOR_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
set(LOR_TEST_OPTIONS ${LOR_TEST_FILE_OPTIONS})
if(LOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The test files themselves are compiled without optimisation: they take the longest to
    # compile and run the least; the code under test keeps the build's optimisation.
    set(LOR_TEST_OPTIONS -O0)
endif()

# Precompiled headers (LOR_PCH, set by the instrumented build, scripts/build-ci.sh): the standard
# library's, the test framework's and Qt's headers cost more than most of our files, so each set
# is compiled once per build. Four holder targets compile one set each: the libraries without and with Qt, the
# tests without and with Qt. Every library built with lor_library and every test binary reuses
# the set that fits what it links (looked up when the whole tree is read), so new folders take
# part without a line here. Holder and user must be compiled alike (Qt's position-independent
# code, the tests' optimisation), which is why the sets split. Only the instrumented build uses
# them: a missing include still fails the ordinary build.
set(LOR_PCH_STD_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
                        <memory> <optional> <set> <sstream> <string> <string_view> <system_error> <utility> <vector>)
set(LOR_PCH_GTEST_HEADERS <gtest/gtest.h>)
set(LOR_PCH_QT_HEADERS <QtCore/QObject> <QtCore/QString> <QtGui/QFont> <QtGui/QPainter> <QtWidgets/QWidget>
                       <QtWidgets/QDialog> <QtWidgets/QApplication>)
set_property(GLOBAL PROPERTY LOR_PCH_TARGETS "")

# Whether a target links Qt, directly or through our libraries.
function(_lor_links_qt target result)
    get_property(known GLOBAL PROPERTY _LOR_QT_${target} SET)
    if(known)
        get_property(value GLOBAL PROPERTY _LOR_QT_${target})
        set(${result} ${value} PARENT_SCOPE)
        return()
    endif()
    set(value OFF)
    set_property(GLOBAL PROPERTY _LOR_QT_${target} OFF) # while it is being looked at
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs interface)
        if(lib MATCHES "^\\$<LINK_ONLY:(.+)>$")
            set(lib "${CMAKE_MATCH_1}")
        endif()
        if(lib MATCHES "^Qt6::")
            set(value ON)
            break()
        endif()
        if(lib MATCHES "^\\$<" OR NOT TARGET "${lib}")
            continue()
        endif()
        get_target_property(imported ${lib} IMPORTED)
        if(imported)
            continue()
        endif()
        _lor_links_qt(${lib} sub)
        if(sub)
            set(value ON)
            break()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY _LOR_QT_${target} ${value})
    set(${result} ${value} PARENT_SCOPE)
endfunction()

function(_lor_pch_holder name)
    if(TARGET ${name})
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
    file(WRITE "${source}" "// Holds the precompiled headers that other targets reuse.\n")
    add_library(${name} OBJECT "${source}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    lor_warnings(${name}) # gcc takes a header set only when the warning flags match as well
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Run once the whole tree is read: gives each registered target its header set.
function(_lor_apply_pch)
    get_property(entries GLOBAL PROPERTY LOR_PCH_TARGETS)
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 target)
        list(GET entry 1 kind)
        _lor_links_qt(${target} qt)
        if(kind STREQUAL "test" AND qt)
            _lor_pch_holder(lor_pch_qt_tests
                HEADERS ${LOR_PCH_STD_HEADERS} ${LOR_PCH_GTEST_HEADERS} ${LOR_PCH_QT_HEADERS}
                LIBS GTest::gtest Qt6::Widgets OPTIONS ${LOR_TEST_OPTIONS})
            target_precompile_headers(${target} REUSE_FROM lor_pch_qt_tests)
        elseif(kind STREQUAL "test")
            _lor_pch_holder(lor_pch_tests HEADERS ${LOR_PCH_STD_HEADERS} ${LOR_PCH_GTEST_HEADERS} LIBS GTest::gtest
                            OPTIONS ${LOR_TEST_OPTIONS})
            target_precompile_headers(${target} REUSE_FROM lor_pch_tests)
        elseif(qt)
            _lor_pch_holder(lor_pch_qt HEADERS ${LOR_PCH_STD_HEADERS} ${LOR_PCH_QT_HEADERS} LIBS Qt6::Widgets)
            target_precompile_headers(${target} REUSE_FROM lor_pch_qt)
        else()
            _lor_pch_holder(lor_pch_std HEADERS ${LOR_PCH_STD_HEADERS})
            target_precompile_headers(${target} REUSE_FROM lor_pch_std)
        endif()
    endforeach()
endfunction()

if(LOR_PCH)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _lor_apply_pch)
endif()

# Warnings for every target of ours.
function(lor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# lor_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of one folder; includes are rooted at the repository.
function(lor_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    lor_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY LOR_PCH_TARGETS "${name}|library")
endfunction()

# lor_tests(name SOURCES ... LIBS ... [DATA_DIR dir] [QT])
# One GoogleTest binary per folder; QT gives it the shared Qt test main. Tests get a compile definition LOR_TEST_DATA
# pointing at the folder's tests/data, and run headless. Each test is a ctest test of its own, in a
# process of its own; with LOR_WHOLE_TEST_BINARIES (the instrumented build of the test command,
# where starting a process costs most) each binary is one ctest test instead.
function(lor_tests name)
    cmake_parse_arguments(ARG "QT" "DATA_DIR" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(ARG_QT)
        # One main for every Qt test binary: offscreen, temporary XDG folders, a time bound.
        target_sources(${name} PRIVATE "${CMAKE_SOURCE_DIR}/platform/ui/tests/ui_test_main.cpp")
        target_link_libraries(${name} PRIVATE Qt6::Widgets)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(ARG_DATA_DIR)
        target_compile_definitions(${name} PRIVATE LOR_TEST_DATA="${ARG_DATA_DIR}")
    else()
        target_compile_definitions(${name} PRIVATE LOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    endif()
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE ${LOR_TEST_OPTIONS})
    if(LOR_UNITY_TESTS)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LOR_UNITY_TESTS_BATCH})
    endif()
    lor_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY LOR_PCH_TARGETS "${name}|test")
    if(LOR_WHOLE_TEST_BINARIES)
        # Registered once the whole tree is read (_lor_register_whole_binaries), when it is
        # known which binaries link Qt.
        set_property(GLOBAL APPEND PROPERTY LOR_WHOLE_TEST_ENTRIES "${name}|${CMAKE_CURRENT_BINARY_DIR}")
    else()
        gtest_discover_tests(${name}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# With LOR_WHOLE_TEST_BINARIES: one ctest test per test binary, all its tests in one process
# (saves a start per test), and the target lor_test_binaries building them. Without
# LOR_QT_TEST_BINARIES only the binaries that do not link Qt take part: the instrumented build of
# the test command then builds the domain, its tests and the fuzz targets, not the windows.
function(_lor_register_whole_binaries)
    get_property(entries GLOBAL PROPERTY LOR_WHOLE_TEST_ENTRIES)
    add_custom_target(lor_test_binaries)
    foreach(entry IN LISTS entries)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 directory)
        _lor_links_qt(${name} qt)
        # A binary that starts the programs needs the windows built as well.
        get_target_property(needs ${name} MANUALLY_ADDED_DEPENDENCIES)
        foreach(need IN LISTS needs)
            if(NOT qt AND TARGET "${need}")
                _lor_links_qt(${need} qt)
            endif()
        endforeach()
        if(qt AND NOT LOR_QT_TEST_BINARIES)
            continue()
        endif()
        add_dependencies(lor_test_binaries ${name})
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${directory}")
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
endfunction()

if(LOR_WHOLE_TEST_BINARIES)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _lor_register_whole_binaries)
endif()

# lor_fuzzer(name SOURCES ... LIBS ... [CORPUS dir] [DICT file] [RUNS n])
# A libFuzzer target; built only with LOR_FUZZ=ON (clang). Its ctest test "fuzz_<name>" (label
# "fuzz") is deterministic: every input of the seed folder (read recursively, never written),
# then RUNS mutations (default LOR_FUZZ_RUNS) from a fixed seed, starting from an empty working
# folder each time, so a run finds the same as the last one on the same code. Long random runs:
# scripts/fuzz.sh, which reads the list of fuzz targets this writes into the build folder.
set(LOR_FUZZ_RUN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/fuzz_run.cmake")
set(LOR_FUZZ_LIST "${CMAKE_BINARY_DIR}/fuzz_targets.txt")
file(WRITE "${LOR_FUZZ_LIST}" "")
function(lor_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS;DICT;RUNS" "SOURCES;LIBS" ${ARGN})
    if(NOT LOR_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    lor_warnings(${name})
    if(NOT TARGET fuzzers)
        add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
    if(NOT ARG_RUNS)
        set(ARG_RUNS ${LOR_FUZZ_RUNS})
    endif()
    set(options "-rss_limit_mb=1024|-timeout=60")
    if(ARG_DICT)
        string(APPEND options "|-dict=${ARG_DICT}")
    endif()
    add_test(NAME fuzz_${name}
             COMMAND "${CMAKE_COMMAND}" "-DFUZZER=$<TARGET_FILE:${name}>"
                     "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}_work" "-DSEEDS=${ARG_CORPUS}"
                     "-DOPTIONS=${options}" "-DRUNS=${ARG_RUNS}" -P "${LOR_FUZZ_RUN_SCRIPT}")
    # COST: started early, so that the longest runs overlap the many short tests.
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz COST 1000)
    # name, program, seed folder, dictionary: one line each, for scripts/fuzz.sh.
    file(APPEND "${LOR_FUZZ_LIST}"
         "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}\t${ARG_CORPUS}\t${ARG_DICT}\n")
endfunction()

# lor_benchmark(name SOURCES ... LIBS ...): built with the project, never run by ctest.
function(lor_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    # Benchmarks that flush files work on a real disk: $LOR_BENCH_ORDNER, else this folder.
    target_compile_definitions(${name} PRIVATE LOR_BENCH_STANDARD_ORDNER="${CMAKE_BINARY_DIR}/bench-daten")
    lor_warnings(${name})
endfunction()

# lor_test_program(name SOURCE file LIBS ...): a second process the tests start (a lock holder
# killed while it holds, a peer of the messages between programs), built from its one file.
function(lor_test_program name)
    cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    lor_warnings(${name})
endfunction()

# lor_program(name SOURCES ... LIBS ...): one of the three programs. All three land in
# one program folder (build/bin), as they are installed side by side.
function(lor_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    lor_warnings(${name})
endfunction()
