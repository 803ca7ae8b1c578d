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
