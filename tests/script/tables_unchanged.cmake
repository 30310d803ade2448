# Makes the tables again into MADE and fails, with what differs, when they are
# not the committed src/text/script_tables.inc.
execute_process(COMMAND ${PYTHON} ${SOURCE}/src/text/script_tables.py ${MADE} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "script_tables.py failed")
endif()
execute_process(COMMAND diff -u ${SOURCE}/src/text/script_tables.inc ${MADE}
                RESULT_VARIABLE differ OUTPUT_VARIABLE difference)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "src/text/script_tables.inc is not what OpenCC makes of the game's texts "
                      "now; make it again with python3 src/text/script_tables.py:\n${difference}")
endif()
