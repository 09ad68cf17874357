# The Windows build's platform: native Win32, cross-compiled with mingw-w64
# (cmake/mingw-w64.cmake). Its programs are single files that need no DLL beside them, its tests
# run under Wine, and its build-time tools are the build machine's (HostTools.cmake).

# Everything links the C and C++ runtimes and winpthread in statically: the program runs from a
# USB stick with nothing installed. No link time goes into a program: the same sources give the
# same bytes.
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# Tests run under Wine in the build's own prefix (Slovak locale, code page 1250, Wine's fonts),
# made by scripts/wine-prefix.sh when the first test starts. Building needs no Wine: a build
# without tests (BUILD_TESTING, which include(CTest) later sets ON unless given) does without.
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  find_program(WINE_EXECUTABLE NAMES wine REQUIRED)
  set(WINE_TEST_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${WINE_TEST_PREFIX}")
endif()

# run_under_emulator(<target>): the test program runs under Wine; nothing to add to it.
function(run_under_emulator target)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSource.cmake)
