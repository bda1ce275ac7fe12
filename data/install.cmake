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

# The manual page, the desktop entry and the AppStream file speak every
# language of po/, through the same catalogue as the programs: msgfmt puts
# the translations into the desktop's files, po4a makes the manual page of
# each language from its po file.
find_program(MSGFMT msgfmt)
find_program(MSGGREP msggrep)
find_program(PO4A_TRANSLATE po4a-translate)
if(NOT MSGFMT OR NOT MSGGREP OR NOT PO4A_TRANSLATE)
  message(FATAL_ERROR "The installed files are translated with msgfmt and po4a-translate: install Debian's gettext "
                      "and po4a (scripts/setup.sh does)")
endif()

# One manual page for the five programs, in English and in each language;
# the lessons' names lead to it.
set(man_pages)
foreach(language "" ${SUITE_LANGUAGES})
  set(folder ${staged}/man/${language})
  set(template ${CMAKE_SOURCE_DIR}/data/man/quorix.6.in)
  if(language)
    # Every paragraph the translation has; one it lacks stays English. po4a
    # is given the page's own messages only: it reads no message with a
    # context. It says on standard output that it is an old command, and
    # nothing else there.
    set(template ${folder}/quorix.6.in)
    add_custom_command(
      OUTPUT ${template}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${MSGGREP} --location=data/man/quorix.6.in ${SUITE_PO_DIR}/${language}.po --output-file=${folder}/man.po
      COMMAND ${PO4A_TRANSLATE} --format man --master ${CMAKE_SOURCE_DIR}/data/man/quorix.6.in --master-charset UTF-8
              --po ${folder}/man.po --localized ${template} --localized-charset UTF-8 --keep 0 >/dev/null
      DEPENDS ${CMAKE_SOURCE_DIR}/data/man/quorix.6.in ${SUITE_PO_DIR}/${language}.po
      COMMENT "The manual page in ${language}")
  endif()
  add_custom_command(
    OUTPUT ${folder}/quorix.6.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${template} -DOUTPUT=${folder}/quorix.6 -DSUITE_MAN_DATE=${SUITE_MAN_DATE}
            -DPROJECT_VERSION=${PROJECT_VERSION} -DSUITE_SHIPPED_FROM_BIN=${SUITE_SHIPPED_FROM_BIN}
            -P ${CMAKE_SOURCE_DIR}/tools/configure_at_build.cmake
    COMMAND gzip -9nkf ${folder}/quorix.6
    DEPENDS ${template} ${CMAKE_SOURCE_DIR}/tools/configure_at_build.cmake
    COMMENT "The manual page ${language}, compressed")
  list(APPEND man_pages ${folder}/quorix.6.gz)
  set(destination ${CMAKE_INSTALL_MANDIR}/man6)
  if(language)
    set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man6)
  endif()
  install(FILES ${folder}/quorix.6.gz DESTINATION ${destination})
  foreach(program arithmetic-suite ${SUITE_PROGRAMS})
    if(NOT program STREQUAL "quorix")
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK quorix.6.gz ${folder}/${program}.6.gz SYMBOLIC)
      install(FILES ${folder}/${program}.6.gz DESTINATION ${destination})
    endif()
  endforeach()
endforeach()

# The AppStream file with its texts in every language (xml:lang), and the
# desktop entry's (Name[de]=...), which takes its program's path at install.
configure_file(${CMAKE_SOURCE_DIR}/data/desktop/suite.metainfo.xml.in
               ${staged}/english/${SUITE_APP_ID}.metainfo.xml @ONLY)
add_custom_command(
  OUTPUT ${staged}/${SUITE_APP_ID}.metainfo.xml
  COMMAND ${MSGFMT} --xml --template=${staged}/english/${SUITE_APP_ID}.metainfo.xml -d ${SUITE_PO_DIR}
          --output-file=${staged}/${SUITE_APP_ID}.metainfo.xml
  DEPENDS ${staged}/english/${SUITE_APP_ID}.metainfo.xml ${SUITE_PO_FILES}
  COMMENT "The AppStream file in every language")
install(FILES ${staged}/${SUITE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
add_custom_command(
  OUTPUT ${staged}/suite.desktop.in
  COMMAND ${MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/data/desktop/suite.desktop.in -d ${SUITE_PO_DIR}
          --output-file=${staged}/suite.desktop.in
  DEPENDS ${CMAKE_SOURCE_DIR}/data/desktop/suite.desktop.in ${SUITE_PO_FILES}
  COMMENT "The desktop entry in every language")
configure_file(${CMAKE_SOURCE_DIR}/data/desktop/install_desktop_entry.cmake.in ${staged}/install_desktop_entry.cmake
               @ONLY)
install(SCRIPT ${staged}/install_desktop_entry.cmake)

# The Debian package brings its own copyright file and README (debian/rules
# turns this off), so that neither is there twice.
option(SUITE_INSTALL_DOCS "Install README.md and LICENSE in the documentation folder" ON)
if(SUITE_INSTALL_DOCS)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${SUITE_DOC_DIR})
endif()

add_custom_target(suite-install-files ALL DEPENDS ${icons} ${man_pages} ${staged}/${SUITE_APP_ID}.metainfo.xml
                                                   ${staged}/suite.desktop.in)
