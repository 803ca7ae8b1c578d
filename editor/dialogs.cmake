# The choice dialogs the editor's pages call: header lines and their suggestions, suppliers,
# regulation names, reference tests and devices.
list(APPEND EDITOR_SOURCES
    combobox_verw1.cpp
    kopfzeilen_auswahl_dlg.cpp
    lieferanten_auswahl_dlg.cpp
    vorschriften_auswahl_dlg.cpp
)
list(APPEND EDITOR_TEST_SOURCES
    tests/kopfzeilen_test.cpp
    tests/vorschriften_auswahl_test.cpp
    tests/bezug_auswahl_test.cpp
    tests/geraet_auswahl_test.cpp
    tests/auswahl_aufruf_test.cpp
)
