# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix (every destination relative to
# it); the Debian package (debian/, dpkg-buildpackage) installs the same files.

# The AppStream id (and the desktop entry's name) is a reverse domain name.
# The suite has no domain or web site of its own, so it names one under
# .invalid, which is reserved never to exist and so can belong to no one else;
# for the same reason the metadata gives no home page and no screenshots,
# which AppStream takes only as web addresses.
set(SUITE_APP_ID "invalid.arithmetic_suite.quorix")
set(SUITE_RELEASE_DATE "2026-12-20")
set(SUITE_MAN_DATE ${SUITE_RELEASE_DATE})
set(SUITE_ICON arithmetic-suite)
set(SUITE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/arithmetic-suite)
set(staged ${CMAKE_BINARY_DIR}/install)

# The one executable and the programs' names as links to it, as in the build folder.
install(TARGETS arithmetic-suite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
list(TRANSFORM SUITE_PROGRAMS PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE program_links)
install(FILES ${program_links} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/MENU.DAT ${RESULTS_PAGE} DESTINATION ${SUITE_SHIPPED_INSTALL_DIR})
# A menu for each language, with its lessons' titles in it, looked for in
# shipped/LANG/ before the shipped one (as LANG/MENU.DAT in every folder).
foreach(language ${SUITE_LANGUAGES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${language}/MENU.DAT)
    install(FILES ${CMAKE_SOURCE_DIR}/data/${language}/MENU.DAT DESTINATION ${SUITE_SHIPPED_INSTALL_DIR}/${language})
  endif()
endforeach()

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
add_custom_command(
  OUTPUT ${staged}/man/quorix.6.gz
  COMMAND gzip -9nkf ${staged}/man/quorix.6
  DEPENDS ${staged}/man/quorix.6
  COMMENT "Compressing the manual page")
install(FILES ${staged}/man/quorix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(program arithmetic-suite ${SUITE_PROGRAMS})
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

# The Debian package brings its own copyright file and README (debian/rules
# turns this off), so that neither is there twice.
option(SUITE_INSTALL_DOCS "Install README.md and LICENSE in the documentation folder" ON)
if(SUITE_INSTALL_DOCS)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${SUITE_DOC_DIR})
endif()

add_custom_target(suite-install-files ALL DEPENDS ${icons} ${staged}/man/quorix.6.gz)
