# What the Windows build adds to the game's own build (which takes
# src/platform/windows/ in place of the POSIX files): one static exe, and the
# tests run under wine on the build machine.

# One file that needs no DLL beyond those Windows ships.
add_link_options(-static)

# Windows 10 1809 and later: the console that understands the game's VT sequences.
target_compile_definitions(duqitan_platform PUBLIC NOMINMAX _WIN32_WINNT=0x0A00)
target_link_libraries(duqitan_platform PUBLIC shell32 ole32 uuid)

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

# `make windows` also packs duqitan-VERSION-windows.zip, the download a player
# unpacks: the exe and README.txt (packaging/windows/README.txt.in).
set(windows_zip ${PROJECT_BINARY_DIR}/duqitan-${PROJECT_VERSION}-windows.zip)
set(windows_readme ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in)
add_custom_command(
  OUTPUT ${windows_zip}
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:duqitan> -DSTRIP=${CMAKE_STRIP}
          -DREADME=${windows_readme} -DVERSION=${PROJECT_VERSION}
          -DWORK=${PROJECT_BINARY_DIR}/windows-zip -DZIP=${windows_zip}
          -P ${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake
  DEPENDS duqitan ${windows_readme} ${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${windows_zip})
