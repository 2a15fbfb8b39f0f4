# Warnings for our own code.
function(kv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# kv_add_tests(<name> SOURCES ... LIBS ...)
# One GoogleTest executable in build/tests, registered test by test with CTest.
function(kv_add_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kv_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
    target_compile_definitions(${name} PRIVATE
        KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KV_BIN_DIR="${KV_BIN_DIR}"
        KV_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_TEST_DIR})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ${ARG_PROPERTIES})
endfunction()

# Sources of a folder: every .cpp except the tests (*_test.cpp) and the GUI parts (*_ui.cpp).
function(kv_sources out dir)
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
    set(${out} ${all} PARENT_SCOPE)
endfunction()

function(kv_test_sources out dir)
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# An ephemeris module: a shared library exporting only the functions marked KV_EXPORT,
# with the utility library linked in statically and hidden.
function(kv_add_ephemeris_module name)
    add_library(${name} SHARED ${ARGN})
    kv_warnings(${name})
    set_target_properties(${name} PROPERTIES
        C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
        PREFIX "lib")
    target_link_libraries(${name} PRIVATE kvutil)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()
