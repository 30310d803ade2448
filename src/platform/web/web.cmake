# What the browser build adds to the game's own build (make web): the game's
# script and WebAssembly, and the page around them, put together in one
# static folder, site/.

# The game loop stays as it is: a read suspends it (Asyncify) until the page
# has a key, and the exception that ends the input unwinds through that read
# to Game::run, the one function that catches it and keeps the hero. Only
# that function is built to catch: everywhere else an exception passes
# through without stopping for clean-ups (the run is ending, nothing is
# left to free), so that no other call pays a trip through JavaScript (the
# game is whole at the link, -flto, where this is settled). A catch anywhere
# else must be named here too. A save waits for the browser's commit in the
# same way. There are no files: the page keeps the save in the browser's
# storage and the recording in memory.
set(web_library ${CMAKE_CURRENT_LIST_DIR}/web_terminal.js)
add_link_options(
  -fexceptions
  "-sEXCEPTION_CATCHING_ALLOWED=[_ZN4Game3runEv]"
  -sFILESYSTEM=0
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=[duqitan_wait_input,duqitan_take_lock,duqitan_store_ready,duqitan_store_copy]"
  -sMODULARIZE
  -sEXPORT_NAME=createDuqitan
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  "-sEXPORTED_FUNCTIONS=[_main,_duqitan_serve_page,_duqitan_import_refusal,_duqitan_backup_kept,_duqitan_backup_offered,_duqitan_download,_duqitan_help_text,_duqitan_recording,_duqitan_in_script,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[UTF8ToString,ccall]"
  --js-library ${web_library})
# The game is linked again when its page-side functions change (the target
# is made once this file is read).
cmake_language(DEFER CALL set_property TARGET duqitan APPEND PROPERTY LINK_DEPENDS ${web_library})

# The page and xterm.js beside the game, in a folder made afresh on every
# build (a megabyte copied), so that a file no longer in web/ is not left in
# it, nor in the worker's list of the site or in the archive.
set(web_page ${PROJECT_SOURCE_DIR}/web)
set(xterm ${web_page}/node_modules/@xterm/xterm)
file(GLOB page_files CONFIGURE_DEPENDS ${web_page}/*.html ${web_page}/*.js ${web_page}/*.css
     ${web_page}/*.webmanifest ${web_page}/icons/*.png)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E copy
          ${PROJECT_BINARY_DIR}/duqitan.js ${PROJECT_BINARY_DIR}/duqitan.wasm
          ${page_files} ${PROJECT_SOURCE_DIR}/packaging/duqitan.svg
          ${xterm}/lib/xterm.js ${xterm}/css/xterm.css ${PROJECT_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -DSITE=${PROJECT_BINARY_DIR}/site
          -DTEMPLATE=${web_page}/service_worker.js.in -P ${CMAKE_CURRENT_LIST_DIR}/service_worker.cmake
  VERBATIM)
add_dependencies(site duqitan)

# The browser's GBK codec, printed whole for the page's tests to compare with Linux's.
add_executable(gbk_table EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/web/gbk_table.cpp)
target_link_libraries(gbk_table PRIVATE duqitan_platform)
