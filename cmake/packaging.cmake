# Packages: cpack in a build directory makes a .deb and a .tar.gz of the install tree (a .zip
# in the Windows build).
set(ZANTROVELL_MAINTAINER "Zantrovell maintainers <maintainers@zantrovell.invalid>" CACHE STRING
  "Maintainer named in the packages")
set(CPACK_PACKAGE_NAME zantrovell)
set(CPACK_PACKAGE_VENDOR "Zantrovell")
set(CPACK_PACKAGE_CONTACT "${ZANTROVELL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode fruit trading game: buy Baghdad, free Granny")
# Broken by hand: dpkg shows the lines as they are, and lintian wants none longer than 80.
set(CPACK_PACKAGE_DESCRIPTION
  "Granny is held by the villain Vick 'Gorvath' Pilcot, and you have 30 game days
to raise the money to buy the whole fruit market of Baghdad. Fly between ten
cities, trade ten fruits whose prices move with supply, regional factors and
news headlines, survive hijackings and muggings, hire bodyguards and pay back
Zibbo the loan shark.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
if(WIN32)
  # zantrovell-<version>-win64.zip, its files in a folder of the same name.
  set(CPACK_GENERATOR ZIP)
else()
  # The .deb and the tarball hold the same files, laid out as Debian's own games are: the
  # program in games/ (the packaged_program component; a plain install keeps bin/), the
  # manual page and the changelog gzipped, the licence in doc/zantrovell/copyright.
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};packaged_program;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};documents;/")
  # lintian's overrides go in the .deb only (cmake/cpack-options.cmake adds them there).
  set(CPACK_ZANTROVELL_DEBIAN_ONLY "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian_package;/")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack-options.cmake)
  # The changelog's newest entry names the version it packages.
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog ZANTROVELL_CHANGELOG_TOP
    LIMIT_COUNT 1)
  if(NOT ZANTROVELL_CHANGELOG_TOP MATCHES "^zantrovell \\(${PROJECT_VERSION}\\) ")
    message(WARNING "cmake/debian/changelog has no entry for version ${PROJECT_VERSION} at "
      "its top: ${ZANTROVELL_CHANGELOG_TOP}")
  endif()
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZANTROVELL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(ZANTROVELL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZANTROVELL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev, name the run-time libraries by hand.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZANTROVELL_RUNTIME_DEPENDS}")
endif()
include(CPack)
