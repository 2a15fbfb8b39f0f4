# Third-party libraries, each behind one target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS richtext aui html xrc xml core base)
add_library(kv_wx INTERFACE)
target_include_directories(kv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kv_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kv_wx INTERFACE ${wxWidgets_LIBRARIES})

# Tcl for the scripting library; Tk, on top of it, only for the Tk script host.
find_package(TCL REQUIRED)
add_library(kv_tcl INTERFACE)
target_include_directories(kv_tcl SYSTEM INTERFACE ${TCL_INCLUDE_PATH})
target_link_libraries(kv_tcl INTERFACE ${TCL_LIBRARY})
add_library(kv_tk INTERFACE)
target_include_directories(kv_tk SYSTEM INTERFACE ${TK_INCLUDE_PATH})
target_link_libraries(kv_tk INTERFACE ${TK_LIBRARY} kv_tcl)

find_package(ODBC REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
# Cairo with Pango's layer over it (the canvas sets its texts through it).
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The desktop's secret service (the database password).
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SLEEF REQUIRED IMPORTED_TARGET sleef)
