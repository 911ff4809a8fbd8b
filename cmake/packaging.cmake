# The Debian package: `make package` (cpack) writes build/quenvale_2.0.0_amd64.deb with both
# programs and their manual pages, the page scripts under /usr/share/quenvale/web, the desktop
# entry, the icon, and in /usr/share/doc/quenvale the manual (as a page with its pictures, and
# as Markdown), the copyright file and the changelog, as Debian's own check (lintian) wants
# them. Its library dependencies come from dpkg-shlibdeps; the font package is ours, so that
# the window looks as designed and the page's three font choices have real faces.

set(QUENVALE_MAINTAINER "Quenvale developers <quenvale@networks.example.org>" CACHE STRING
    "Who answers for the Debian package: name and mail address")

find_program(QUENVALE_HELP2MAN help2man REQUIRED)
find_program(QUENVALE_GZIP gzip REQUIRED)
set(debian_folder ${CMAKE_BINARY_DIR}/debian)
set(debian_sources ${PROJECT_SOURCE_DIR}/cmake/debian)

# The copyright file: the project's licence, and D3's, whose script the package ships.
file(READ ${PROJECT_SOURCE_DIR}/node_modules/d3/package.json d3_package)
string(JSON d3_version GET "${d3_package}" version)
add_custom_command(OUTPUT ${debian_folder}/copyright
                   COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${debian_sources}/copyright.in
                           -DPROJECT_LICENCE_FILE=${PROJECT_SOURCE_DIR}/LICENSE
                           -DD3_LICENCE_FILE=${QUENVALE_D3_LICENCE} -DD3_VERSION=${d3_version}
                           "-DQUENVALE_MAINTAINER=${QUENVALE_MAINTAINER}"
                           -DOUTPUT=${debian_folder}/copyright
                           -P ${PROJECT_SOURCE_DIR}/cmake/debian_copyright.cmake
                   DEPENDS ${debian_sources}/copyright.in ${PROJECT_SOURCE_DIR}/LICENSE
                           ${QUENVALE_D3_LICENCE} ${PROJECT_SOURCE_DIR}/cmake/debian_copyright.cmake
                   COMMENT "Writing the package's copyright file"
                   VERBATIM)

# Compressed as Debian wants, without a time stamp, so that the same sources give the same bytes.
function(quenvale_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${QUENVALE_GZIP} -9nc ${source} > ${output}
                     DEPENDS ${source}
                     VERBATIM)
endfunction()
quenvale_gzip(${debian_sources}/changelog ${debian_folder}/changelog.gz)
quenvale_gzip(${debian_sources}/quenvale.1 ${debian_folder}/quenvale.1.gz)

# The tool's manual page, made from its --help and --version by help2man, with the examples and
# the pointer to the manual of quenvale-convert.h2m.
add_custom_command(OUTPUT ${debian_folder}/quenvale-convert.1
                   COMMAND ${QUENVALE_HELP2MAN} --no-info --section=1 --source=Quenvale
                           "--name=convert network tables into an interactive network page"
                           --include=${debian_sources}/quenvale-convert.h2m
                           --output=${debian_folder}/quenvale-convert.1
                           $<TARGET_FILE:quenvale-convert>
                   DEPENDS quenvale-convert ${debian_sources}/quenvale-convert.h2m
                   COMMENT "Writing the manual page of quenvale-convert"
                   VERBATIM)
quenvale_gzip(${debian_folder}/quenvale-convert.1 ${debian_folder}/quenvale-convert.1.gz)

add_custom_target(quenvale_debian_files ALL
                  DEPENDS ${debian_folder}/copyright ${debian_folder}/changelog.gz
                          ${debian_folder}/quenvale.1.gz ${debian_folder}/quenvale-convert.1.gz)
install(FILES ${debian_folder}/copyright ${debian_folder}/changelog.gz
        DESTINATION ${QUENVALE_INSTALL_DOCDIR})
install(FILES ${debian_folder}/quenvale-convert.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Registers the manual's page with the system's documentation browsers.
install(FILES ${debian_sources}/quenvale-manual.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
        RENAME quenvale-manual)
if(QUENVALE_BUILD_UI)
  install(FILES ${debian_folder}/quenvale.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvale)
set(CPACK_PACKAGE_VENDOR "Quenvale developers")
set(CPACK_PACKAGE_CONTACT "${QUENVALE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Each line within 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Turns a nodes table and a links table into one web page that draws the
network as a force-directed graph: a desktop program (quenvale) and a
command-line converter (quenvale-convert). Each page carries its scripts and
draws in any browser, offline, with nothing installed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quenvale_2.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

# The package as a user gets it: built from this build, checked by lintian and
# desktop-file-validate, unpacked, its converter run on the example, and its pages drawn in
# Chromium, alone and from the unpacked scripts.
if(QUENVALE_BUILD_TESTS AND QUENVALE_BUILD_UI)
  add_test(NAME package_unpacked_draws_the_example
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/unpacked_package_test.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-results
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(package_unpacked_draws_the_example PROPERTIES LABELS "package;browser"
                                                                     TIMEOUT 300)
endif()
