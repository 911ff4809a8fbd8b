# quenvale-<version>-setup.exe: the Windows installer, built with NSIS (makensis) from the two
# programs, the page scripts, the manual (its page, its Markdown and its pictures), the licences
# and the icon of this build.
find_program(QUENVALE_MAKENSIS makensis REQUIRED)

set(QUENVALE_INSTALLER ${CMAKE_BINARY_DIR}/quenvale-${PROJECT_VERSION}-setup.exe)
set(installer_script ${PROJECT_SOURCE_DIR}/cmake/quenvale.nsi)
set(installer_icon ${CMAKE_BINARY_DIR}/src/ui/win32/quenvale.ico)
set(installer_folder ${CMAKE_BINARY_DIR}/installer)

# LICENSE.txt: the project's licence and D3's.
file(READ ${PROJECT_SOURCE_DIR}/node_modules/d3/package.json d3_package)
string(JSON d3_version GET "${d3_package}" version)
set(licence_text ${installer_folder}/LICENSE.txt)
add_custom_command(OUTPUT ${licence_text}
                   COMMAND ${CMAKE_COMMAND} -DPROJECT_LICENCE_FILE=${PROJECT_SOURCE_DIR}/LICENSE
                           -DD3_LICENCE_FILE=${QUENVALE_D3_LICENCE} -DD3_VERSION=${d3_version}
                           -DOUTPUT=${licence_text}
                           -P ${PROJECT_SOURCE_DIR}/cmake/licence_text.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${QUENVALE_D3_LICENCE}
                           ${PROJECT_SOURCE_DIR}/cmake/licence_text.cmake
                   VERBATIM)

# The manual's files, named once here for both the installing and the uninstalling section.
set(manual_install "")
set(manual_uninstall "")
set(manual_depends "")
foreach(file IN LISTS QUENVALE_MANUAL_FILES)
  string(APPEND manual_install "  File \"${QUENVALE_MANUAL_DIR}/${file}\"\n")
  string(APPEND manual_uninstall "  Delete \"$INSTDIR\\${file}\"\n")
  list(APPEND manual_depends ${QUENVALE_MANUAL_DIR}/${file})
endforeach()
file(CONFIGURE OUTPUT ${installer_folder}/manual_files.nsh
     CONTENT "!macro InstallManual\n${manual_install}!macroend\n!macro UninstallManual\n${manual_uninstall}!macroend\n")

add_custom_command(
  OUTPUT ${QUENVALE_INSTALLER}
  COMMAND ${QUENVALE_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
          -DPROGRAMS=$<TARGET_FILE_DIR:quenvale> -DWEB=${QUENVALE_WEB_DIR}
          -DMANUAL_FILES=${installer_folder}/manual_files.nsh -DLICENCE=${licence_text}
          -DICON=${installer_icon} -DOUTFILE=${QUENVALE_INSTALLER} ${installer_script}
  DEPENDS ${installer_script} quenvale quenvale-convert quenvale_web quenvale_icon quenvale_manual
          ${manual_depends} ${installer_folder}/manual_files.nsh ${licence_text}
  COMMENT "Building the installer quenvale-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
add_custom_target(quenvale_installer ALL DEPENDS ${QUENVALE_INSTALLER})
