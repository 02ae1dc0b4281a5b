# A program finds the game's content from the folder it runs in. Linked into a scratch prefix,
# it must refuse to start when the content there is missing or unreadable (exit 2, one line on
# stderr naming where it looked, nothing written) and run when the content is there.
# -DPROGRAM=<the built program> -DCONTENT=<the game's content> -DFROM_PROGRAMS=<content from bin/>
# -DWORK_DIR=<scratch> -DCASE=missing|not-a-folder|present -DARGS=<arguments for a run, where
# "@data" stands for a data folder that must not be made>
string(RANDOM LENGTH 12 token)
set(prefix ${WORK_DIR}/prefix-${CASE}-${token})
file(REMOVE_RECURSE ${prefix})
file(MAKE_DIRECTORY ${prefix}/bin)
get_filename_component(name ${PROGRAM} NAME)
# A hard link (or a copy) rather than a symbolic one: the system names the program by the link.
file(CREATE_LINK ${PROGRAM} ${prefix}/bin/${name} COPY_ON_ERROR)
cmake_path(ABSOLUTE_PATH FROM_PROGRAMS BASE_DIRECTORY ${prefix}/bin NORMALIZE OUTPUT_VARIABLE content_dir)
cmake_path(GET content_dir PARENT_PATH content_parent)
file(MAKE_DIRECTORY ${content_parent})
if(CASE STREQUAL "not-a-folder")
  file(MAKE_DIRECTORY ${content_dir})
  file(WRITE ${content_dir}/Levels "not a folder")
elseif(CASE STREQUAL "present")
  file(CREATE_LINK ${CONTENT} ${content_dir} SYMBOLIC)
endif()

set(data_dir ${prefix}/data)
string(REPLACE "@data" "${data_dir}" arguments "${ARGS}")
separate_arguments(arguments UNIX_COMMAND "${arguments}")
execute_process(COMMAND ${prefix}/bin/${name} ${arguments}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(CASE STREQUAL "present")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} in a moved prefix: exit ${status}\n${errors}")
  endif()
else()
  string(REPLACE "+" "\\+" looked_at "${content_dir}")
  if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT errors MATCHES "^${name}: [^\n]*'${looked_at}'[^\n]*\n$"
     OR EXISTS ${data_dir})
    message(FATAL_ERROR "${name} with the content ${CASE}: exit ${status}, stdout '${output}', stderr '${errors}'")
  endif()
endif()
file(REMOVE_RECURSE ${prefix})
