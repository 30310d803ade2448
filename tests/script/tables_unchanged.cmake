# Makes the tables again into MADE and fails, saying how to make them, when they are
# not the committed src/text/script_tables.inc.
execute_process(COMMAND ${PYTHON} ${SOURCE}/src/text/script_tables.py ${MADE} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "script_tables.py failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/src/text/script_tables.inc ${MADE}
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "src/text/script_tables.inc is not what OpenCC makes of the game's texts "
                      "now (a new text brought a word of OpenCC's, or OpenCC changed); make it "
                      "again with: python3 src/text/script_tables.py")
endif()
