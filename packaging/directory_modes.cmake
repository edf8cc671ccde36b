# Run by CPack on its staging tree before it packs it (CPACK_PRE_BUILD_SCRIPTS): the folders the
# install made are 0755, whatever the umask of the build. The install rules give the files their
# modes, but the folders they create implicitly follow the umask, which would put a 0700 folder
# into the package under a strict one.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" ${folders})
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
