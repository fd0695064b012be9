# The Windows build: one self-contained program (the C++ runtime and winpthreads linked
# statically), Unicode system calls, Windows 10 and later.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
add_link_options(-static -static-libgcc -static-libstdc++)

# Test programs run under Wine in a prefix of this build folder, made on first use.
set(ORVANE_WINE_FOLDER "${CMAKE_BINARY_DIR}/wine")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/../scripts/wine-run;${ORVANE_WINE_FOLDER}")

# nlohmann/json is header-only: reached through a folder that holds nothing but a link to
# its headers, so that no other header of the build machine's own system is seen.
set(ORVANE_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${ORVANE_JSON_INCLUDE}")
if(NOT EXISTS "${ORVANE_JSON_INCLUDE}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${ORVANE_JSON_INCLUDE}/nlohmann" SYMBOLIC)
endif()
add_library(orvane_json INTERFACE)
target_include_directories(orvane_json SYSTEM INTERFACE "${ORVANE_JSON_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS orvane_json)

# GoogleTest from Debian's sources, built with the same compiler, before this project's own
# warning options apply.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL)
# (Its own build names the targets GTest::gtest and GTest::gtest_main.)
