# Configures a copy of the game's sources with one more platform folder
# beside the others, which nobody named: the build must compile none of its
# files, and all of those of the platform it is for.
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${tree}/tests)
foreach(part CMakeLists.txt README.md cmake src man packaging docs bench)
  file(COPY ${SOURCE}/${part} DESTINATION ${tree})
endforeach()
file(COPY ${SOURCE}/tests/support DESTINATION ${tree}/tests)
file(WRITE ${tree}/src/platform/elsewhere/elsewhere_platform.cpp
     "#include \"platform/platform.h\"\n"
     "std::unique_ptr<Platform> openPlatform() { return nullptr; }\n")
# The copy is for the platform this build is for, however that was named
# (by the toolchain, or -DDUQITAN_PLATFORM for a new one).
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${WORK}/build -DCMAKE_CXX_COMPILER=${COMPILER}
                        -DDUQITAN_TESTS=OFF -DDUQITAN_PLATFORM=${PLATFORM}
                RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the copy does not configure:\n${errors}")
endif()
file(READ ${WORK}/build/compile_commands.json commands)
if(commands MATCHES "src/platform/elsewhere/")
  message(FATAL_ERROR "a platform folder nobody named is built")
endif()
if(NOT commands MATCHES "src/platform/${PLATFORM}/${PLATFORM}_platform.cpp")
  message(FATAL_ERROR "the platform named, ${PLATFORM}, is not built")
endif()
