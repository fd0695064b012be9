# OS seams of the host: environment, folders, starting programs (Linux versions).
add_library(orvane_platform STATIC
  src/platform/environment.cpp
  src/platform/paths_linux.cpp
  src/platform/process_linux.cpp
)
target_include_directories(orvane_platform PUBLIC src)
target_link_libraries(orvane_platform PUBLIC orvane_commands orvane_identity Threads::Threads)

add_executable(platform_tests
  tests/platform/paths_test.cpp
  tests/platform/process_test.cpp
)
target_link_libraries(platform_tests PRIVATE orvane_platform GTest::gtest_main)
target_include_directories(platform_tests PRIVATE tests)
gtest_discover_tests(platform_tests)
