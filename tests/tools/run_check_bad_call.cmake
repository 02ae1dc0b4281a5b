# A call stepfall-check cannot carry out: exit status 2, nothing on stdout, one line on stderr.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${CHECK} ${arguments} OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT report STREQUAL "" OR NOT errors MATCHES "^stepfall-check: [^\n]+\n$")
  message(FATAL_ERROR "stepfall-check ${ARGS}: exit ${status}, stdout '${report}', stderr '${errors}'")
endif()
