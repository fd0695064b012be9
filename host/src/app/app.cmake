# The desktop program: embedded interface, configuration, start-up.
set(ORVANE_UI_DIST "${CMAKE_CURRENT_SOURCE_DIR}/../ui/dist" CACHE PATH "Built interface to embed")
set(ORVANE_ASSET_TABLE "${ORVANE_GENERATED_DIR}/app/asset_table.cpp")

# Runs on every build; the table's source only changes when a file of the interface does.
add_custom_target(orvane_asset_table_source
  COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${ORVANE_UI_DIST} -DOUTPUT=${ORVANE_ASSET_TABLE}
          -DWINDOWS=${WIN32}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/src/app/embed_assets.cmake
  BYPRODUCTS ${ORVANE_ASSET_TABLE}
  COMMENT "Embedding the built interface")

add_library(orvane_assets STATIC src/app/assets.cpp ${ORVANE_ASSET_TABLE})
add_dependencies(orvane_assets orvane_asset_table_source)
target_include_directories(orvane_assets PUBLIC src)

# Every command of the program, shared by the desktop program and the headless test host.
add_library(orvane_command_set STATIC src/app/command_set.cpp)
target_include_directories(orvane_command_set PUBLIC src)
target_link_libraries(orvane_command_set PUBLIC orvane_files orvane_lan orvane_updates orvane_assets)

add_library(orvane_app STATIC
  src/app/browser_window.cpp
  src/app/content_policy.cpp
  src/app/launch_options.cpp
  src/app/startup.cpp
)
target_include_directories(orvane_app PUBLIC src)
target_link_libraries(orvane_app PUBLIC orvane_assets orvane_command_set orvane_web_window
  orvane_window)

if(WIN32)
  # A windowed program (no console), with its icon and version information.
  include(src/app/windows_resources.cmake)
  add_executable(orvane-sanctora WIN32 src/app/main.cpp ${ORVANE_WINDOWS_RESOURCES})
  target_link_libraries(orvane-sanctora PRIVATE orvane_app)
else()
  add_executable(orvane-sanctora src/app/main.cpp)
  target_link_libraries(orvane-sanctora PRIVATE orvane_app)
  # Its desktop web view, loaded at run time from beside it.
  add_dependencies(orvane-sanctora orvane_webkit_module)
  # Read-only relocations for the program that is shipped.
  target_link_options(orvane-sanctora PRIVATE -Wl,-z,relro,-z,now)
endif()

add_executable(app_tests
  tests/app/assets_test.cpp
  tests/app/content_policy_test.cpp
  tests/app/launch_options_test.cpp
  tests/app/startup_test.cpp
)
target_include_directories(app_tests PRIVATE tests)
target_compile_definitions(app_tests PRIVATE ORVANE_UI_DIST="${ORVANE_UI_DIST}")
target_link_libraries(app_tests PRIVATE orvane_app GTest::gtest_main)
orvane_add_gtest(app_tests)

if(WIN32)
  # The program itself under Wine, and its installer (installer.cmake).
  include(src/app/windows_tests.cmake)
  return()
endif()

# Headless test host for browser tests: the same commands without a window. Test tool only.
add_executable(orvane-test-host
  tests/test_host/main.cpp
  tests/test_host/loopback_server.cpp
)
target_include_directories(orvane-test-host PRIVATE tests)
target_link_libraries(orvane-test-host PRIVATE orvane_command_set orvane_assets)

# The desktop program with a script probe, for the tests that run it under Xvfb. Those tests
# hold the lock "xvfb": two `xvfb-run -a` starting together may pick the same display.
add_executable(orvane-window-probe tests/app/window_probe_main.cpp)
target_link_libraries(orvane-window-probe PRIVATE orvane_app)
add_dependencies(orvane-window-probe orvane_webkit_module)

add_test(NAME desktop_window_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/desktop_window_test.sh
          $<TARGET_FILE:orvane-sanctora> $<TARGET_FILE:orvane-window-probe>
          ${CMAKE_CURRENT_BINARY_DIR}/artefacts)
set_tests_properties(desktop_window_under_xvfb PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 180)

add_test(NAME desktop_print_dialog_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/print_dialog_test.sh
          $<TARGET_FILE:orvane-window-probe>)
set_tests_properties(desktop_print_dialog_under_xvfb PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 90)

add_test(NAME desktop_whatsapp_link_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/whatsapp_link_test.sh
          $<TARGET_FILE:orvane-window-probe>)
set_tests_properties(desktop_whatsapp_link_under_xvfb PROPERTIES TIMEOUT 150)

add_test(NAME record_store_in_desktop_view
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/store_in_view_test.sh
          $<TARGET_FILE:orvane-window-probe>
          ${CMAKE_CURRENT_SOURCE_DIR}/../e2e/harness/dist/seul/store-harness.js)
set_tests_properties(record_store_in_desktop_view PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

add_test(NAME desktop_without_window_module_opens_browser_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/browser_fallback_test.sh
          $<TARGET_FILE:orvane-sanctora>)
set_tests_properties(desktop_without_window_module_opens_browser_under_xvfb PROPERTIES
  RESOURCE_LOCK xvfb TIMEOUT 180)

add_test(NAME program_links_no_webkit
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/program_links_test.sh
          $<TARGET_FILE:orvane-sanctora> $<TARGET_FILE:orvane_webkit_module>)

add_test(NAME desktop_without_display
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/no_display_test.sh
          $<TARGET_FILE:orvane-sanctora>)

add_test(NAME debian_package_unpacked_under_xvfb
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/desktop/package_test.sh
          ${CMAKE_CURRENT_SOURCE_DIR}/../scripts/package $<TARGET_FILE:orvane-sanctora>)
set_tests_properties(debian_package_unpacked_under_xvfb PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 240)
