# The platform the game is built for, named once: DUQITAN_PLATFORM, a folder
# of src/platform/ (posix, windows, web), the only one of them built. The
# toolchain chooses it (Emscripten the page, a Windows toolchain Windows,
# any other POSIX); a new platform is named by its toolchain file
# (set(DUQITAN_PLATFORM NAME CACHE STRING "")) or on the command line
# (-DDUQITAN_PLATFORM=NAME).
if(EMSCRIPTEN)
  set(toolchain_platform web)
elseif(WIN32)
  set(toolchain_platform windows)
else()
  set(toolchain_platform posix)
endif()
set(DUQITAN_PLATFORM ${toolchain_platform} CACHE STRING
    "The folder of src/platform/ the game is built for (posix, windows, web)")

# Links `target` with every object of the platform's `library`, not only
# those it needs: a function two of its files define, a second
# openPlatform(), is then an error of the link instead of one of the two
# taken and the other never seen.
function(duqitan_link_platform target library)
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${library} -Wl,--no-whole-archive)
endfunction()
