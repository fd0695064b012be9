# OS seams of the host: environment, folders, files, cryptography, starting programs, threads.
# One file per operating system where they differ.
add_library(orvane_platform STATIC
  src/platform/crypto.cpp
  src/platform/windows_command_line.cpp
)
if(WIN32)
  target_sources(orvane_platform PRIVATE
    src/platform/crypto_windows.cpp
    src/platform/durable_file_windows.cpp
    src/platform/environment_windows.cpp
    src/platform/file_handle_windows.cpp
    src/platform/path_text_windows.cpp
    src/platform/paths_windows.cpp
    src/platform/process_windows.cpp
    src/platform/program_start_windows.cpp
    src/platform/thread_windows.cpp
    src/platform/unicode_case_windows.cpp
    src/platform/windows_process.cpp
    src/platform/windows_text.cpp
  )
  target_link_libraries(orvane_platform PUBLIC bcrypt shell32 ole32 user32)
else()
  target_sources(orvane_platform PRIVATE
    src/platform/crypto_linux.cpp
    src/platform/durable_file_linux.cpp
    src/platform/environment_linux.cpp
    src/platform/file_handle_linux.cpp
    src/platform/path_text_linux.cpp
    src/platform/paths_linux.cpp
    src/platform/process_linux.cpp
    src/platform/process_capture_linux.cpp
    src/platform/program_start_linux.cpp
    src/platform/thread_linux.cpp
    src/platform/unicode_case_linux.cpp
  )
  target_link_libraries(orvane_platform PUBLIC PkgConfig::SODIUM)
endif()
target_include_directories(orvane_platform PUBLIC src)
target_link_libraries(orvane_platform PUBLIC orvane_commands orvane_identity Threads::Threads)

add_executable(platform_tests
  tests/platform/crypto_test.cpp
  tests/platform/unicode_case_test.cpp
  tests/platform/windows_command_line_test.cpp
)
if(WIN32)
  target_sources(platform_tests PRIVATE
    tests/platform/durable_file_windows_test.cpp
    tests/platform/paths_windows_test.cpp
    tests/platform/process_windows_test.cpp
  )
  # Prints the arguments it was started with, as the system reads them back.
  add_executable(argument_echo tests/platform/argument_echo_main.cpp)
  target_link_libraries(argument_echo PRIVATE orvane_platform nlohmann_json::nlohmann_json)
  add_dependencies(platform_tests argument_echo)
  target_compile_definitions(platform_tests PRIVATE
    ORVANE_ARGUMENT_ECHO="$<TARGET_FILE_NAME:argument_echo>")
else()
  target_sources(platform_tests PRIVATE
    tests/platform/durable_file_test.cpp
    tests/platform/paths_test.cpp
    tests/platform/process_test.cpp
    tests/platform/capture_test.cpp
  )
endif()
target_link_libraries(platform_tests PRIVATE orvane_platform GTest::gtest_main)
target_include_directories(platform_tests PRIVATE tests)
orvane_add_gtest(platform_tests)

# The window and its web view (GTK 3 + WebKitGTK 4.1). Windows has none: its window is an
# application window of Microsoft Edge (app/browser_window.h).
if(WIN32)
  add_library(orvane_web_window STATIC src/platform/web_window_windows.cpp)
  target_link_libraries(orvane_web_window PUBLIC orvane_commands)
else()
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
  add_library(orvane_web_window STATIC
    src/platform/bridge_script.cpp
    src/platform/web_window_linux.cpp
  )
  target_link_libraries(orvane_web_window PUBLIC orvane_commands PkgConfig::WEBKIT)
endif()
target_include_directories(orvane_web_window PUBLIC src)
