# Update transfers: manifest fetch and installer download through the system's curl.
add_library(orvane_updates STATIC
  src/updates/update_addresses.cpp
  src/updates/curl_command.cpp
  src/updates/curl_output.cpp
  src/updates/installer_checks.cpp
  src/updates/installer_file.cpp
  src/updates/update_context.cpp
  src/updates/manifest_fetch.cpp
  src/updates/installer_download.cpp
  src/updates/update_commands.cpp
)
target_include_directories(orvane_updates PUBLIC src)
target_link_libraries(orvane_updates PUBLIC orvane_commands orvane_files orvane_platform
  orvane_lan orvane_identity nlohmann_json::nlohmann_json)

add_executable(updates_tests
  tests/updates/update_addresses_test.cpp
  tests/updates/curl_command_test.cpp
  tests/updates/curl_output_test.cpp
  tests/updates/installer_checks_test.cpp
  tests/updates/manifest_fetch_test.cpp
  tests/updates/installer_download_test.cpp
  tests/updates/update_commands_test.cpp
)
target_link_libraries(updates_tests PRIVATE orvane_updates GTest::gtest_main)
target_include_directories(updates_tests PRIVATE tests)
orvane_add_gtest(updates_tests)

# The real curl against a local HTTPS server (Node, self-signed certificate from openssl).
if(NOT WIN32)
  add_executable(updates_https_tests tests/updates/https_transfer_test.cpp)
  target_link_libraries(updates_https_tests PRIVATE orvane_updates GTest::gtest_main)
  target_include_directories(updates_https_tests PRIVATE tests)
  target_compile_definitions(updates_https_tests PRIVATE
    ORVANE_UPDATE_SERVER="${CMAKE_CURRENT_SOURCE_DIR}/tests/updates/update_server.mjs")
  add_test(NAME updates_https_transfers COMMAND updates_https_tests)
  set_tests_properties(updates_https_transfers PROPERTIES TIMEOUT 180)
endif()
