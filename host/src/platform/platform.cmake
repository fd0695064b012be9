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

# The window and its web view. Linux: GTK 3 + WebKitGTK 4.1, in a module of their own that the
# program loads at run time from its own folder (the program itself needs neither library).
# Windows has none: its window is an application window of Microsoft Edge
# (app/browser_window.h).
if(WIN32)
  add_library(orvane_web_window STATIC src/platform/web_window_windows.cpp)
else()
  add_library(orvane_web_window STATIC
    src/platform/web_window_linux.cpp
    src/platform/web_window_load_error.cpp
  )
  target_link_libraries(orvane_web_window PUBLIC ${CMAKE_DL_LIBS})

  # The module: one exported symbol (web_window_module.h), no copy of the command registry
  # (its calls go back to the program through the bridge handler it is given).
  pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
  add_library(orvane_webkit_module MODULE
    src/platform/bridge_script.cpp
    src/platform/webkit_module.cpp
    src/platform/webkit_window.cpp
  )
  set_target_properties(orvane_webkit_module PROPERTIES
    OUTPUT_NAME orvane-fenetre-webkit
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(orvane_webkit_module PRIVATE src)
  target_link_libraries(orvane_webkit_module PRIVATE PkgConfig::WEBKIT)
  target_link_options(orvane_webkit_module PRIVATE -Wl,--no-undefined -Wl,-z,relro,-z,now
    -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/src/platform/webkit_module.map)
  set_property(TARGET orvane_webkit_module APPEND PROPERTY
    LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/webkit_module.map)

  # Loading tests: the real module, and modules that cannot be used, each in a folder of its
  # own under the module's file name: one from another build, one whose library is missing.
  set(fixtures ${CMAKE_BINARY_DIR}/window-module-fixtures)
  add_library(orvane_window_fixture_dependency SHARED
    tests/platform/window_module/dependency.cpp)
  set_target_properties(orvane_window_fixture_dependency PROPERTIES
    OUTPUT_NAME orvane-window-fixture-dependency
    LIBRARY_OUTPUT_DIRECTORY ${fixtures}/hidden)
  add_library(orvane_window_module_without_library MODULE
    tests/platform/window_module/needs_absent_library.cpp)
  target_link_libraries(orvane_window_module_without_library PRIVATE
    orvane_window_fixture_dependency)
  add_library(orvane_window_module_stale MODULE tests/platform/window_module/stale_module.cpp)
  target_include_directories(orvane_window_module_stale PRIVATE src)
  foreach(fixture without_library stale)
    set_target_properties(orvane_window_module_${fixture} PROPERTIES
      OUTPUT_NAME orvane-fenetre-webkit
      PREFIX ""
      LIBRARY_OUTPUT_DIRECTORY ${fixtures}/${fixture}
      SKIP_BUILD_RPATH ON)
  endforeach()

  target_sources(platform_tests PRIVATE tests/platform/web_window_test.cpp)
  target_link_libraries(platform_tests PRIVATE orvane_web_window)
  add_dependencies(platform_tests orvane_webkit_module orvane_window_module_stale
    orvane_window_module_without_library)
  target_compile_definitions(platform_tests PRIVATE
    ORVANE_WINDOW_MODULE_FOLDER="$<TARGET_FILE_DIR:orvane_webkit_module>"
    ORVANE_STALE_MODULE_FOLDER="${fixtures}/stale"
    ORVANE_MODULE_WITHOUT_LIBRARY_FOLDER="${fixtures}/without_library")
endif()
target_include_directories(orvane_web_window PUBLIC src)
