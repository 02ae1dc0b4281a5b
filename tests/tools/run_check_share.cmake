# A level handed on as its share code: stepfall-check --share prints a shipped level's code,
# --code checks and solves that code and writes its winning script, stepfall --play plays the code
# with that script and wins; a code from a newer version, a damaged code and a broken file are
# each refused with one line.
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CHECK} --share ${LEVEL_FILE} OUTPUT_VARIABLE code ERROR_VARIABLE errors RESULT_VARIABLE status)
string(STRIP "${code}" code)
if(NOT status EQUAL 0 OR NOT code MATCHES "^S1\\.[A-Za-z0-9_-]+$" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "stepfall-check --share ${LEVEL_FILE}: exit ${status}, code '${code}', stderr '${errors}'")
endif()

execute_process(COMMAND ${CHECK} --code ${code} --write-scripts ${WORK_DIR} OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT report MATCHES "solvable in [0-9]+ steps" OR NOT EXISTS ${WORK_DIR}/1.script)
  message(FATAL_ERROR "stepfall-check --code ${code}: exit ${status}\n${report}")
endif()
file(READ ${WORK_DIR}/1.script script)
string(REGEX MATCH "# stepfall --headless --play ([^ ]+) --script FILE --frames ([0-9]+)" found "${script}")
if(NOT CMAKE_MATCH_1 STREQUAL code)
  message(FATAL_ERROR "the script does not say to play the code:\n${script}")
endif()
set(frames ${CMAKE_MATCH_2})
# A level handed on is none of the game's: no level's intro card stands before it.
if(script MATCHES " key select")
  message(FATAL_ERROR "the script dismisses an intro card before the code's level:\n${script}")
endif()
execute_process(COMMAND ${STEPFALL} --headless --trace --play ${code} --script ${WORK_DIR}/1.script --frames ${frames}
                OUTPUT_VARIABLE played RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR played MATCHES "showGameOverText" OR NOT played MATCHES "oyun bitti")
  message(FATAL_ERROR "stepfall --play ${code} with the checker's script does not win (exit ${status}):\n${played}")
endif()

# Refused: each call, the exit status and the one line on stderr.
string(REPLACE "S1." "S2." newer "${code}")
string(SUBSTRING "${code}" 0 12 cut)
set(refusals
  "CHECK|--code|${newer}|1|^code: the code is of version 2: it needs a newer Stepfall \\(this one reads version 1\\)\n$"
  "CHECK|--code|${cut}|1|^code: the code's check figure does not match: a character is missing or mistyped\n$"
  "CHECK|--share|${BROKEN_FILE}|1|^[^\n]*2.json: a level file must be an object, not an array\n$"
  "STEPFALL|--play|${newer}|2|^stepfall: --play: the code is of version 2: it needs a newer Stepfall \\(this one reads version 1\\)\n$"
  "STEPFALL|--play|${BROKEN_FILE}|2|^stepfall: --play: [^\n]*a level file must be an object, not an array\n$")
foreach(refusal ${refusals})
  string(REPLACE "|" ";" parts "${refusal}")
  list(GET parts 0 program)
  list(GET parts 1 option)
  list(GET parts 2 value)
  list(GET parts 3 expected)
  list(GET parts 4 line)
  set(headless)
  if(program STREQUAL "STEPFALL")
    set(headless --headless)
  endif()
  execute_process(COMMAND ${${program}} ${headless} ${option} ${value} OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL expected OR NOT errors MATCHES "${line}")
    message(FATAL_ERROR "${program} ${option} ${value}: exit ${status} (not ${expected}), stderr '${errors}'")
  endif()
endforeach()
