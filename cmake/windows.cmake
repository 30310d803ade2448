# What the Windows build adds to the game's own build: the platform layer's
# Windows files in place of the POSIX ones, one static exe, and the tests run
# under wine on the build machine.

# One file that needs no DLL beyond those Windows ships.
add_link_options(-static)
# Windows 10 1809 and later: the console that understands the game's VT sequences.
add_compile_definitions(NOMINMAX _WIN32_WINNT=0x0A00)

# Until the POSIX files of these two layers live in their own folders.
get_target_property(platform_sources duqitan_platform SOURCES)
list(FILTER platform_sources EXCLUDE REGEX "/platform/(instance_lock|encoding|terminal_encoding)\\.cpp$")
set_property(TARGET duqitan_platform PROPERTY SOURCES ${platform_sources})
target_compile_definitions(duqitan_platform PUBLIC NOMINMAX _WIN32_WINNT=0x0A00)
target_link_libraries(duqitan_platform PUBLIC shell32 ole32 uuid)
get_target_property(save_sources duqitan_save SOURCES)
list(FILTER save_sources EXCLUDE REGEX "/save/(gbk|file_save_store|save_location|save_store)\\.cpp$")
set_property(TARGET duqitan_save PROPERTY SOURCES ${save_sources})

function(duqitan_windows_tests out)
  set(tests ${${out}})
  list(FILTER tests EXCLUDE REGEX "/(platform/instance_lock|save/(gbk|file_save_store|save_location))_test\\.cpp$")
  set(${out} ${tests} PARENT_SCOPE)
endfunction()

# wine runs the tests, in a prefix of this build's own (made on its first
# start, which takes a while).
find_program(DUQITAN_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(DUQITAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix WINEDEBUG=-all ${DUQITAN_WINE})
endif()

# Debian's googletest source package, built with the cross compiler.
if(DUQITAN_TESTS AND NOT TARGET GTest::gtest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  add_subdirectory(${GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
