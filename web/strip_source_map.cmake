# Copies IN to OUT without its source map comment: the map is not shipped, and a comment naming
# it would make the browser's developer tools ask for a file the site does not have.
file(READ ${IN} text)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" text "${text}")
file(WRITE ${OUT} "${text}")
