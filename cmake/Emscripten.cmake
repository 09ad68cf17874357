# The web build's platform: the toolkit-neutral libraries compiled to WebAssembly with Emscripten
# (`emcmake cmake`). Its tests run under Node.js; its build-time tools are the build machine's
# (HostTools.cmake).

# Emscripten's system libraries come prebuilt with Debian's package, in a cache it keeps frozen:
# the build only reads them, and never spends minutes building its own.

# Node.js 18 and later have fetch(), which this Emscripten's loader then tries on the .wasm file's
# path and fails; without it the loader reads the file from disk.
find_program(NODE_JS_EXECUTABLE NAMES nodejs node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_JS_EXECUTABLE};--no-experimental-fetch")

# run_under_emulator(<target>): the program runs under Node.js as a native one would: it sees the
# real file system (fixtures, temporary folders, the files a tool writes) and creates files with
# the process's file mode mask, its exit status is main's, and its heap grows as needed.
function(run_under_emulator target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/web/NodeUmask.cpp)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSource.cmake)
