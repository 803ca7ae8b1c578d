# Every folder collects its own files: no CMakeLists.txt keeps a list of a library's or a test
# binary's sources, so that adding a file is all it takes (the globs are checked again at each
# build, so a new file is found without a manual configure). What a file becomes follows from
# its name:
#
#   <folder>/*.cpp                      the folder's library (main.cpp is the program's)
#   <folder>/tests/*_test.cpp           its test binary <library>_tests
#   <folder>/tests/*_programme_test.cpp its binary <library>_programme_tests, which runs the built
#                                       programs (paths in LOR_PROGRAMM_LOR, _LOR1, _LOR2, _DEMO)
#   <folder>/tests/*_<suffix>_test.cpp  the binary <library>_<suffix>_tests of lor_folder_test_binary,
#                                       for tests that need other links than the folder's others
#   <folder>/tests/fuzz_<name>.cpp      a fuzz target fuzz_<name>, seeds in tests/data/fuzz_<name>/,
#                                       dictionary tests/data/fuzz_<name>.dict (both if present)
#   <folder>/<name><suffix>.cpp         (lor_folder_registrations) defines
#                                       <namespace>::register<Name><Suffix>(), called at start
#
# A program is its one file (main.cpp, lor_program; a helper program of the tests,
# lor_test_program), and so is a benchmark and a fuzz target: these name their file.
#
# Registration is explicit: the generated functions of pages/CMakeLists.txt call every
# register...() found, so no object file has to register itself.

# The folder's files matching the patterns (relative to the folder), sorted.
function(_lor_folder_glob result)
    set(patterns "")
    foreach(pattern IN LISTS ARGN)
        list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${pattern}")
    endforeach()
    file(GLOB files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${patterns})
    list(SORT files)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# lor_folder_library(<name> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# The library of every *.cpp in the folder but main.cpp. A folder without sources yet (the first
# type of a group brings them) gives an interface library with the same links, so dependents
# link it already.
function(lor_folder_library name)
    cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    _lor_folder_glob(sources "*.cpp")
    list(REMOVE_ITEM sources main.cpp)
    if(sources)
        lor_library(${name} SOURCES ${sources} PUBLIC_LIBS ${ARG_PUBLIC_LIBS} PRIVATE_LIBS ${ARG_PRIVATE_LIBS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    endif()
endfunction()

# The tests' shared helpers a test binary links: common/testsupport; with Qt, common/testsupport/ui
# as well (which brings the other).
function(_lor_test_hilfen result qt)
    if(qt)
        set(${result} common_testsupport_ui PARENT_SCOPE)
    else()
        set(${result} common_testsupport PARENT_SCOPE)
    endif()
endfunction()

# lor_folder_test_binary(<library> <suffix> [QT] LIBS ...)
# <library>_<suffix>_tests from tests/*_<suffix>_test.cpp, linking the tests' shared helpers and
# LIBS. Called before lor_folder_tests, which leaves these files out.
function(lor_folder_test_binary library suffix)
    cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
    _lor_folder_glob(sources "tests/*_${suffix}_test.cpp")
    set(qt "")
    if(ARG_QT)
        set(qt QT)
    endif()
    _lor_test_hilfen(hilfen "${ARG_QT}")
    lor_tests(${library}_${suffix}_tests ${qt} SOURCES ${sources} LIBS ${hilfen} ${ARG_LIBS})
    set_property(DIRECTORY APPEND PROPERTY LOR_FOLDER_TEST_SUFFIXES ${suffix})
endfunction()

# lor_folder_tests(<library> [QT] LIBS ...)
# <library>_tests from tests/*_test.cpp, and <library>_programme_tests (Qt test main, the
# programs built first) from tests/*_programme_test.cpp; each only when it has files, without
# the files of the folder's lor_folder_test_binary calls. Both link the tests' shared helpers
# (common/testsupport; with Qt, common/testsupport/ui as well); the first links the library too,
# where the folder has one.
function(lor_folder_tests library)
    cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
    _lor_folder_glob(all "tests/*_test.cpp")
    _lor_folder_glob(programme "tests/*_programme_test.cpp")
    set(unit ${all})
    get_property(suffixes DIRECTORY PROPERTY LOR_FOLDER_TEST_SUFFIXES)
    foreach(suffix IN LISTS suffixes)
        _lor_folder_glob(eigene "tests/*_${suffix}_test.cpp")
        if(eigene)
            list(REMOVE_ITEM unit ${eigene})
        endif()
    endforeach()
    if(programme)
        list(REMOVE_ITEM unit ${programme})
    endif()
    set(qt "")
    if(ARG_QT)
        set(qt QT)
    endif()
    set(own "")
    if(TARGET ${library})
        set(own ${library})
    endif()
    _lor_test_hilfen(hilfen "${ARG_QT}")
    if(unit)
        lor_tests(${library}_tests ${qt} SOURCES ${unit} LIBS ${own} ${hilfen} ${ARG_LIBS})
    endif()
    if(programme)
        set(name ${library}_programme_tests)
        lor_tests(${name} QT SOURCES ${programme}
            LIBS common common_testsupport common_testsupport_ui platform_ipc platform_core Qt6::Core)
        target_compile_definitions(${name} PRIVATE
            LOR_PROGRAMM_LOR="$<TARGET_FILE:lor>" LOR_PROGRAMM_LOR1="$<TARGET_FILE:lor1>"
            LOR_PROGRAMM_LOR2="$<TARGET_FILE:lor2>" LOR_PROGRAMM_DEMO="$<TARGET_FILE:lor-demo>")
        add_dependencies(${name} lor lor1 lor2 lor-demo)
    endif()
endfunction()

# lor_folder_fuzzers(LIBS ...): one fuzz target per tests/fuzz_<name>.cpp (see above).
function(lor_folder_fuzzers)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    _lor_folder_glob(sources "tests/fuzz_*.cpp")
    foreach(source IN LISTS sources)
        get_filename_component(name "${source}" NAME_WE)
        set(extra "")
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name}")
            list(APPEND extra CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name}")
        endif()
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name}.dict")
            list(APPEND extra DICT "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/${name}.dict")
        endif()
        lor_fuzzer(${name} SOURCES ${source} LIBS ${ARG_LIBS} ${extra})
    endforeach()
