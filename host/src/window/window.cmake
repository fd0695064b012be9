# The window in a browser: the loopback server of the program's own window, its launch gate,
# its bridge, and how the browser is found and started.
add_library(orvane_window STATIC
  src/window/browser_command.cpp
  src/window/browser_finder.cpp
  src/window/fetch_bridge.cpp
  src/window/http_message.cpp
  src/window/launch_gate.cpp
  src/window/loopback_server.cpp
  src/window/window_site.cpp
)
if(WIN32)
  target_sources(orvane_window PRIVATE
    src/window/browser_sources_windows.cpp
    src/window/single_instance_windows.cpp
  )
  target_link_libraries(orvane_window PUBLIC advapi32 user32)
else()
  target_sources(orvane_window PRIVATE
    src/window/browser_sources_linux.cpp
    src/window/single_instance_linux.cpp
  )
endif()
target_include_directories(orvane_window PUBLIC src)
target_link_libraries(orvane_window PUBLIC orvane_commands orvane_platform orvane_lan
  nlohmann_json::nlohmann_json Threads::Threads)

add_executable(window_tests
  tests/window/browser_test.cpp
  tests/window/http_message_test.cpp
  tests/window/launch_gate_test.cpp
  tests/window/loopback_server_test.cpp
  tests/window/window_site_test.cpp
)
target_link_libraries(window_tests PRIVATE orvane_window GTest::gtest_main)
target_include_directories(window_tests PRIVATE tests)
orvane_add_gtest(window_tests)
