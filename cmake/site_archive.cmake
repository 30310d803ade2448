# `make web` also packs the site as duqitan-VERSION-site.tar.gz: one folder of
# the same name, to unpack where any static file server serves it. xterm.js's
# licence goes with the copy of it the folder holds.
set(site_name duqitan-${PROJECT_VERSION}-site)
set(site_work ${PROJECT_BINARY_DIR}/site-archive)
add_custom_target(site_archive ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${site_work}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/site ${site_work}/${site_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/node_modules/@xterm/xterm/LICENSE
          ${site_work}/${site_name}/xterm-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${site_work}
          ${CMAKE_COMMAND} -E tar czf ${PROJECT_BINARY_DIR}/${site_name}.tar.gz ${site_name}
  VERBATIM)
add_dependencies(site_archive site)
