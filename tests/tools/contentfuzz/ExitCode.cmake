# Runs the game headless on a scene with a number beyond a double; expects exit code 2 and the
# error line on stderr.
execute_process(COMMAND ${APP} --headless --frames 5 --content ${CONTENT} --scene Overflow --data-dir ${CMAKE_CURRENT_BINARY_DIR}/exitcode-data
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${rc}\n${err}")
endif()
if(NOT err MATCHES "scenes/Overflow.json:2:[0-9]+: /: expected a number that fits a double")
  message(FATAL_ERROR "unexpected error line:\n${err}")
endif()
