# The POSIX terminal edition: the C++ runtime linked in, and the install tree that the packages
# hold.

# Sanitizer and fuzzer builds keep the shared runtime their tools expect; macOS has no static
# C++ runtime to link.
if(ZANTROVELL_STATIC_CXX_RUNTIME AND NOT ZANTROVELL_SANITIZE AND NOT ZANTROVELL_FUZZ
    AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE)
  target_link_options(zantrovell PRIVATE -static-libstdc++ -static-libgcc)
  set(ZANTROVELL_RUNTIME_DEPENDS "libc6")
else()
  set(ZANTROVELL_RUNTIME_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

# Installation: the binary, its manual page, the licence and the changelog. Debian keeps games
# in games/; the default stays bin/ so a plain prefix install lands on the PATH, and the
# packages take the games layout from a component of their own (cmake/packaging.cmake).
include(GNUInstallDirs)
set(ZANTROVELL_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Directory for the zantrovell binary, relative to the install prefix (for example games)")
install(TARGETS zantrovell RUNTIME DESTINATION "${ZANTROVELL_INSTALL_BINDIR}"
  COMPONENT program)
install(TARGETS zantrovell RUNTIME DESTINATION games COMPONENT packaged_program
  EXCLUDE_FROM_ALL)
install(FILES cmake/debian/lintian-overrides RENAME zantrovell
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
  COMPONENT debian_package EXCLUDE_FROM_ALL)

# Manual pages and changelogs are installed gzipped, without a name or a time stamp in the
# header, so that the same sources give the same bytes.
find_program(ZANTROVELL_GZIP gzip)
if(ZANTROVELL_GZIP)
  add_custom_command(OUTPUT zantrovell.6.gz changelog.gz
    COMMAND ${ZANTROVELL_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/docs/zantrovell.6
      > zantrovell.6.gz
    COMMAND ${ZANTROVELL_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
      > changelog.gz
    DEPENDS docs/zantrovell.6 cmake/debian/changelog VERBATIM)
  add_custom_target(zantrovell_documents ALL DEPENDS zantrovell.6.gz changelog.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zantrovell.6.gz
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT documents)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT documents)
else()
  message(WARNING "gzip not found: the manual page and the changelog are installed "
    "uncompressed")
  install(FILES docs/zantrovell.6 DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
    COMPONENT documents)
  install(FILES cmake/debian/changelog DESTINATION "${CMAKE_INSTALL_DOCDIR}"
    COMPONENT documents)
endif()
install(FILES cmake/debian/copyright DESTINATION "${CMAKE_INSTALL_DOCDIR}"
  COMPONENT documents)
