# What `cmake --install` puts under the prefix (every destination relative to
# it), and the Debian package CPack makes of the same files.

# Placeholders until the suite has a home on the web: the AppStream id is a
# reverse domain name and the screenshots need web addresses.
set(SUITE_APP_ID "org.example.ArithmeticSuite")
set(SUITE_HOMEPAGE "https://example.org/arithmetic-suite" CACHE STRING
    "Where the suite and its docs/ folder are published (AppStream screenshots)")
set(SUITE_MAINTAINER "Arithmetic Suite maintainers <maintainers@example.org>" CACHE STRING
    "The Debian package's maintainer")
set(SUITE_RELEASE_DATE "2026-12-20")
set(SUITE_MAN_DATE ${SUITE_RELEASE_DATE})
set(SUITE_ICON arithmetic-suite)
set(SUITE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/arithmetic-suite)
set(staged ${CMAKE_BINARY_DIR}/install)

install(TARGETS ${SUITE_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/MENU.DAT ${CMAKE_SOURCE_DIR}/data/results.html DESTINATION ${SUITE_DATA_INSTALL_DIR})

# Icons drawn from the suite's own art, at whole multiples of its pixels.
set(icons)
foreach(size 32 48 64 128 256)
  set(icon ${staged}/icons/${size}x${size}/${SUITE_ICON}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}x${size}
    COMMAND icon-gen ${size} ${icon}
    DEPENDS icon-gen
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# One manual page for the five programs; the lessons' names lead to it.
configure_file(${CMAKE_SOURCE_DIR}/data/man/quorix.6.in ${staged}/man/quorix.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${staged}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${staged}/man/quorix.6.gz
  COMMAND gzip -9nkf ${staged}/man/quorix.6
  DEPENDS ${staged}/man/quorix.6
  COMMENT "Compressing the manual page")
add_custom_command(
  OUTPUT ${staged}/doc/changelog.gz
  COMMAND gzip -9nkf ${staged}/doc/changelog
  DEPENDS ${staged}/doc/changelog
  COMMENT "Compressing the changelog")
install(FILES ${staged}/man/quorix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(program ${SUITE_PROGRAMS})
  if(NOT program STREQUAL "quorix")
    file(CREATE_LINK quorix.6.gz ${staged}/man/${program}.6.gz SYMBOLIC)
    install(FILES ${staged}/man/${program}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/data/desktop/suite.metainfo.xml.in ${staged}/${SUITE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${staged}/${SUITE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_SOURCE_DIR}/data/desktop/install_desktop_entry.cmake.in ${staged}/install_desktop_entry.cmake
               @ONLY)
install(SCRIPT ${staged}/install_desktop_entry.cmake)

install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${staged}/doc/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${SUITE_DOC_DIR})

add_custom_target(suite-install-files ALL DEPENDS ${icons} ${staged}/man/quorix.6.gz ${staged}/doc/changelog.gz)

# --- the Debian package: cd build && cpack -G DEB ----------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME arithmetic-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The arithmetic suite's authors")
set(CPACK_PACKAGE_CONTACT "${SUITE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUITE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SUITE_HOMEPAGE}")
# The runtime libraries the programs link, as dpkg-shlibdeps finds them: SDL2's
# and what it needs, never a development package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic lessons for children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Five small programs that teach elementary arithmetic on a 320 x 200
four-colour screen, with large digits, animal pictures and little tunes:
a menu, addition and subtraction facts counted with animals, and long
addition and subtraction with carrying and borrowing, column by column.")
include(CPack)
