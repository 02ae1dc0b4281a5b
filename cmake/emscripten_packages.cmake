# Emscripten compiles against a sysroot of its own, where Debian's development packages are not.
# nlohmann-json and glm are headers only: their folders, linked into the build tree, are all a
# wasm build needs of them. The host's include folder itself must stay off the include path,
# since the C library headers in it are the host's.
set(STEPFALL_HOST_INCLUDEDIR /usr/include CACHE PATH "Where the host's header-only packages (nlohmann, glm) are")
set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(folder nlohmann glm)
  if(NOT IS_DIRECTORY ${STEPFALL_HOST_INCLUDEDIR}/${folder})
    message(FATAL_ERROR "${STEPFALL_HOST_INCLUDEDIR}/${folder}: not found (install nlohmann-json3-dev and libglm-dev)")
  endif()
  if(NOT EXISTS ${HOST_HEADERS}/${folder})
    file(CREATE_LINK ${STEPFALL_HOST_INCLUDEDIR}/${folder} ${HOST_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()
foreach(package nlohmann_json::nlohmann_json glm::glm)
  add_library(${package} INTERFACE IMPORTED)
  set_target_properties(${package} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${HOST_HEADERS})
endforeach()

# The system's GoogleTest is built for the host: the tests build Debian's sources of it
# (libgtest-dev) with this compiler instead.
if(STEPFALL_TESTS)
  set(STEPFALL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the wasm tests")
  if(NOT EXISTS ${STEPFALL_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "${STEPFALL_GTEST_SOURCE_DIR}: no GoogleTest sources (install libgtest-dev)")
  endif()
  # The wasm runs one thread, and nothing of GoogleTest is installed from here.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its build names its libraries GTest::gtest, GTest::gmock, ... as the installed package does.
  add_subdirectory(${STEPFALL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
