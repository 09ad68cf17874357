# The component layer's backend, chosen once for the whole build with VCL_BACKEND:
#   qt   Qt Widgets, on the desktop (the default there);
#   web  the browser's own elements, compiled to WebAssembly with Emscripten (`emcmake cmake`;
#        the default there).
# Each backend names the platform it needs and brings that platform's settings; a new backend
# is one more branch below, its library in vcl/CMakeLists.txt and its program's folder.
set(VCL_BACKENDS qt web)
if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  set(defaultBackend web)
else()
  set(defaultBackend qt)
endif()
set(VCL_BACKEND ${defaultBackend} CACHE STRING "The component layer's backend: qt or web")
set_property(CACHE VCL_BACKEND PROPERTY STRINGS ${VCL_BACKENDS})

if(VCL_BACKEND STREQUAL "qt")
  if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    message(FATAL_ERROR "VCL_BACKEND=qt builds a desktop program; under Emscripten the backend is web")
  endif()
  set(VCL_DEFAULT_BUILD_TYPE RelWithDebInfo)
elseif(VCL_BACKEND STREQUAL "web")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    message(FATAL_ERROR "VCL_BACKEND=web is compiled with Emscripten: configure with `emcmake cmake`")
  endif()
  set(VCL_DEFAULT_BUILD_TYPE MinSizeRel)  # every byte of the page is downloaded
  include(${CMAKE_CURRENT_LIST_DIR}/Emscripten.cmake)
else()
  list(JOIN VCL_BACKENDS ", " known)
  message(FATAL_ERROR "VCL_BACKEND=${VCL_BACKEND} is no backend of the component layer; choose one of: ${known}")
endif()
