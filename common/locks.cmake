# Lock lines: the one rule for writing and reading the runs of every lock file; lock files
# taken exclusively against other workstations; the list lock of the master-data lists.
list(APPEND COMMON_SOURCES lock_line.cpp sperrdatei.cpp list_lock.cpp)
list(APPEND COMMON_TEST_SOURCES tests/lock_line_test.cpp tests/sperrdatei_test.cpp)
