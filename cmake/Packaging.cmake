# SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place beside the programs, and the Debian
# package that CPack makes of it (`make package`).

set(GYR_RELEASE_DATE "2026-12-17")
set(GYR_HOMEPAGE "https://gyrandel.example.org/" CACHE STRING
    "Home page of the project; the metainfo's screenshot is docs/screenshot.png under it")
set(GYR_MAINTAINER "Gyrandel 3 Gears developers <gyrandel3@example.org>" CACHE STRING
    "Maintainer of the Debian package")

set(data_dir ${PROJECT_SOURCE_DIR}/data)
set(generated ${PROJECT_BINARY_DIR}/data)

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
# option table, so it never falls behind its options.
add_custom_command(OUTPUT ${generated}/gyrandel3-render.1
  COMMAND gyrandel3-docs manual ${GYR_RELEASE_DATE} ${generated}/gyrandel3-render.1
  DEPENDS gyrandel3-docs
  COMMENT "Writing the manual page of gyrandel3-render"
  VERBATIM)
gyr_install_man_page(gyrandel3-render.1)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gyrandel3)
set(CPACK_PACKAGE_VENDOR "Gyrandel 3 Gears developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw three-gear trochoid figures in colour bands")
set(CPACK_PACKAGE_DESCRIPTION
  "Gyrandel 3 Gears draws the curve of a pen set in a hole of the third of three\n"
  "meshing gears, in bands of a wheel of twenty colours, with a legend of its\n"
  "settings. It saves pictures as BMP files, prints them, loads 31 built-in\n"
  "samples and exports series of pictures. gyrandel3-render draws the same\n"
  "figures from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GYR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GYR_HOMEPAGE})
# Libraries as dpkg-shlibdeps finds them in the programs; beside them what no
# binary names: the window system plugins, the Japanese Gothic face of the
# controls and the serif face of the legend.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
