# Shared helpers for the folder CMakeLists.

include(GoogleTest)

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
endfunction()

# lor_tests(name SOURCES ... LIBS ... [DATA_DIR dir] [QT])
# One GoogleTest binary per folder; QT gives it the shared Qt test main. Tests get a compile definition LOR_TEST_DATA
# pointing at the folder's tests/data, and run headless.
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
    lor_warnings(${name})
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()

# lor_fuzzer(name SOURCES ... LIBS ... [CORPUS dir] [DICT file])
# A libFuzzer target; built only with LOR_FUZZ=ON and clang. A short bounded run
# of each is registered as a ctest test with the label "fuzz". The seed folder is only
# read: libFuzzer writes new inputs into the first folder it is given, which lives in
# the build tree.
function(lor_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS;DICT" "SOURCES;LIBS" ${ARGN})
    if(NOT LOR_FUZZ)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    if(NOT TARGET fuzzers)
        add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
    set(work_corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
    file(MAKE_DIRECTORY "${work_corpus}")
    set(extra_args "")
    if(ARG_DICT)
        list(APPEND extra_args "-dict=${ARG_DICT}")
    endif()
    list(APPEND extra_args "${work_corpus}")
    if(ARG_CORPUS)
        list(APPEND extra_args "${ARG_CORPUS}")
    endif()
    add_test(NAME fuzz_${name}
             COMMAND ${name} -runs=200000 -max_total_time=15 -rss_limit_mb=1024 ${extra_args})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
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
