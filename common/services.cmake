# Measure files and system services: the record container of measure files, data folders,
# registry values, file versions, checksums, bitmaps, protocol numbers and master-data lists.
list(APPEND COMMON_SOURCES
    control_texts.cpp
    crc32.cpp
    dib.cpp
    file_version.cpp
    laststufen_katalog.cpp
    listen.cpp
    massnahmen_datei.cpp
    master_data_file.cpp
    pfade.cpp
    protokollnummern.cpp
    registry_values.cpp
    siebweiten_katalog.cpp
    system_helpers.cpp
    vorschriften.cpp
)

list(APPEND COMMON_TEST_SOURCES
    tests/control_texts_test.cpp
    tests/crc32_test.cpp
    tests/dib_test.cpp
    tests/laststufen_katalog_test.cpp
    tests/massnahmen_datei_test.cpp
    tests/master_data_lists_test.cpp
    tests/pfade_test.cpp
    tests/protokollnummern_test.cpp
    tests/registry_values_test.cpp
    tests/system_helpers_test.cpp
)
