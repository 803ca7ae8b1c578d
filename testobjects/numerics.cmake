# Curve numerics (grain-size curves, splines, clipping, parabola), the soil-replacement
# nomogram with the binder search, and the chart helpers.
list(APPEND TESTOBJECTS_SOURCES
    kurven_numerik.cpp
    siebkurve.cpp
    nomogramm.cpp
    diagramm_helfer.cpp
)
list(APPEND TESTOBJECTS_TEST_SOURCES
    tests/kurven_numerik_test.cpp
    tests/siebkurve_test.cpp
    tests/nomogramm_test.cpp
    tests/diagramm_helfer_test.cpp
)

lor_fuzzer(fuzz_kornkennwerte
    SOURCES tests/fuzz_kornkennwerte.cpp
    LIBS testobjects
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/fuzz_kornkennwerte)
