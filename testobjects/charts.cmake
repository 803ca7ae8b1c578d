# The charts drawn on screen and paper from a protocol's chart text.
list(APPEND TESTOBJECTS_SOURCES
    proctor_diagramm.cpp
    plattendruck_diagramm.cpp
)
list(APPEND TESTOBJECTS_TEST_SOURCES
    tests/proctor_diagramm_test.cpp
    tests/plattendruck_diagramm_test.cpp
)

lor_fuzzer(fuzz_proctor_diagramm
    SOURCES tests/fuzz_proctor_diagramm.cpp
    LIBS testobjects
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/fuzz_proctor_diagramm)

lor_fuzzer(fuzz_plattendruck_diagramm
    SOURCES tests/fuzz_plattendruck_diagramm.cpp
    LIBS testobjects
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/fuzz_plattendruck_diagramm)
