# How a Windows build's programs run under Wine on Linux, for the applet
# kit's add_applet_test and for this project's own Windows tests alike:
#   applet_launcher_wine(OUT)
# sets OUT to the command that runs a program of the build under Wine
# (applet-wine, beside this file, with the build's size and Wine prefix).
# The first call also adds the step of the build that makes the prefix (the
# target applet_wine_prefix) and the CTest fixture applet_wine: one Wine
# session around the tests, ended with every Wine process of the prefix.
set(AppletLauncher_WINE "${CMAKE_CURRENT_LIST_DIR}/applet-wine")
set(AppletLauncher_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH
    "The Wine prefix that the tests of a Windows build run in on Linux (builds may share one)")

function(applet_launcher_wine out)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(bits 32)
  else()
    set(bits 64)
  endif()
  set(prefix "${AppletLauncher_WINEPREFIX}")
  set(${out} "${AppletLauncher_WINE}" ${bits} "${prefix}" PARENT_SCOPE)
  get_property(added GLOBAL PROPERTY applet_launcher_wine_added)
  if(added)
    return()
  endif()
  set_property(GLOBAL PROPERTY applet_launcher_wine_added ON)
  add_custom_command(OUTPUT "${prefix}/made" COMMAND "${AppletLauncher_WINE}" ${bits} "${prefix}" --make
                     DEPENDS "${AppletLauncher_WINE}" COMMENT "Making the Wine prefix ${prefix}" VERBATIM)
  add_custom_target(applet_wine_prefix ALL DEPENDS "${prefix}/made")
  add_test(NAME applet_wine_start COMMAND "${AppletLauncher_WINE}" ${bits} "${prefix}" --start)
  add_test(NAME applet_wine_stop COMMAND "${AppletLauncher_WINE}" ${bits} "${prefix}" --stop)
  set_tests_properties(applet_wine_start PROPERTIES FIXTURES_SETUP applet_wine TIMEOUT 300)
  set_tests_properties(applet_wine_stop PROPERTIES FIXTURES_CLEANUP applet_wine TIMEOUT 120)
endfunction()
