# What cmake --install puts under its prefix: the console host as
# bin/applet-host; launcher.so and the two applets in lib/applet_launcher,
# where the host finds launcher.so from its own folder; and the applet SDK:
# the declarations in include/applet_launcher, the CMake package AppletLauncher
# and the pkg-config file applet_launcher.pc.
include(CMakePackageConfigHelpers)

set(program_dir bin)
set(runtime_dir lib/applet_launcher)
install(TARGETS launcher tumbler test_applet LIBRARY DESTINATION ${runtime_dir} RUNTIME DESTINATION ${runtime_dir})
if(TARGET host)
  install(TARGETS host RUNTIME DESTINATION ${program_dir})
  # The way from the installed host to its launcher.so, which the host takes
  # when none lies beside it (as in the build tree): the prefix may move.
  file(RELATIVE_PATH plugin_from_host /${program_dir} /${runtime_dir}/launcher.so)
  target_compile_definitions(host PRIVATE INSTALLED_PLUGIN_PATH="${plugin_from_host}")
endif()

install(FILES include/applet.h include/host.h DESTINATION include/applet_launcher)

write_basic_package_version_file(${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES cmake/AppletLauncherConfig.cmake ${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
        DESTINATION lib/cmake/AppletLauncher)
install(FILES cmake/applet_launcher.pc DESTINATION lib/pkgconfig)
