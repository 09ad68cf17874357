# The tools a cross build runs while it builds (formconv embed) are the build machine's: the
# formconv that HOST_FORMCONV names, or else one built here by the build machine's compiler, in
# host-tools/ of the build folder, from this same source (BUILD_TOOLS_ONLY). add_form_resource
# runs FORMCONV_EXECUTABLE, after the target HOST_TOOLS_TARGET when there is one.
set(HOST_FORMCONV "" CACHE FILEPATH "formconv built for the build machine, for a cross build (built in host-tools/ when empty)")

if(HOST_FORMCONV)
  if(NOT EXISTS "${HOST_FORMCONV}" OR IS_DIRECTORY "${HOST_FORMCONV}")
    message(FATAL_ERROR "HOST_FORMCONV=${HOST_FORMCONV}: no such program")
  endif()
  set(FORMCONV_EXECUTABLE "${HOST_FORMCONV}")
  set(HOST_TOOLS_TARGET "")
else()
  include(ExternalProject)
  set(hostTools ${CMAKE_BINARY_DIR}/host-tools)
  # The build machine's compiler, named, so that no cross compiler the environment sets for
  # the build (CXX) is taken; and the cache in front of the build's compiler, if any.
  find_program(HOST_CXX_COMPILER NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH
               DOC "The build machine's C++ compiler, for the tools a cross build runs")
  if(NOT HOST_CXX_COMPILER)
    message(FATAL_ERROR "A cross build needs a C++ compiler for the build machine (HOST_CXX_COMPILER) or HOST_FORMCONV")
  endif()
  set(hostArgs -DBUILD_TOOLS_ONLY=ON -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=${HOST_CXX_COMPILER}
               -DWARNINGS_AS_ERRORS=${WARNINGS_AS_ERRORS})
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND hostArgs -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${hostTools}
    CMAKE_ARGS ${hostArgs}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON  # its own build decides what changed
    BUILD_BYPRODUCTS ${hostTools}/bin/formconv)
  set(FORMCONV_EXECUTABLE ${hostTools}/bin/formconv)
  set(HOST_TOOLS_TARGET host_tools)
endif()
