# Emscripten's sysroot has its own C and C++ headers, so the system's include folder must never
# reach its compiler: glm and nlohmann-json, header-only, are taken from Debian's packages through
# a folder that holds only them.
set(web_host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${web_host_headers})
foreach(library glm nlohmann)
  if(NOT EXISTS ${web_host_headers}/${library})
    file(CREATE_LINK /usr/include/${library} ${web_host_headers}/${library} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_host_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_host_headers})
