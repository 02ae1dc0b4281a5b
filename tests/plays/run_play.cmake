# Replays one .play file through `stepfall --headless` and compares what it prints with the stored
# .expected file beside it. The play's first line gives the arguments: "# args: --level 1 ...";
# "@fixtures" stands for tests/fixtures. A line "# expect-prefs: TEXT" requires TEXT in prefs.json.
# Run with -DUPDATE=ON to store the current output as the expectation.
get_filename_component(play_dir ${PLAY} DIRECTORY)
get_filename_component(play_name ${PLAY} NAME_WE)
set(expected_file ${play_dir}/${play_name}.expected)
set(fixtures ${play_dir}/../fixtures)

file(STRINGS ${PLAY} header LIMIT_COUNT 1)
if(NOT header MATCHES "^# args:")
  message(FATAL_ERROR "${PLAY}: the first line must be '# args: ...'")
endif()
string(REGEX REPLACE "^# args: *" "" args "${header}")
string(REPLACE "@fixtures" "${fixtures}" args "${args}")
separate_arguments(arguments UNIX_COMMAND "${args}")

string(RANDOM LENGTH 12 token)
set(data_dir "${WORK_DIR}/play-${play_name}-${token}")
file(REMOVE_RECURSE ${data_dir})

execute_process(
  COMMAND ${STEPFALL} --headless ${arguments} --script ${PLAY} --data-dir ${data_dir}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${play_name}: stepfall exited with ${status}\n${errors}")
endif()

if(UPDATE)
  file(WRITE ${expected_file} "${output}")
  message(STATUS "${play_name}: expectation stored")
else()
  if(NOT EXISTS ${expected_file})
    message(FATAL_ERROR "${play_name}: no expectation; run with -DUPDATE=ON to store one")
  endif()
  file(READ ${expected_file} expected)
  if(NOT output STREQUAL expected)
    file(WRITE ${WORK_DIR}/${play_name}.actual "${output}")
    message(FATAL_ERROR "${play_name}: the output differs from ${expected_file}\n"
                        "see: diff ${expected_file} ${WORK_DIR}/${play_name}.actual")
  endif()
endif()

file(STRINGS ${PLAY} prefs_lines REGEX "^# expect-prefs: ")
foreach(line ${prefs_lines})
  string(REGEX REPLACE "^# expect-prefs: *" "" wanted "${line}")
  file(READ ${data_dir}/prefs.json prefs)
  string(FIND "${prefs}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${play_name}: prefs.json lacks ${wanted}:\n${prefs}")
  endif()
endforeach()
file(REMOVE_RECURSE ${data_dir})
