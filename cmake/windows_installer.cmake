# quenvale-<version>-setup.exe: the Windows installer, built with NSIS (makensis) from the two
# programs, the page scripts, the manual and the icon of this build.
find_program(QUENVALE_MAKENSIS makensis REQUIRED)

set(QUENVALE_INSTALLER ${CMAKE_BINARY_DIR}/quenvale-${PROJECT_VERSION}-setup.exe)
set(installer_script ${PROJECT_SOURCE_DIR}/cmake/quenvale.nsi)
set(installer_icon ${CMAKE_BINARY_DIR}/src/ui/win32/quenvale.ico)
add_custom_command(
  OUTPUT ${QUENVALE_INSTALLER}
  COMMAND ${QUENVALE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
          -DPROGRAMS=$<TARGET_FILE_DIR:quenvale> -DWEB=${QUENVALE_WEB_DIR}
          -DMANUAL=${PROJECT_SOURCE_DIR}/docs/manual.md -DICON=${installer_icon}
          -DOUTFILE=${QUENVALE_INSTALLER} ${installer_script}
  DEPENDS ${installer_script} quenvale quenvale-convert quenvale_web quenvale_icon
          ${PROJECT_SOURCE_DIR}/docs/manual.md
  COMMENT "Building the installer quenvale-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(quenvale_installer ALL DEPENDS ${QUENVALE_INSTALLER})
