# What cmake --install puts under its prefix. On Linux: the console host as
# bin/applet-host and the applet runner as bin/applet-run; launcher.so and
# the two applets in lib/applet_launcher, where both programs find
# launcher.so from their own folder; and the pkg-config file
# applet_launcher.pc with lib/applet.map, the version script that keeps an
# applet's symbols but FarMain inside it. On Windows (make kit): the three
# DLLs and applet-run.exe in windows-x64 or windows-x86, as the build's
# architecture is, with INSTALL.txt in Windows line ends. On both: the applet
# kit, this README (on Linux in share/doc/applet-launcher, as the package is
# named), the declarations in include/applet_launcher, lib/applet.def (the
# one export of every applet's DLL), the example applets (in examples on Windows,
# in share/applet_launcher/examples on Linux), and the CMake package
# AppletLauncher (one package for both systems) with the toolchain files and
# applet-wine, with which an applet is cross-built for Windows and tested
# under Wine.
include(CMakePackageConfigHelpers)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(runtime_dir windows-x86)
  else()
    set(runtime_dir windows-x64)
  endif()
  set(examples_dir examples)
  # A DLL's import library is nobody's to link with: not installed.
  install(TARGETS launcher tumbler test_applet RUNTIME DESTINATION ${runtime_dir}
          ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
  configure_file(dist/INSTALL.txt ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION ${runtime_dir})
  install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION .)
  # The applet runner beside the launcher.dll that it loads.
  if(TARGET applet_run)
    install(TARGETS applet_run RUNTIME DESTINATION ${runtime_dir})
  endif()
else()
  set(runtime_dir lib/applet_launcher)
  set(examples_dir share/applet_launcher/examples)
  install(TARGETS launcher tumbler test_applet LIBRARY DESTINATION ${runtime_dir} RUNTIME DESTINATION ${runtime_dir})
  # The host and the applet runner, each of which finds launcher.so from its
  # own folder, by this way when none lies beside it (as in the build tree):
  # the prefix may move.
  set(program_dir bin)
  file(RELATIVE_PATH plugin_from_program /${program_dir} /${runtime_dir}/launcher.so)
  target_compile_definitions(host_shared PRIVATE INSTALLED_PLUGIN_PATH="${plugin_from_program}")
  foreach(program host applet_run)
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${program_dir})
    endif()
  endforeach()
  install(FILES cmake/applet_launcher.pc DESTINATION lib/pkgconfig)
  install(FILES cmake/applet.map DESTINATION lib)
endif()

install(FILES include/applet.h include/host.h DESTINATION include/applet_launcher)
# The manual, whose sections on writing, testing and debugging an applet are
# the author's: at the top of the Windows kit, with the documents on Linux.
if(WIN32)
  install(FILES README.md DESTINATION .)
else()
  install(FILES README.md DESTINATION share/doc/applet-launcher)
endif()
install(FILES cmake/applet.def DESTINATION lib)
install(DIRECTORY examples/ DESTINATION ${examples_dir})

write_basic_package_version_file(${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
# The package, the toolchain files that cross-build for Windows on Linux, and
# the script that runs the Windows build's tests there under Wine.
install(FILES cmake/AppletLauncherConfig.cmake ${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
              cmake/check_applet_exports.cmake cmake/AppletLauncherWine.cmake
              cmake/mingw-w64.cmake cmake/mingw-w64-x86_64.cmake cmake/mingw-w64-i686.cmake
        DESTINATION lib/cmake/AppletLauncher)
install(PROGRAMS cmake/applet-wine DESTINATION lib/cmake/AppletLauncher)
