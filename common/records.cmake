# Protocol records: text, number and date helpers, field strings of protocol data, the
# protocol record and its XML form with key data, the test-type catalogue and the caption table.
list(APPEND COMMON_SOURCES
    text_helpers.cpp
    feld_strings.cpp
    spalten_texte.cpp
    protokoll.cpp
    protokoll_eckdaten.cpp
    versuchsarten.cpp
    pruefarten.cpp
    caption_table.cpp
)
list(APPEND COMMON_TEST_SOURCES
    tests/text_helpers_test.cpp
    tests/feld_strings_test.cpp
    tests/protokoll_test.cpp
    tests/versuchsarten_test.cpp
    tests/pruefarten_test.cpp
    tests/caption_table_test.cpp
)

lor_fuzzer(fuzz_protokoll_xml
    SOURCES tests/fuzz_protokoll_xml.cpp
    LIBS common
    CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/protokoll_xml_corpus")
lor_fuzzer(fuzz_feld_strings
    SOURCES tests/fuzz_feld_strings.cpp
    LIBS common
    CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/data/feld_strings_corpus")
