# The Windows console edition, cross-built with MinGW-w64 (the "windows" preset): every program
# is linked statically, so it needs no DLL beyond Windows' own, and runs under Wine in the tests.
# A described, reproducible zantrovell.exe, and the folder that the zip holds (the exe, a README
# for players, the manual as one styled HTML page, the licence and the notices of the runtime
# linked into the exe). Text files get CR LF, as Notepad expects.
if(MINGW)
  target_link_options(zantrovell_core INTERFACE -static)
  target_link_options(zantrovell PRIVATE -municode) # wmain: the arguments in UTF-16
endif()
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(ZANTROVELL_WINE wine)
  if(ZANTROVELL_WINE)
    set(ZANTROVELL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
    configure_file(cmake/wine-run.in wine-run @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE
      OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  endif()
endif()

# The version resource and the manifest, compiled by windres straight into an object: the
# project's compile options are the C++ compiler's, not windres's.
configure_file(cmake/zantrovell.rc.in generated/zantrovell.rc @ONLY)
configure_file(cmake/zantrovell.manifest.in generated/zantrovell.manifest @ONLY)
find_program(ZANTROVELL_WINDRES NAMES ${CMAKE_RC_COMPILER} x86_64-w64-mingw32-windres windres
  REQUIRED)
add_custom_command(OUTPUT zantrovell-version.o
  COMMAND ${ZANTROVELL_WINDRES} -O coff -I generated -i generated/zantrovell.rc
    -o zantrovell-version.o
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/generated/zantrovell.rc
    ${CMAKE_CURRENT_BINARY_DIR}/generated/zantrovell.manifest VERBATIM)
target_sources(zantrovell PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/zantrovell-version.o)

# No link time in the header, so two builds of the same sources give the same exe. The exe
# imports GetTickCount64 (the C++ runtime's steady clock), which came with Vista: say 6.0, not
# the linker's default XP.
target_link_options(zantrovell PRIVATE -Wl,--no-insert-timestamp
  -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,0
  -Wl,--major-os-version,6 -Wl,--minor-os-version,0)

# The strip of an install or a package writes SOURCE_DATE_EPOCH (else the clock) into the
# exe's header: 0 there, as the linker leaves it, so that the zip holds the build's exe bytes
# whatever the packaging's time. The packaging's own time is put back for the zip's entries.
install(CODE "set(ZANTROVELL_PACKAGE_EPOCH \"\$ENV{SOURCE_DATE_EPOCH}\")
set(ENV{SOURCE_DATE_EPOCH} 0)")
install(TARGETS zantrovell RUNTIME DESTINATION .)
install(CODE "set(ENV{SOURCE_DATE_EPOCH} \"\${ZANTROVELL_PACKAGE_EPOCH}\")")
set(ZANTROVELL_WINDOWS_DOCS ${CMAKE_CURRENT_BINARY_DIR}/windows-docs)
# The text files begin with a UTF-8 byte order mark: Notepad before Windows 10 1903 reads a
# file without one in the system's code page ("ZoÃ«").
string(ASCII 239 187 191 ZANTROVELL_BOM)
foreach(document README.txt:docs/windows/README.txt LICENSE.txt:LICENSE
    THIRD-PARTY-NOTICES.txt:docs/windows/THIRD-PARTY-NOTICES.txt)
  string(REPLACE ":" ";" document ${document})
  list(GET document 0 name)
  list(GET document 1 source)
  file(READ ${source} text)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows-docs-bom/${name} "${ZANTROVELL_BOM}${text}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/windows-docs-bom/${name}
    ${ZANTROVELL_WINDOWS_DOCS}/${name} @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endforeach()
install(FILES ${ZANTROVELL_WINDOWS_DOCS}/README.txt ${ZANTROVELL_WINDOWS_DOCS}/LICENSE.txt
  ${ZANTROVELL_WINDOWS_DOCS}/THIRD-PARTY-NOTICES.txt DESTINATION .)

# The manual: Windows has no man, so mandoc renders it (apt-get install mandoc).
find_program(ZANTROVELL_MANDOC mandoc)
if(ZANTROVELL_MANDOC)
  add_custom_command(OUTPUT zantrovell.html
    COMMAND ${CMAKE_COMMAND} -DMANDOC=${ZANTROVELL_MANDOC}
      -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/docs/zantrovell.6
      -DSECTION=${CMAKE_CURRENT_SOURCE_DIR}/docs/windows/windows-edition.6
      -DSTYLE=${CMAKE_CURRENT_SOURCE_DIR}/docs/windows/manual.css
      -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/zantrovell.html
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-manual.cmake
    DEPENDS docs/zantrovell.6 docs/windows/windows-edition.6 docs/windows/manual.css
      cmake/windows-manual.cmake VERBATIM)
  add_custom_target(zantrovell_manual ALL DEPENDS zantrovell.html)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zantrovell.html DESTINATION .)
else()
  message(WARNING "mandoc not found (apt-get install mandoc): the package carries the "
    "manual's source, docs/zantrovell.6, instead of HTML")
  install(FILES docs/zantrovell.6 DESTINATION .)
endif()
