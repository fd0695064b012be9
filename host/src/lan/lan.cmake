# LAN server: HTTP framing, API, state file, runtime and the Wi-Fi commands.
add_library(orvane_lan STATIC
  src/lan/attempt_limiter.cpp
  src/lan/clock.cpp
  src/lan/http_request.cpp
  src/lan/http_response.cpp
  src/lan/routing.cpp
  src/lan/secrets.cpp
  src/lan/sessions.cpp
  src/lan/shared_state.cpp
  src/lan/snapshot_sync.cpp
  src/lan/state_file.cpp
  src/lan/static_files.cpp
  src/lan/text.cpp
  src/lan/wifi_api.cpp
)
target_include_directories(orvane_lan PUBLIC src)
target_link_libraries(orvane_lan PUBLIC orvane_commands orvane_files orvane_platform
  nlohmann_json::nlohmann_json
  PkgConfig::SODIUM Threads::Threads)

add_executable(lan_tests
  tests/lan/api_fixture.cpp
  tests/lan/framing_test.cpp
  tests/lan/http_request_test.cpp
  tests/lan/snapshot_sync_test.cpp
  tests/lan/state_file_test.cpp
  tests/lan/wifi_api_test.cpp
)
target_link_libraries(lan_tests PRIVATE orvane_lan GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(lan_tests)
