# The applet SDK: what a module needs to be run by the launcher plug-in.
#
#   find_package(AppletLauncher REQUIRED)
#   add_applet(hello hello.c)
#
# AppletLauncher::applet is the declarations (applet.h, host.h) with every
# symbol hidden by default; FarMain, declared with C linkage in applet.h, is
# the one that is exported. add_applet(NAME SOURCES...) makes NAME.so, a
# module without the lib prefix, that being the name a user types after "run".
get_filename_component(_applet_launcher_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET AppletLauncher::applet)
  add_library(AppletLauncher::applet INTERFACE IMPORTED)
  set_target_properties(AppletLauncher::applet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_applet_launcher_prefix}/include/applet_launcher"
    INTERFACE_COMPILE_OPTIONS "-fvisibility=hidden;$<$<COMPILE_LANGUAGE:CXX>:-fvisibility-inlines-hidden>")
endif()

function(add_applet name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE AppletLauncher::applet)
endfunction()

# Where the installed launcher.so and the two applets lie, and the host.
set(AppletLauncher_RUNTIME_DIR "${_applet_launcher_prefix}/lib/applet_launcher")
set(AppletLauncher_HOST "${_applet_launcher_prefix}/bin/applet-host")
unset(_applet_launcher_prefix)
