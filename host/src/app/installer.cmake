# The Windows installer (NSIS): ORVANE-Sanctora-<version>-installation.exe beside the program.
find_program(ORVANE_MAKENSIS makensis REQUIRED)
string(REPLACE " " "-" ORVANE_INSTALLER_STEM "${ORVANE_PRODUCT_NAME}")
set(ORVANE_INSTALLER
  "${CMAKE_BINARY_DIR}/${ORVANE_INSTALLER_STEM}-${ORVANE_VERSION}-installation.exe")
set(ORVANE_PROGRAM "$<TARGET_FILE:orvane-sanctora>")
set(ORVANE_INSTALLER_SCRIPT_IN "${ORVANE_GENERATED_DIR}/app/installer.nsi.in")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/src/app/installer.nsi.in ${ORVANE_INSTALLER_SCRIPT_IN}
  @ONLY)
# The program's path is known only when the build is generated.
file(GENERATE OUTPUT "${ORVANE_GENERATED_DIR}/app/installer.nsi"
  INPUT ${ORVANE_INSTALLER_SCRIPT_IN})

add_custom_command(OUTPUT ${ORVANE_INSTALLER}
  COMMAND ${ORVANE_MAKENSIS} -V2 -INPUTCHARSET UTF8 "${ORVANE_GENERATED_DIR}/app/installer.nsi"
  DEPENDS orvane-sanctora "${ORVANE_GENERATED_DIR}/app/installer.nsi" ${ORVANE_ICON}
  COMMENT "Windows installer")
add_custom_target(orvane_installer ALL DEPENDS ${ORVANE_INSTALLER})
