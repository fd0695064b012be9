# OS seams of the host: environment, folders, starting programs (Linux versions).
add_library(orvane_platform STATIC
  src/platform/durable_file_linux.cpp
  src/platform/environment.cpp
  src/platform/paths_linux.cpp
  src/platform/process_linux.cpp
  src/platform/process_capture_linux.cpp
  src/platform/thread_linux.cpp
)
target_include_directories(orvane_platform PUBLIC src)
target_link_libraries(orvane_platform PUBLIC orvane_commands orvane_identity Threads::Threads)

add_executable(platform_tests
  tests/platform/durable_file_test.cpp
  tests/platform/paths_test.cpp
  tests/platform/process_test.cpp
  tests/platform/capture_test.cpp
)
target_link_libraries(platform_tests PRIVATE orvane_platform GTest::gtest_main)
target_include_directories(platform_tests PRIVATE tests)
gtest_discover_tests(platform_tests)

# The window and its web view (GTK 3 + WebKitGTK 4.1).
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
add_library(orvane_web_window STATIC
  src/platform/bridge_script.cpp
  src/platform/web_window_linux.cpp
)
target_include_directories(orvane_web_window PUBLIC src)
target_link_libraries(orvane_web_window PUBLIC orvane_commands PkgConfig::WEBKIT)
