# stepfall-check on a disk that takes nothing: every write it makes fails the run. /dev/full
# answers every write with "no space left", for root as for anyone, where a real disk would need
# a filesystem mounted for the test.
if(NOT EXISTS /dev/full)
  message(STATUS "no /dev/full here: nothing to test")
  return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(CREATE_LINK /dev/full ${WORK_DIR}/1.script SYMBOLIC)
execute_process(COMMAND ${CHECK} --write-scripts ${WORK_DIR} 1 RESULT_VARIABLE status OUTPUT_VARIABLE report)
if(NOT status EQUAL 1 OR NOT report MATCHES "cannot write the script [^\n]*1\\.script")
  message(FATAL_ERROR "a script the disk refused passed (exit ${status}):\n${report}")
endif()
execute_process(COMMAND ${CHECK} 1 RESULT_VARIABLE status OUTPUT_FILE /dev/full ERROR_VARIABLE said)
if(NOT status EQUAL 1 OR NOT said MATCHES "the report could not be written whole")
  message(FATAL_ERROR "a report the disk refused passed (exit ${status}):\n${said}")
endif()
