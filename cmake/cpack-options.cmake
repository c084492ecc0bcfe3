# Read by cpack once per generator: what only the Debian package holds.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_ZANTROVELL_DEBIAN_ONLY})
endif()
