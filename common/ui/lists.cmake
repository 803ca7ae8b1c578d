# The column-keeping list controls and the protocol list control shared by the programs.
list(APPEND COMMON_UI_LIST_SOURCES
    pers_list_ctrl.cpp
    app_list_ctrl.cpp
    protokoll_list_ctrl.cpp
)
