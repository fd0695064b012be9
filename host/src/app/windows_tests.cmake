# The Windows program under Wine, in the build's test prefix: its window served on the
# loopback address (launch code, a second start, a port held by another program), and its
# installer (installed silently, started, uninstalled). Both use the same prefix's user
# folders, so they never run together.
include(src/app/installer.cmake)

set(ORVANE_WINE_PREFIX_SCRIPT "${CMAKE_SOURCE_DIR}/../scripts/wine-prefix")
add_test(NAME windows_program_under_wine
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/windows/program_test.sh
          $<TARGET_FILE:orvane-sanctora> ${ORVANE_WINE_FOLDER} ${ORVANE_WINE_PREFIX_SCRIPT})
add_test(NAME windows_installer_under_wine
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/windows/installer_test.sh ${ORVANE_INSTALLER}
          ${ORVANE_WINE_FOLDER} ${ORVANE_WINE_PREFIX_SCRIPT})
set_tests_properties(windows_program_under_wine windows_installer_under_wine PROPERTIES
  TIMEOUT 300 RESOURCE_LOCK orvane_wine_user_folders)
