# The Windows packages, built by CPack from the same install rules:
#   (cd build-win && cpack)      shudu-<version>-win64.zip and shudu-<version>-win64.exe
# The zip holds the two programs and a short README; the installer (NSIS) puts them into
# Program Files, adds the Start-menu entry "数独" and an uninstaller.
foreach(program sudoku sudoku-solve)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
install(FILES ${SUDOKU_WIN32_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME shudu)
set(CPACK_PACKAGE_VENDOR "Shudu developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver for the desktop and the command line")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Shudu)
set(CPACK_STRIP_FILES ON)

# A 64-bit Unicode installer: without the target NSIS makes a 32-bit one, which a 64-bit-only
# Windows (or wine) cannot load. CPack puts these lines at the head of its NSIS script, before
# any data is compressed, where NSIS wants them.
set(CPACK_NSIS_DEFINES "  Unicode true\n  Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "数独")
set(CPACK_NSIS_DISPLAY_NAME "数独 ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES sudoku "数独")  # the Start-menu entry
set(CPACK_NSIS_INSTALLED_ICON_NAME sudoku.exe)
set(CPACK_NSIS_MUI_ICON ${SUDOKU_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${SUDOKU_WINDOWS_ICON})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer keeps the install folder and the Start-menu folder under
# HKLM\Software\<vendor>\Shudu; CPack's uninstaller deletes that key but leaves the vendor's
# key empty. These lines, run first in the uninstaller, take both away (the vendor's only
# while no other program of ours keeps a key there).
set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX \"${vendor_key}\\${CPACK_PACKAGE_INSTALL_DIRECTORY}\"
  DeleteRegKey /ifempty SHCTX \"${vendor_key}\"")
# The values reach cpack as written here, quotes and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
