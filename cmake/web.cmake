# The browser edition (the "web" preset, emscripten): the site and its tests are in web/. The
# unit tests run natively, never in the browser.
set(ZANTROVELL_TESTS OFF CACHE BOOL "The test suite runs natively" FORCE)
# The game leaves by exceptions (ProgramExit, GameOver); emscripten turns them off by default.
target_compile_options(zantrovell_core PUBLIC -fexceptions)
target_link_options(zantrovell_core PUBLIC -fexceptions)
add_subdirectory(web)
