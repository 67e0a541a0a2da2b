# What cmake --install puts under its prefix: the console host with
# launcher.so beside it (where the host looks for it) and the two applets, in
# lib/applet_launcher; and the applet SDK: the declarations in
# include/applet_launcher, the CMake package AppletLauncher and the pkg-config
# file applet_launcher.pc.
include(CMakePackageConfigHelpers)

set(runtime_dir lib/applet_launcher)
install(TARGETS launcher tumbler test_applet LIBRARY DESTINATION ${runtime_dir} RUNTIME DESTINATION ${runtime_dir})
if(TARGET host)
  install(TARGETS host RUNTIME DESTINATION ${runtime_dir})
endif()

install(FILES include/applet.h include/host.h DESTINATION include/applet_launcher)

write_basic_package_version_file(${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES cmake/AppletLauncherConfig.cmake ${CMAKE_BINARY_DIR}/AppletLauncherConfigVersion.cmake
        DESTINATION lib/cmake/AppletLauncher)
install(FILES cmake/applet_launcher.pc DESTINATION lib/pkgconfig)
