# A manual page is written apart from the program's --help: the options --help lists and the
# options the page's source describes must be the same, so that neither gains one the other lacks.
# -DPROGRAM=<the built program> -DPAGE=<the page's scdoc source>
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help: exit ${status}")
endif()
file(READ ${PAGE} page)
# --help lists an option at the start of a line; other mentions (another program's options) are not.
string(REGEX MATCHALL "\n +--[a-z][a-z-]*" listed "${help}")
string(REGEX REPLACE "\n +" "" listed "${listed}")
# The page names an option in bold: *--option*.
string(REGEX MATCHALL "\\*--[a-z][a-z-]*\\*" described "${page}")
string(REPLACE "*" "" described "${described}")
list(REMOVE_DUPLICATES listed)
list(REMOVE_DUPLICATES described)
set(missing ${listed})
list(REMOVE_ITEM missing ${described})
set(unknown ${described})
list(REMOVE_ITEM unknown ${listed})
if(missing OR unknown)
  message(FATAL_ERROR "${PAGE} does not describe: ${missing}; describes what --help does not list: ${unknown}")
endif()
