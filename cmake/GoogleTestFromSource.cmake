# add_googletest_from_source(): GoogleTest compiled for a cross build (web, Windows) from Debian's
# sources (googletest), with its own flags rather than the project's warnings; its headers count
# as system headers, as the installed ones do in the desktop build. It names its targets
# GTest::gtest and GTest::gtest_main itself.
function(add_googletest_from_source)
  get_directory_property(projectOptions COMPILE_OPTIONS)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
  # No POSIX threads: the web build has none, and on Windows GoogleTest uses the system's own.
  set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest without POSIX threads")
  set(INSTALL_GTEST OFF CACHE BOOL "")
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set_directory_properties(PROPERTIES COMPILE_OPTIONS "${projectOptions}")
endfunction()
