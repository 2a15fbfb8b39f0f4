# Warnings for our own code.
function(kv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# kv_add_library(<name> [STATIC|SHARED|OBJECT] [HIDDEN] SOURCES ... [PUBLIC ...] [PRIVATE ...])
# One of our libraries (static by default): our warnings, the repository root as include root,
# position-independent code; HIDDEN keeps its symbols out of the shared libraries it goes into.
function(kv_add_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED;OBJECT;HIDDEN" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    elseif(ARG_OBJECT)
        set(kind OBJECT)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    kv_warnings(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ARG_HIDDEN)
        set_target_properties(${name} PROPERTIES
            C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(ARG_PUBLIC)
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC})
    endif()
    if(ARG_PRIVATE)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE})
    endif()
endfunction()

# kv_add_tests(<name> [GUI] SOURCES ... LIBS ... [PROPERTIES ...])
# One GoogleTest executable in build/tests, registered test by test with CTest. GUI tests get
# the shared GUI test main (platform/wx/gui_test: wx on the display, recording ports,
# screenshots), the label "gui", and run one at a time.
function(kv_add_tests name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kv_warnings(${name})
    if(ARG_GUI)
        set(main kvgui_test)
        list(APPEND ARG_PROPERTIES LABELS gui RUN_SERIAL ON)
    else()
        set(main GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest ${main} GTest::gmock Threads::Threads)
    target_compile_definitions(${name} PRIVATE
        KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KV_BIN_DIR="${KV_BIN_DIR}"
        KV_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KV_TEST_DIR})
    # No test reaches the desktop's secret service: a test that needs one runs its own.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ${ARG_PROPERTIES}
        ENVIRONMENT_MODIFICATION "DBUS_SESSION_BUS_ADDRESS=unset:")
endfunction()

# kv_sources(<logic> <dir> [UI <ui>])
# The sources of a folder, tests (*_test.cpp) left out: <logic> receives the logic files,
# <ui> the widget files (*_ui.cpp), which go into a library of their own. A folder that has
# widget files must ask for them, so that none is dropped unseen.
function(kv_sources out dir)
    cmake_parse_arguments(ARG "" "UI" "" ${ARGN})
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
    set(ui ${all})
    list(FILTER ui INCLUDE REGEX "_ui\\.cpp$")
    list(FILTER all EXCLUDE REGEX "_ui\\.cpp$")
    if(ui AND NOT ARG_UI)
        message(FATAL_ERROR "${dir} has widget files (*_ui.cpp): call kv_sources(... UI <variable>) "
                            "and build them into the folder's _ui library")
    endif()
    set(${out} ${all} PARENT_SCOPE)
    if(ARG_UI)
        set(${ARG_UI} ${ui} PARENT_SCOPE)
    endif()
endfunction()

function(kv_test_sources out dir)
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# An ephemeris module: a shared library exporting only the functions marked KV_EXPORT,
# with the utility library linked in statically and hidden.
function(kv_add_ephemeris_module name)
    kv_add_library(${name} SHARED HIDDEN SOURCES ${ARGN} PRIVATE kvutil)
    set_target_properties(${name} PROPERTIES PREFIX "lib")
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
    # Under the fuzzers the sanitizers' hooks come from the program that loads the module.
    if(NOT KV_FUZZ)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# kv_add_xrc(<out> FUNCTION <name> XRC <file> ... [DEPENDS <file> ...])
# Compiles a folder's XRC files (with the pictures they name, given as DEPENDS) into one C++
# source, <out> receiving its path. Its function <name>() loads them into wxXmlResource; each
# library names its own, as wxrc's default name would clash.
function(kv_add_xrc out)
    cmake_parse_arguments(ARG "" "FUNCTION" "XRC;DEPENDS" ${ARGN})
    find_program(KV_WXRC wxrc REQUIRED)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${KV_WXRC} --cpp-code --function=${ARG_FUNCTION} --output=${source} ${ARG_XRC}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        DEPENDS ${ARG_XRC} ${ARG_DEPENDS}
        COMMENT "Compiling the XRC resources of ${ARG_FUNCTION}"
        VERBATIM)
    set(${out} ${source} PARENT_SCOPE)
endfunction()
