# The Debian package: `make package` (cpack) writes build/quenvale_2.0.0_amd64.deb with both
# programs, the page scripts under /usr/share/quenvale/web, the desktop entry, the icon and the
# manual. Its library dependencies come from dpkg-shlibdeps; the font package is ours, so that
# the window looks as designed and the page's three font choices have real faces.

install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenvale)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvale)
set(CPACK_PACKAGE_VENDOR "Quenvale developers")
set(CPACK_PACKAGE_CONTACT "Quenvale developers <quenvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Turns a nodes table and a links table into one web page that draws the network as a
force-directed graph: a desktop program (quenvale) and a command-line converter
(quenvale-convert). The pages load their scripts from /usr/share/quenvale/web.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quenvale_2.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)

# The package as a user gets it: built from this build, unpacked, its converter run on the
# example, and its pages drawn in Chromium, alone and from the unpacked scripts.
if(QUENVALE_BUILD_TESTS AND QUENVALE_BUILD_UI)
  add_test(NAME package_unpacked_draws_the_example
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/unpacked_package_test.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-results
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(package_unpacked_draws_the_example PROPERTIES LABELS "package;browser"
                                                                     TIMEOUT 180)
endif()
