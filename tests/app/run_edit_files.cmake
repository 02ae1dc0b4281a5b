# stepfall --edit on level files: one the editor holds opens with its proof traced; a file that is
# not there, is no level file or is beyond the editor's board is one line and exit status 2.
set(calls
  "${FIXTURES}/corner.json|0|^proof [0-9]+ solvable 3 1 0/1\n$"
  "${FIXTURES}/no-such-level.json|2|^stepfall: --edit: cannot read '[^\n]*\n$"
  "${BROKEN_FILE}|2|^stepfall: --edit: [^\n]*a level file must be an object, not an array\n$"
  "${FIXTURES}/too_wide.json|2|^stepfall: --edit: [^\n]* has 1 rows of up to 13 cells, and the editor holds at most 12x12\n$")
foreach(call ${calls})
  string(REPLACE "|" ";" parts "${call}")
  list(GET parts 0 file)
  list(GET parts 1 expected)
  list(GET parts 2 line)
  execute_process(COMMAND ${STEPFALL} --headless --trace --edit ${file} --frames 30 --data-dir ${WORK_DIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(REGEX MATCHALL "proof [^\n]*\n" proofs "${out}")
  string(JOIN "" said ${proofs})
  if(NOT expected EQUAL 0)
    set(said "${errors}")
  endif()
  if(NOT status EQUAL expected OR NOT said MATCHES "${line}")
    message(FATAL_ERROR "stepfall --edit ${file}: exit ${status} (not ${expected}), stdout '${out}', stderr '${errors}'")
  endif()
endforeach()
