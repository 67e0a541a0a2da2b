# The Linux downloads of a release, made by cpack from a Release build without
# the tests (make dist): the installed tree (cmake/install.cmake) as a .tar.gz
# to unpack anywhere, its programs finding their modules from their own
# folder, and as a .deb that installs it under /usr. The Windows downloads are
# zips of the kit (tools/dist).
if(WIN32)
  return()
endif()

set(CPACK_PACKAGE_NAME applet-launcher)
set(CPACK_PACKAGE_VENDOR "the applet launcher's authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Runs applets, small separately built modules, from a console file manager's command line")
set(CPACK_PACKAGE_DESCRIPTION
    "A console host (applet-host) with the launcher plug-in, two applets (a password generator and an \
argument echo), and the kit for writing applets: the declarations, a CMake package with add_applet, and \
a pkg-config file.")
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" system)
set(CPACK_PACKAGE_FILE_NAME applet-launcher-${PROJECT_VERSION}-${system})
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
# Packages are made from the install rules alone, never from the source tree.
set(CPACK_SOURCE_GENERATOR "")

# The .deb: Debian's own file name (applet-launcher_1.0-1_amd64.deb), and the
# libraries its programs need found by dpkg-shlibdeps.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Applet launcher maintainers <maintainers@applet-launcher.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
