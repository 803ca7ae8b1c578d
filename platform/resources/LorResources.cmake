# Resource scripts compiled into the programs.
#
# lor_resource_files(<target> FILES <file>...)
# Makes <target>, an OBJECT library that carries each file (scripts, the headers they include,
# bitmaps) as a byte array and registers it before main. Link it directly into the program or
# test that uses it; programResources() then finds the scripts. An empty list gives an empty
# library (a folder whose first script is still to come).

set(LOR_EMBED_FILE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake" CACHE INTERNAL "")

function(lor_resource_files target)
    cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
    set(sources "")
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(abs "${file}" ABSOLUTE)
        get_filename_component(name "${file}" NAME)
        string(MAKE_C_IDENTIFIER "${name}" ident)
        set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded/${ident}.cpp")
        add_custom_command(
            OUTPUT "${out}"
            COMMAND "${CMAKE_COMMAND}" -DINPUT=${abs} -DOUTPUT=${out} -DNAME=${name} -DIDENT=${ident}
                    -P "${LOR_EMBED_FILE_SCRIPT}"
            DEPENDS "${abs}" "${LOR_EMBED_FILE_SCRIPT}"
            COMMENT "Embedding ${name}"
            VERBATIM)
        list(APPEND sources "${out}")
    endforeach()
    if(NOT sources)
        set(empty "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded/leer.cpp")
        file(CONFIGURE OUTPUT "${empty}" CONTENT "// No files to embed.\n")
        list(APPEND sources "${empty}")
    endif()
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PUBLIC platform_resources)
endfunction()
