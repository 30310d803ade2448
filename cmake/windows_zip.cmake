# Run at build time (cmake -P) by the Windows build: duqitan-VERSION-windows.zip,
# holding the game, stripped, and README.txt, the player's instructions in
# Chinese, as Notepad opens them everywhere (UTF-8 with its byte order mark,
# CR LF line ends).
#   -DEXE= -DSTRIP= -DREADME= -DVERSION= -DWORK= -DZIP=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${EXE} DESTINATION ${WORK})
if(STRIP)
  execute_process(COMMAND ${STRIP} ${WORK}/duqitan.exe RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not strip ${WORK}/duqitan.exe")
  endif()
endif()
file(READ ${README} text)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${WORK}/README.txt "${byte_order_mark}${text}")
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip duqitan.exe README.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
