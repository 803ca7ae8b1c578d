# The controls and dialogs the editor's pages and save flows use: labels and multi-font
# statics, status controls, the tooltip, the title-tree dialog and the protocol number dialog.
list(APPEND COMMON_UI_EDITOR_SOURCES
    label.cpp
    status_controls.cpp
    xinfo_tip.cpp
    massnahmen_baum_dlg.cpp
    protokollnummer_dlg.cpp
)
list(APPEND COMMON_UI_TEST_SOURCES
    tests/editor_controls_test.cpp
    tests/editor_dialogs_test.cpp
)