endfunction()

# lor_folder_registrations(<suffix> <namespace> <list>)
# Every file <name>_<suffix>.cpp of the folder defines void <namespace>::register<Name><Suffix>()
# (<Name> and <Suffix> in camel case: proctor_seite.cpp -> registerProctorSeite); its qualified
# name is appended to the global property <list>, from which pages/CMakeLists.txt generates the
# calls. A file so named without that function fails to link.
function(lor_folder_registrations suffix namespace list)
    _lor_folder_glob(sources "*_${suffix}.cpp")
    foreach(source IN LISTS sources)
        get_filename_component(stem "${source}" NAME_WE)
        if(NOT stem MATCHES "^[a-z][a-z0-9_]*$")
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${source}: a registering file is named in lower case")
        endif()
        string(REPLACE "_" ";" parts "${stem}")
        set(camel "")
        foreach(part IN LISTS parts)
            string(SUBSTRING "${part}" 0 1 first)
            string(SUBSTRING "${part}" 1 -1 rest)
            string(TOUPPER "${first}" first)
            string(APPEND camel "${first}${rest}")
        endforeach()
        set_property(GLOBAL APPEND PROPERTY ${list} "${namespace}::register${camel}")
    endforeach()
endfunction()

# Writes <file>: the function <qualified function>(), declared in <header>, calling every
# registration of <list> once. The file is rewritten only when its content changes, so a new
# configure rebuilds nothing.
function(lor_registration_source file function header list)
    get_property(calls GLOBAL PROPERTY ${list})
    set(declarations "")
    set(body "")
    foreach(call IN LISTS calls)
        string(REGEX MATCH "^(.*)::([A-Za-z0-9_]+)$" _ "${call}")
        string(APPEND declarations "namespace ${CMAKE_MATCH_1} {\nvoid ${CMAKE_MATCH_2}();\n}\n")
        string(APPEND body "    ${call}();\n")
    endforeach()
    string(REGEX MATCH "^(.*)::([A-Za-z0-9_]+)$" _ "${function}")
    file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated by cmake/LorFolders.cmake from the names of the files; do not edit.
#include \"${header}\"

${declarations}
namespace ${CMAKE_MATCH_1} {

void ${CMAKE_MATCH_2}()
{
${body}}

} // namespace ${CMAKE_MATCH_1}
" @ONLY)
endfunction()
