# The bounded run of one fuzz target that ctest starts (see lor_fuzzer in LorHelpers.cmake):
# cmake -DFUZZER=program -DWORK=folder -DSEEDS=seed-folder -DRUNS=n -DOPTIONS=a|b -P fuzz_run.cmake
# The working folder starts empty and the seed is fixed, so the run is the same each time. An
# input that fails stays in <WORK>_findings for a look; scripts/fuzz.sh makes long random runs.
file(REMOVE_RECURSE "${WORK}" "${WORK}_findings")
file(MAKE_DIRECTORY "${WORK}" "${WORK}_findings")
string(REPLACE "|" ";" options "${OPTIONS}")
# A smaller quarantine of freed memory keeps a run fast (freed blocks are reused sooner); a
# finding still prints where the memory came from.
if(DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} "quarantine_size_mb=16:malloc_context_size=10:$ENV{ASAN_OPTIONS}")
else()
    set(ENV{ASAN_OPTIONS} "quarantine_size_mb=16:malloc_context_size=10")
endif()
set(folders "${WORK}")
if(SEEDS)
    list(APPEND folders "${SEEDS}")
endif()
execute_process(
    COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -print_final_stats=1 -print_funcs=0 "-artifact_prefix=${WORK}_findings/" ${options}
            ${folders}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${WORK}_findings")
endif()
file(REMOVE_RECURSE "${WORK}" "${WORK}_findings")
