# Runs stepfall-check over a fixture pack and compares its report and exit status with
# expected.txt beside the pack. The lines of states searched and seconds taken are left out.
execute_process(COMMAND ${CHECK} --content ${PACK} OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE status)
string(REGEX REPLACE "\n[^\n]* searched in [^\n]*" "" report "\n${report}")
string(REGEX REPLACE "^\n" "" report "${report}")
string(APPEND report "exit ${status}\n")
file(READ ${PACK}/expected.txt expected)
if(NOT report STREQUAL expected)
  message(FATAL_ERROR "the report on ${PACK} differs from its expected.txt:\n${report}${errors}")
endif()
