# The Windows build's own parts: its resources and its packages. The file reads are
# platform/files_windows.cpp, the window's backend platform/win32/ (SUDOKU_BACKEND=win32).

# Test programs list their tests when ctest runs, not at build time: building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The resources both programs carry: the icon, rendered at build time from the desktop icon's
# SVG; the version information, from the project version; and the manifest.
enable_language(RC)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(SUDOKU_WIN32_DIR ${CMAKE_SOURCE_DIR}/platform/win32)
set(SUDOKU_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/win32)
set(SUDOKU_WINDOWS_ICON ${SUDOKU_WINDOWS_BUILD_DIR}/${SUDOKU_APP_ID}.ico)
set(SUDOKU_WINDOWS_MANIFEST ${SUDOKU_WINDOWS_BUILD_DIR}/sudoku.manifest)
configure_file(${SUDOKU_WIN32_DIR}/sudoku.manifest.in ${SUDOKU_WINDOWS_MANIFEST} @ONLY)

# The sizes Windows asks for at 100 % to 200 %, the 256 one kept as PNG, as Windows stores it.
set(icon_svg ${CMAKE_SOURCE_DIR}/desktop/${SUDOKU_APP_ID}.svg)
set(icon_commands "")
set(icon_pngs "")
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${SUDOKU_WINDOWS_BUILD_DIR}/icon-${size}.png)
  list(APPEND icon_commands
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg})
  if(size EQUAL 256)
    list(APPEND icon_pngs --raw=${png})
  else()
    list(APPEND icon_pngs ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${SUDOKU_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SUDOKU_WINDOWS_BUILD_DIR}
  ${icon_commands}
  COMMAND ${ICOTOOL} --create --output=${SUDOKU_WINDOWS_ICON} ${icon_pngs}
  DEPENDS ${icon_svg}
  COMMENT "Rendering the Windows icon"
  VERBATIM)
add_custom_target(sudoku_windows_icon DEPENDS ${SUDOKU_WINDOWS_ICON})

# Gives a program its resources; DESCRIPTION is the file description Explorer shows.
function(sudoku_windows_resources target description)
  set(SUDOKU_RC_PROGRAM ${target})
  set(SUDOKU_RC_DESCRIPTION ${description})
  set(rc ${SUDOKU_WINDOWS_BUILD_DIR}/${target}.rc)
  configure_file(${SUDOKU_WIN32_DIR}/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${SUDOKU_WINDOWS_ICON};${SUDOKU_WINDOWS_MANIFEST}")
  target_include_directories(${target} PRIVATE ${SUDOKU_WIN32_DIR})
  add_dependencies(${target} sudoku_windows_icon)
endfunction()
