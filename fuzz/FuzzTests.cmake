# Included by the main build: builds the fuzz targets and registers a short run of every target
# as a test labelled "fuzz". A sanitized clang build compiles them itself, over its own engine
# (compiled for coverage, see the top CMakeLists.txt); any other build leaves a sanitized gcc
# build without them and has a plain build make them in <build>/fuzz with clang, by building
# fuzz/ as a sub-project. VL_FUZZ=OFF leaves them out (the test command takes them from its
# sanitized clang build).
if(NOT VL_FUZZ)
    return()
endif()
set(VL_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
if(VL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(VL_FUZZ_CXX ${CMAKE_CXX_COMPILER})
    set(vl_fuzz_here ON)
elseif(NOT VL_SANITIZE)
    find_program(VL_FUZZ_CXX NAMES clang++-14 clang++)
    set(vl_fuzz_here OFF)
endif()
if(NOT VL_FUZZ_CXX)
    return()
endif()

# clang without its runtime libraries cannot link a fuzzer: try once, skip the targets if not.
if(NOT DEFINED VL_FUZZ_LINKS)
    set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
    file(WRITE ${probe}.cpp
        "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
    execute_process(
        COMMAND ${VL_FUZZ_CXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
        RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
        set(VL_FUZZ_LINKS ON CACHE INTERNAL "clang links libFuzzer targets")
    else()
        set(VL_FUZZ_LINKS OFF CACHE INTERNAL "clang links libFuzzer targets")
    endif()
endif()
if(NOT VL_FUZZ_LINKS)
    message(STATUS "${VL_FUZZ_CXX} cannot link libFuzzer targets: fuzz tests skipped")
    return()
endif()

if(vl_fuzz_here)
    # vl_fuzz_program(name source): one libFuzzer executable in <build>/fuzz.
    function(vl_fuzz_program name source)
        add_executable(${name} ${PROJECT_SOURCE_DIR}/fuzz/${source})
        target_link_libraries(${name} PRIVATE vellumar)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VL_FUZZ_DIR})
    endfunction()
else()
    include(ExternalProject)
    ExternalProject_Add(vl_fuzz
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
        BINARY_DIR ${VL_FUZZ_DIR}
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VL_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
            # as optimised and with as much debug information as the build that includes it
            "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=${CMAKE_CXX_FLAGS_RELWITHDEBINFO}"
            -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON) # the engine's sources live outside the sub-project: always let it check
    function(vl_fuzz_program name source) # built by the sub-project
    endfunction()
endif()

# A few seconds per target (the long runs are done by hand), seeded with the fixtures; new inputs
# go to <build>/fuzz/corpus-<name>. A single allocation above 64 MB, or 5 s on one input, counts
# as a crash: inputs are at most a few kilobytes. The targets' standard error is closed (log
# lines written before the log starts would fill it); libFuzzer and the sanitizers still report.
function(vl_fuzz_target name source seeds)
    vl_fuzz_program(${name} ${source})
    set(corpus ${VL_FUZZ_DIR}/corpus-${name})
    file(MAKE_DIRECTORY ${corpus})
    set(dict)
    if(ARGC GREATER 3)
        set(dict -dict=${PROJECT_SOURCE_DIR}/fuzz/${ARGV3})
    endif()
    add_test(NAME fuzz.${name}
        COMMAND ${VL_FUZZ_DIR}/${name} -max_total_time=5 -timeout=5 -rss_limit_mb=1024
            -malloc_limit_mb=64 -print_final_stats=1 -close_fd_mask=2 ${dict}
            ${corpus} ${PROJECT_SOURCE_DIR}/${seeds})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 60)
endfunction()

include(${PROJECT_SOURCE_DIR}/fuzz/targets.cmake)
