# LAN server: HTTP framing, API, state file, runtime and the Wi-Fi commands.
add_library(orvane_lan STATIC
  src/lan/acceptor.cpp
  src/lan/applied_operations.cpp
  src/lan/attempt_limiter.cpp
  src/lan/change_wait.cpp
  src/lan/body_budget.cpp
  src/lan/handler_pool.cpp
  src/lan/local_address.cpp
  src/lan/login_throttle.cpp
  src/lan/outgoing.cpp
  src/lan/request_gate.cpp
  src/lan/clock.cpp
  src/lan/http_request.cpp
  src/lan/http_response.cpp
  src/lan/routing.cpp
  src/lan/secrets.cpp
  src/lan/server_context.cpp
  src/lan/session_tokens.cpp
  src/lan/sessions.cpp
  src/lan/shared_state.cpp
  src/lan/snapshot_sync.cpp
  src/lan/state_file.cpp
  src/lan/static_files.cpp
  src/lan/text.cpp
  src/lan/wifi_api.cpp
  src/lan/wifi_commands.cpp
  src/lan/wifi_runtime.cpp
)
if(WIN32)
  target_sources(orvane_lan PRIVATE src/lan/socket_windows.cpp)
  target_link_libraries(orvane_lan PUBLIC ws2_32)
else()
  target_sources(orvane_lan PRIVATE src/lan/socket_linux.cpp)
endif()
target_include_directories(orvane_lan PUBLIC src)
target_link_libraries(orvane_lan PUBLIC orvane_commands orvane_files orvane_platform
  nlohmann_json::nlohmann_json Threads::Threads)

add_executable(lan_tests
  tests/lan/api_fixture.cpp
  tests/lan/applied_operations_test.cpp
  tests/lan/attempt_limiter_test.cpp
  tests/lan/framing_test.cpp
  tests/lan/handler_pool_test.cpp
  tests/lan/http_request_test.cpp
  tests/lan/snapshot_sync_test.cpp
  tests/lan/state_file_test.cpp
  tests/lan/wifi_api_test.cpp
)
target_link_libraries(lan_tests PRIVATE orvane_lan GTest::gtest_main)
target_include_directories(lan_tests PRIVATE tests)

# Starts the real server on loopback ports and talks to it over TCP.
add_executable(lan_server_tests
  tests/lan/abuse_test.cpp
  tests/lan/change_wait_test.cpp
  tests/lan/http_client.cpp
  tests/lan/runtime_test.cpp
  tests/lan/server_fixture.cpp
)
target_link_libraries(lan_server_tests PRIVATE orvane_lan GTest::gtest_main)
target_include_directories(lan_server_tests PRIVATE tests)
if(WIN32)
  target_link_libraries(lan_server_tests PRIVATE ws2_32 psapi)
endif()
orvane_add_gtest(lan_tests)
orvane_add_gtest(lan_server_tests)

# Benchmark server (bench/lan): never part of the tests.
if(NOT WIN32)
  add_executable(lan_bench_server ${CMAKE_CURRENT_SOURCE_DIR}/../bench/lan/lan_bench_server.cpp)
  target_link_libraries(lan_bench_server PRIVATE orvane_lan)
endif()
