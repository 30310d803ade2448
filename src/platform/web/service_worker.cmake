# Writes the site's service worker, SITE/sw.js, from TEMPLATE: the list of the
# site's files and the build's id, a digest of them all, so that a changed
# file is a new worker and a new cache.
#   cmake -DSITE=build-web/site -DTEMPLATE=web/service_worker.js.in -P service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 BUILD "${digests}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
list(JOIN quoted ", " FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
