# Hand-over files of the runtime folder: the one reader and writer of the measure hand-over
# (lor to lor1) and of the protocol hand-over (lor1 to lor2), and lor2's readers of the side
# files the overview keeps for it (defaults, reference protocols).
list(APPEND COMMON_SOURCES
    uebergabe_datei.cpp
    massnahmen_uebergabe.cpp
    protokoll_uebergabe.cpp
    nebendateien.cpp
)
list(APPEND COMMON_TEST_SOURCES tests/uebergabe_test.cpp)
