# The Windows program's resources: its icon (from the interface's own icons, made into one
# .ico with ImageMagick) and its version information.
set(ORVANE_PUBLIC_DIR "${CMAKE_CURRENT_SOURCE_DIR}/../ui/public")
set(ORVANE_ICON "${ORVANE_GENERATED_DIR}/app/orvane-sanctora.ico")
add_custom_command(OUTPUT ${ORVANE_ICON}
  COMMAND convert ${ORVANE_PUBLIC_DIR}/favicon-16x16.png ${ORVANE_PUBLIC_DIR}/favicon-32x32.png
          ${ORVANE_PUBLIC_DIR}/favicon-48x48.png ${ORVANE_PUBLIC_DIR}/icon-256.png ${ORVANE_ICON}
  DEPENDS ${ORVANE_PUBLIC_DIR}/favicon-16x16.png ${ORVANE_PUBLIC_DIR}/favicon-32x32.png
          ${ORVANE_PUBLIC_DIR}/favicon-48x48.png ${ORVANE_PUBLIC_DIR}/icon-256.png
  COMMENT "Icon of the Windows program")

string(REPLACE "." "," ORVANE_VERSION_COMMAS "${ORVANE_VERSION}")
set(ORVANE_RESOURCE_FILE "${ORVANE_GENERATED_DIR}/app/orvane-sanctora.rc")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/src/app/orvane-sanctora.rc.in ${ORVANE_RESOURCE_FILE}
  @ONLY)
set_source_files_properties(${ORVANE_RESOURCE_FILE} PROPERTIES OBJECT_DEPENDS ${ORVANE_ICON})
set(ORVANE_WINDOWS_RESOURCES ${ORVANE_RESOURCE_FILE})
