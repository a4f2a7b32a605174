# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place beside the programs: the desktop
# entry, the metainfo and the manual pages. The Debian package is built
# from debian/ (`make package`).

set(GYR_HOMEPAGE "https://gyrandel.example.org/" CACHE STRING
    "Home page of the project; the metainfo's screenshot is docs/screenshot.png under it")
set(GYR_BUG_TRACKER "${GYR_HOMEPAGE}issues" CACHE STRING "Where users report faults")
set(GYR_HELP_URL "${GYR_HOMEPAGE}help" CACHE STRING "The project's help pages")
# The menu categories, for the desktop entry and the metainfo alike.
set(GYR_CATEGORIES Graphics 2DGraphics)

# The release, its version and its date come from the first entry of
# debian/changelog; the version must be the project's.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog release_lines REGEX "^(gyrandel3 \\(| -- )")
list(GET release_lines 0 release_head)
list(GET release_lines 1 release_trailer)
if(NOT release_head MATCHES "^gyrandel3 \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's latest entry (${release_head}) is not version ${PROJECT_VERSION}")
endif()
if(NOT release_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in \"${release_trailer}\"")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
string(LENGTH "${month}" month_digits)
string(LENGTH "${day}" day_digits)
if(month_digits EQUAL 1)
  set(month "0${month}")
endif()
if(day_digits EQUAL 1)
  set(day "0${day}")
endif()
set(GYR_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${day}")

set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(generated ${PROJECT_BINARY_DIR}/data)

list(JOIN GYR_CATEGORIES ";" GYR_DESKTOP_CATEGORIES)
set(GYR_METAINFO_CATEGORIES)
foreach(category IN LISTS GYR_CATEGORIES)
  string(APPEND GYR_METAINFO_CATEGORIES "\n    <category>${category}</category>")
endforeach()

configure_file(${data_dir}/desktop-entry.desktop.in ${generated}/${GYR_APP_ID}.desktop @ONLY)
configure_file(${data_dir}/metainfo.xml.in ${generated}/${GYR_APP_ID}.metainfo.xml @ONLY)
configure_file(${data_dir}/gyrandel3.1.in ${generated}/gyrandel3.1 @ONLY)

install(FILES ${generated}/${GYR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${GYR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages, compressed as Debian keeps them.
find_program(GZIP gzip REQUIRED)
function(gyr_install_man_page page)
  add_custom_command(OUTPUT ${generated}/${page}.gz
    COMMAND ${GZIP} -9nc ${generated}/${page} > ${generated}/${page}.gz
    DEPENDS ${generated}/${page}
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${generated}/${page}.gz)
  install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
gyr_install_man_page(gyrandel3.1)

# The renderer's page is written by src/tools/docs from the program's own
# option table, so it never falls behind its options; it is dated by the
# release, so the same source gives the same page.
add_custom_command(OUTPUT ${generated}/gyrandel3-render.1
  COMMAND gyrandel3-docs manual ${GYR_RELEASE_DATE} ${generated}/gyrandel3-render.1
  DEPENDS gyrandel3-docs
  COMMENT "Writing the manual page of gyrandel3-render"
  VERBATIM)
gyr_install_man_page(gyrandel3-render.1)
