# The project's version for the programs' --version: a header generated from project(VERSION),
# reached through the interface library pelvoran_version.
include_guard(GLOBAL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/pelvoran_version.h @ONLY)
add_library(pelvoran_version INTERFACE)
target_include_directories(pelvoran_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
