# Installing the two programs as a desktop program: the menu entry, its icon, the metadata for
# software centres, the man pages, and the Debian package `shudu` built from the same rules.
#   cmake --install build --prefix ~/.local      (DESTDIR=... stages the same tree)
#   (cd build && cpack -G DEB)                   shudu_<version>_<arch>.deb
include(GNUInstallDirs)

set(SUDOKU_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

install(TARGETS sudoku sudoku-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${SUDOKU_DESKTOP_DIR}/${SUDOKU_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The release entry names the project version.
set(SUDOKU_METAINFO ${CMAKE_BINARY_DIR}/desktop/${SUDOKU_APP_ID}.metainfo.xml)
configure_file(${SUDOKU_DESKTOP_DIR}/${SUDOKU_APP_ID}.metainfo.xml.in ${SUDOKU_METAINFO} @ONLY)
install(FILES ${SUDOKU_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once as SVG; menus that want pixels get these sizes, rendered from it.
set(SUDOKU_ICON_SVG ${SUDOKU_DESKTOP_DIR}/${SUDOKU_APP_ID}.svg)
set(SUDOKU_ICON_SIZES 16 24 32 48 64 128 256)
set(SUDOKU_ICONS_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${SUDOKU_ICON_SVG} DESTINATION ${SUDOKU_ICONS_DIR}/scalable/apps)
set(icon_pngs "")
foreach(size IN LISTS SUDOKU_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/${SUDOKU_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${SUDOKU_ICON_SVG}
    DEPENDS ${SUDOKU_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  install(FILES ${png} DESTINATION ${SUDOKU_ICONS_DIR}/${size}x${size}/apps)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(sudoku_icons ALL DEPENDS ${icon_pngs})

# The man pages: help2man writes each from the program's own --help and --version, so that the
# page cannot drift from the options; an include file in man/ adds what --help does not say.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
set(SUDOKU_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_pages "")
function(sudoku_man_page program summary)
  set(page ${SUDOKU_MAN_DIR}/${program}.1)
  set(include ${CMAKE_SOURCE_DIR}/man/${program}.h2m)
  # offscreen: the window program answers --help without a display.
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SUDOKU_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --name=${summary}
        --include=${include} --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS ${program} ${include}
    COMMENT "Writing the man page ${program}(1)"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()
sudoku_man_page(sudoku-solve "solve Sudoku puzzles given one a line")
sudoku_man_page(sudoku "solve a Sudoku puzzle in a window")
add_custom_target(sudoku_man_pages ALL DEPENDS ${man_pages})

# Who answers for the package: its Maintainer field and the changelog's sign-off. A
# distributor who builds the package names themselves here.
set(SUDOKU_PACKAGE_MAINTAINER "Shudu developers <developers@shudu-solver.net>" CACHE STRING
  "The Debian package's maintainer, as \"Name <address>\"")

# What every Debian package carries in /usr/share/doc/<package>: the copyright (machine-readable
# format) and the changelog, in Debian's format since the version has no Debian revision (a
# native package), compressed as Debian wants (gzip -9n: reproducible).
set(SUDOKU_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(SUDOKU_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/shudu)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${SUDOKU_PACKAGING_DIR}/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${GZIP} -9nkf ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(sudoku_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${SUDOKU_PACKAGING_DIR}/copyright ${changelog}.gz DESTINATION ${SUDOKU_PACKAGE_DOC_DIR})

# The Debian package. Its dependencies come from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shudu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SUDOKU_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver for the desktop and the command line")
# The summary becomes the description's first line; CPack indents the
# other lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "数独 shows the 9 x 9 board in one small window: type the givens, paste a
puzzle or open a puzzle file, release the right mouse button over the board,
and every cell shows the candidates that remain.

sudoku-solve solves collections of puzzles, one a line, with the same solver.")
# "misc", as Debian files other Sudoku solvers (qqwing): "games" is for programs installed in
# /usr/games, which a solver on the PATH is not.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The folders the package creates are 0755 whatever the umask of the build, and control files
# (maintainer scripts, should there be any) get the modes Debian's policy gives them.
set(CPACK_PRE_BUILD_SCRIPTS ${SUDOKU_PACKAGING_DIR}/directory_modes.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_subdirectory(tests/install)
