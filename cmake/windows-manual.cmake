# Renders the manual page as zantrovell.html for the Windows edition (cmake -P): the page with
# the Windows edition's section put before BUGS, through mandoc, with the style sheet inlined so
# that the page is one file.
#   cmake -DMANDOC=... -DPAGE=... -DSECTION=... -DSTYLE=... -DOUTPUT=... -P windows-manual.cmake
file(READ ${PAGE} page)
file(READ ${SECTION} section)
string(FIND "${page}" "\n.SH BUGS" at)
if(at EQUAL -1)
  string(APPEND page "${section}")
else()
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${page}" 0 ${at} before)
  string(SUBSTRING "${page}" ${at} -1 after)
  set(page "${before}${section}${after}")
endif()
get_filename_component(work ${OUTPUT} DIRECTORY)
file(WRITE ${work}/zantrovell-windows.6 "${page}")
execute_process(COMMAND ${MANDOC} -T html ${work}/zantrovell-windows.6
  OUTPUT_VARIABLE html RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mandoc failed on the manual (status ${status})")
endif()
file(READ ${STYLE} style)
string(REPLACE "</style>\n" "</style>\n  <style>\n${style}  </style>\n" html "${html}")
file(WRITE ${OUTPUT} "${html}")
