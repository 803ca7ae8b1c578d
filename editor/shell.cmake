# The editor's shell: application, main frame, view, the test page base with the program's
# clipboard files, and the general-data page.
list(APPEND EDITOR_SOURCES
    prufex_app.cpp
    main_frame.cpp
    prufex_view.cpp
    allgemeine_daten_pp.cpp
    test_driver.cpp
)
list(APPEND EDITOR_TEST_SOURCES
    tests/editor_start_test.cpp
    tests/editor_save_test.cpp
    tests/befehle_test.cpp
    tests/editor_sperre_test.cpp
)
list(APPEND EDITOR_RESOURCES resources_lor2 resources_common)
list(APPEND EDITOR_LIBS renderer pages_base_ui)
