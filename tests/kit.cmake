# What make kit and make dist ship, as a user or an applet's author gets it:
# - version_resources (Windows builds): each DLL and program as Windows reads
#   its version resource (windows/version_info.cpp under Wine);
# - downloads (with RELEASE_DIR, the folder where make dist writes them, which
#   the Makefile gives): each download unpacked and used (sdk/downloads_test.cmake):
#   on Linux the .tar.gz, the .deb and SHA256SUMS; in each Windows build the
#   DLLs of its architecture and the kit, under that build's Wine.
# Included from tests/CMakeLists.txt once the Wine fixture exists.
set(RELEASE_DIR "" CACHE PATH "Where make dist writes the downloads, for the test that unpacks them")

if(WIN32)
  add_executable(version_info windows/version_info.cpp)
  target_link_libraries(version_info PRIVATE version)
  target_link_options(version_info PRIVATE -static)
  add_dependencies(version_info applet_wine_prefix)
  set(files $<TARGET_FILE:launcher> $<TARGET_FILE:tumbler> $<TARGET_FILE:test_applet>)
  if(TARGET applet_run)
    list(APPEND files $<TARGET_FILE:applet_run>)
  endif()
  string(REPLACE ";" "|" files "${files}")
  string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  add_test(NAME version_resources
           COMMAND ${CMAKE_COMMAND} -DVERSION_INFO=$<TARGET_FILE:version_info> "-DEMULATOR=${emulator}"
                   "-DPRODUCT=${VERSION_PRODUCT}" -DVERSION=${PROJECT_VERSION} "-DCOPYRIGHT=${VERSION_COPYRIGHT}"
                   "-DFILES=${files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/version_resources_test.cmake)
  set_tests_properties(version_resources PROPERTIES LABELS windows FIXTURES_REQUIRED applet_wine TIMEOUT 120)
endif()

if(RELEASE_DIR AND NOT SANITIZE AND (WIN32 OR NOT CMAKE_CROSSCOMPILING))
  set(downloads_args -DDOWNLOADS=${RELEASE_DIR} -DVERSION=${PROJECT_VERSION} -DSOURCE=${CMAKE_SOURCE_DIR}
                     -DWORK=${CMAKE_CURRENT_BINARY_DIR}/downloads)
  # What runs a download's modules where it holds no runner of its own.
  list(APPEND downloads_args -DRUNNER=$<TARGET_FILE:applet_run>)
  if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(arch x86)
    else()
      set(arch x64)
    endif()
    list(APPEND downloads_args -DTOOLCHAIN=${toolchain} -DARCH=${arch} "-DEMULATOR=${emulator}")
  endif()
  add_test(NAME downloads COMMAND ${CMAKE_COMMAND} ${downloads_args}
                                  -P ${CMAKE_CURRENT_SOURCE_DIR}/sdk/downloads_test.cmake)
  set_tests_properties(downloads PROPERTIES LABELS e2e TIMEOUT 600)
  if(WIN32)
    set_tests_properties(downloads PROPERTIES LABELS "e2e;windows" FIXTURES_REQUIRED applet_wine)
  endif()
endif()

# The README's gdb recipe for an applet's author, followed word for word
# (sdk/gdb_recipe_test.cmake): the installed host under gdb, in tmux. Only in
# a native build without the sanitizers, whose runtime cannot work in a traced
# program.
if(TARGET host AND NOT CMAKE_CROSSCOMPILING AND NOT SANITIZE)
  find_program(TMUX_PROGRAM tmux)
  if(NOT TMUX_PROGRAM)
    set(TMUX_PROGRAM tmux)
  endif()
  add_test(NAME gdb_recipe
           COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/gdb_recipe -DTMUX=${TMUX_PROGRAM}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/sdk/gdb_recipe_test.cmake)
  set_tests_properties(gdb_recipe PROPERTIES LABELS e2e TIMEOUT 180)
endif()
