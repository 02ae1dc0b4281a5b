# stepfall-check --daily and --generate: the level written to a file is the one written to the
# standard output, its summary is one line, and the checker passes it as a level pack of its own
# (valid, solved, the win replayed in the game).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pack/Levels)
execute_process(COMMAND ${CHECK} --daily 2027-02-01 --out ${WORK_DIR}/pack/Levels/1.json
                OUTPUT_VARIABLE summary ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT summary MATCHES "^2027-02-01: seed 20270201, rung 1: [0-9]+x[0-9]+, [0-9]+ steps, [^\n]+\n$")
  message(FATAL_ERROR "--daily --out: exit ${status}, stdout '${summary}', stderr '${errors}'")
endif()
execute_process(COMMAND ${CHECK} --daily 2027-02-01 OUTPUT_VARIABLE level ERROR_VARIABLE summary RESULT_VARIABLE status)
file(READ ${WORK_DIR}/pack/Levels/1.json written)
if(NOT status EQUAL 0 OR NOT level STREQUAL written OR NOT summary MATCHES "^2027-02-01: [^\n]+\n$")
  message(FATAL_ERROR "--daily to the standard output: exit ${status}, a different level or summary '${summary}'")
endif()
execute_process(COMMAND ${CHECK} --generate 20270201 --rung 1 OUTPUT_VARIABLE seeded RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT seeded STREQUAL written)
  message(FATAL_ERROR "--generate 20270201 --rung 1 is not the daily level of 2027-02-01 (exit ${status})")
endif()
execute_process(COMMAND ${CHECK} --content ${WORK_DIR}/pack OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the checker does not pass the level it made (exit ${status}):\n${report}")
endif()
execute_process(COMMAND ${CHECK} --daily 2027-02-01 --out ${WORK_DIR}/no-such-folder/1.json
                OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT errors MATCHES "^stepfall-check: cannot write the level to '[^\n]+'\n$")
  message(FATAL_ERROR "an --out that cannot be written: exit ${status}, stderr '${errors}'")
endif()
