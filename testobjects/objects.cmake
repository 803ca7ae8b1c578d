# Test objects, print tables, layout grid and the seam to the page renderer.
list(APPEND TESTOBJECTS_SOURCES
    druck_daten.cpp
    druck_raster.cpp
    renderer_seam.cpp
    versuche.cpp
    virt_versuch.cpp
)

# Stand-ins for the entry-page templates that the printed tables read, compiled into the test
# program the way the real ones are compiled into the editor.
lor_resource_files(testobjects_test_vorlagen FILES tests/data/seiten_vorlagen.rc)

list(APPEND TESTOBJECTS_TEST_SOURCES
    tests/druck_daten_test.cpp
    tests/druck_raster_test.cpp
    tests/versuche_test.cpp
    tests/virt_versuch_test.cpp
    $<TARGET_OBJECTS:testobjects_test_vorlagen>
)

lor_fuzzer(fuzz_testobjects_protokoll
    SOURCES tests/fuzz_protokoll.cpp
    LIBS testobjects
    CORPUS "${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
