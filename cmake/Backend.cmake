# The component layer's backend, chosen once for the whole build with VCL_BACKEND:
#   qt   Qt Widgets, on the desktop (the default there);
#   web  the browser's own elements, compiled to WebAssembly with Emscripten (`emcmake cmake`;
#        the default there);
#   win32  native Windows controls, cross-compiled with mingw-w64
#        (-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake; the default there).
# Each backend names the platform it needs and brings that platform's settings; a new backend
# is one more branch below, its library in vcl/CMakeLists.txt and its program's folder.
set(VCL_BACKENDS qt web win32)
if(CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  set(defaultBackend web)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(defaultBackend win32)
else()
  set(defaultBackend qt)
endif()
set(VCL_BACKEND ${defaultBackend} CACHE STRING "The component layer's backend: qt, web or win32")
set_property(CACHE VCL_BACKEND PROPERTY STRINGS ${VCL_BACKENDS})

if(VCL_BACKEND STREQUAL "qt")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    message(FATAL_ERROR "VCL_BACKEND=qt builds the Linux desktop program; for ${CMAKE_SYSTEM_NAME} choose its own backend")
  endif()
  set(VCL_DEFAULT_BUILD_TYPE RelWithDebInfo)
elseif(VCL_BACKEND STREQUAL "web")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
    message(FATAL_ERROR "VCL_BACKEND=web is compiled with Emscripten: configure with `emcmake cmake`")
  endif()
  # Optimized for speed: the page waits for the program to build the window before it paints,
  # and code made for size ran that markedly slower for a few kilobytes less to download.
  set(VCL_DEFAULT_BUILD_TYPE Release)
  include(${CMAKE_CURRENT_LIST_DIR}/Emscripten.cmake)
elseif(VCL_BACKEND STREQUAL "win32")
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    message(FATAL_ERROR "VCL_BACKEND=win32 is cross-compiled with mingw-w64: configure with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake")
  endif()
  set(VCL_DEFAULT_BUILD_TYPE MinSizeRel)  # one small file to hand out
  include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
else()
  list(JOIN VCL_BACKENDS ", " known)
  message(FATAL_ERROR "VCL_BACKEND=${VCL_BACKEND} is no backend of the component layer; choose one of: ${known}")
endif()
