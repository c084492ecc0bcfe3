# Read by cpack once per generator, before it packages.

# The packages' one time, the changelog's, unless the packaging chose its own
# (cmake/packaging.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ZANTROVELL_SOURCE_DATE_EPOCH})
endif()

# What only the Debian package holds.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_ZANTROVELL_DEBIAN_ONLY})
endif()
