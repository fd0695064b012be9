add_library(orvane_commands STATIC
  src/commands/result.cpp
  src/commands/argument_check.cpp
  src/commands/bridge_call.cpp
  src/commands/worker_pool.cpp
  src/commands/registry.cpp
)
target_include_directories(orvane_commands PUBLIC src)
target_link_libraries(orvane_commands PUBLIC nlohmann_json::nlohmann_json Threads::Threads)

add_executable(commands_tests
  tests/commands/bridge_call_test.cpp
  tests/commands/result_test.cpp
  tests/commands/registry_test.cpp
)
target_link_libraries(commands_tests PRIVATE orvane_commands GTest::gtest_main)
orvane_add_gtest(commands_tests)
