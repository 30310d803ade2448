# Builds the fixture once with one openPlatform() (it must link) and once
# with two (the link must fail, naming it).
function(build_fixture twice result output)
  set(work ${WORK}/twice-${twice})
  file(REMOVE_RECURSE ${work})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tests/platform/fixture -B ${work}
                          -DCMAKE_CXX_COMPILER=${COMPILER} -DDUQITAN_SOURCE=${SOURCE}
                          -DTWICE=${twice}
                  RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE configureErrors)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the fixture does not configure:\n${configureErrors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${work} RESULT_VARIABLE built
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${built} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

build_fixture(OFF once onceOutput)
if(NOT once EQUAL 0)
  message(FATAL_ERROR "one openPlatform() does not link:\n${onceOutput}")
endif()
build_fixture(ON twice twiceOutput)
if(twice EQUAL 0)
  message(FATAL_ERROR "a second openPlatform() linked without an error")
endif()
if(NOT twiceOutput MATCHES "openPlatform")
  message(FATAL_ERROR "the link failed, but not for openPlatform():\n${twiceOutput}")
endif()
