# File and link commands: name cleaning, Base64, saving into Documents, opening links.
add_library(orvane_files STATIC
  src/files/sanitize_name.cpp
  src/files/base64.cpp
  src/files/link_allow_list.cpp
  src/files/openable_document.cpp
  src/files/save_file.cpp
  src/files/file_commands.cpp
)
target_include_directories(orvane_files PUBLIC src)
target_link_libraries(orvane_files PUBLIC orvane_commands orvane_platform orvane_identity)

add_executable(files_tests
  tests/files/sanitize_name_test.cpp
  tests/files/base64_test.cpp
  tests/files/link_allow_list_test.cpp
  tests/files/file_commands_test.cpp
)
target_link_libraries(files_tests PRIVATE orvane_files GTest::gtest_main)
target_include_directories(files_tests PRIVATE tests)
orvane_add_gtest(files_tests)
