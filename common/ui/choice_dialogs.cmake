# The sieve catalogue editor, the sieve tower choice, the hydrometer record dialog and the load-stage
# catalogue.
list(APPEND COMMON_UI_DIALOG_SOURCES
    siebweiten_dlg.cpp
    siebturm_dlg.cpp
    gd_araeometer_dlg.cpp
    laststufen_dlg.cpp
)
list(APPEND COMMON_UI_TEST_SOURCES
    tests/siebe_test.cpp
    tests/gd_araeometer_test.cpp
)
