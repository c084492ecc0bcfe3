# Writes the service worker (OUT) from TEMPLATE: the list of the site's FILES it keeps, and a
# build name taken from their contents, so that any change to the site is a new cache. FILES is
# separated by commas.
string(REPLACE "," ";" FILES "${FILES}")
set(sums "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 ZANTROVELL_BUILD)
set(ZANTROVELL_FILES "'./'")
foreach(file ${FILES})
  string(APPEND ZANTROVELL_FILES ", '${file}'")
endforeach()
configure_file(${TEMPLATE} ${OUT} @ONLY)
