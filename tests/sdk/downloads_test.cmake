# The downloads that make dist writes, each unpacked into a clean folder and
# used from there as the person who downloads it would.
# On Linux (no TOOLCHAIN):
# - SHA256SUMS names every download, and each hash holds (sha256sum -c);
# - the .tar.gz: examples/hello built against the unpacked tree and run
#   through its launcher.so; its host prints its version and finds its
#   launcher.so from its own folder;
# - the .deb: listed and extracted with dpkg-deb, with the files of the
#   install in it; its host prints its version.
# In a Windows build (TOOLCHAIN), under the build's Wine:
# - the DLLs' download for the build's architecture: the three DLLs and
#   INSTALL.txt in one folder, test.dll run through its launcher.dll;
# - the kit: its manual, README.md, and the example inside it built with the
#   build's compiler against the unpacked kit alone, and run through the
#   kit's launcher.dll.
# A module runs through the applet-run that the download holds, else the
# build's own (RUNNER).
#   cmake -DDOWNLOADS=... -DVERSION=... -DSOURCE=... -DWORK=... -DRUNNER=...
#         [-DTOOLCHAIN=... -DARCH=x64|x86 -DEMULATOR=a|b|c] -P downloads_test.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 300)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
  string(REPLACE "\r\n" "\n" out "${out}")
  set(output "${out}" PARENT_SCOPE)
endfunction()

# unpacked(VAR ARCHIVE): ARCHIVE unpacked into a clean folder of its own;
# VAR is the one folder it holds, which must be named as the archive is.
function(unpacked var archive)
  if(NOT EXISTS ${DOWNLOADS}/${archive})
    message(FATAL_ERROR "${DOWNLOADS}/${archive} is missing: make dist makes it")
  endif()
  string(REGEX REPLACE "\\.(zip|tar\\.gz)$" "" name ${archive})
  set(folder ${WORK}/${name})
  file(MAKE_DIRECTORY ${folder})
  run(${CMAKE_COMMAND} -E tar xf ${DOWNLOADS}/${archive} WORKING_DIRECTORY ${folder})
  file(GLOB top RELATIVE ${folder} ${folder}/*)
  if(NOT top STREQUAL name)
    message(FATAL_ERROR "${archive} holds [${top}], not the one folder ${name}")
  endif()
  set(${var} ${folder}/${name} PARENT_SCOPE)
endfunction()

# runs_applet(LAUNCHER MODULE ARGUMENT EXPECTED [RUNNER]): MODULE, run with
# ARGUMENT through LAUNCHER, shows the lines EXPECTED ({module} standing for
# the module's path as it is shown). RUNNER is the download's own applet-run,
# if it holds one. Under Wine, paths are shown on drive Z:.
function(runs_applet launcher module argument expected)
  set(runner ${ARGV4})
  if(NOT runner)
    set(runner ${RUNNER})
  endif()
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  set(shown ${module})
  if(TOOLCHAIN)
    string(REPLACE "/" "\\" shown "Z:${module}")
    string(REPLACE "/" "\\" launcher "Z:${launcher}")
  endif()
  # applet-run's transcript shows a message's first line as title "TEXT",
  # each other as line "TEXT", and the module's path as {module}.
  run(${emulator} ${runner} --plugin ${launcher} -a "message press #0" "\"${shown}\" ${argument}")
  string(REGEX REPLACE "([^\n]+)\n" "  line \"\\1\"\n" wanted "${expected}")
  string(REGEX REPLACE "^  line " "  title " wanted "${wanted}")
  string(FIND "${output}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${module} showed:\n${output}\nnot:\n${expected}")
  endif()
endfunction()

# build_hello(VAR KIT_PREFIX [CONFIGURE_ARGS...]): the kit's example (or,
# where the kit holds none, the source tree's) built against KIT_PREFIX alone.
function(build_hello var prefix)
  set(example ${prefix}/examples/hello)
  if(NOT EXISTS ${example})
    set(example ${SOURCE}/examples/hello)
  endif()
  get_filename_component(name ${prefix} NAME)
  set(build ${WORK}/hello-${name})
  run(${CMAKE_COMMAND} -S ${example} -B ${build} -DAppletLauncher_DIR=${prefix}/lib/cmake/AppletLauncher ${ARGN})
  run(${CMAKE_COMMAND} --build ${build})
  file(GLOB module ${build}/hello.so ${build}/hello.dll)
  if(NOT module)
    message(FATAL_ERROR "the example built against ${name} made no module in ${build}")
  endif()
  set(${var} ${module} PARENT_SCOPE)
endfunction()

# host_version(HOST): HOST prints the project's name and version.
function(host_version host)
  run(${host} --version)
  if(NOT output MATCHES "^applet-host \\(applet_launcher\\) ${VERSION}\n$")
    message(FATAL_ERROR "${host} --version printed:\n${output}")
  endif()
endfunction()

set(hello_lines "Hello\nI am\n{module}\nworld\n")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

if(NOT TOOLCHAIN)
  # Every download is named in SHA256SUMS, and each one's hash holds.
  file(GLOB downloads RELATIVE ${DOWNLOADS} ${DOWNLOADS}/*)
  list(REMOVE_ITEM downloads SHA256SUMS)
  list(SORT downloads)
  file(STRINGS ${DOWNLOADS}/SHA256SUMS sums)
  set(named "")
  foreach(line IN LISTS sums)
    if(NOT line MATCHES "^[0-9a-f]+  ([^ ]+)$")
      message(FATAL_ERROR "SHA256SUMS holds a line sha256sum -c cannot read: ${line}")
    endif()
    list(APPEND named ${CMAKE_MATCH_1})
  endforeach()
  list(SORT named)
  if(NOT named STREQUAL downloads)
    message(FATAL_ERROR "SHA256SUMS names [${named}], the downloads are [${downloads}]")
  endif()
  execute_process(COMMAND sha256sum -c SHA256SUMS WORKING_DIRECTORY ${DOWNLOADS} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "a download does not match its hash in SHA256SUMS:\n${out}")
  endif()

  # The .tar.gz, unpacked anywhere.
  list(FILTER downloads INCLUDE REGEX "^applet-launcher-${VERSION}-linux-.*\\.tar\\.gz$")
  list(LENGTH downloads count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "make dist wrote ${count} Linux .tar.gz of version ${VERSION}, not one")
  endif()
  unpacked(tree ${downloads})
  build_hello(hello ${tree})
  file(GLOB runner ${tree}/bin/applet-run)
  runs_applet(${tree}/lib/applet_launcher/launcher.so ${hello} world "${hello_lines}" "${runner}")
  host_version(${tree}/bin/applet-host)
  # Without a terminal the host loads its launcher.so first, then refuses
  # to go on (status 2); without its launcher.so it ends with status 1.
  execute_process(COMMAND ${tree}/bin/applet-host WORKING_DIRECTORY ${WORK} INPUT_FILE /dev/null
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "the unpacked host did not start with its launcher.so (status ${status}):\n${out}")
  endif()

  # The .deb: its listing holds the install, and its host runs from the
  # extracted tree.
  file(GLOB deb ${DOWNLOADS}/applet-launcher_${VERSION}-*.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "make dist wrote ${count} .deb of version ${VERSION}, not one")
  endif()
  run(dpkg-deb --field ${deb} Package Version)
  if(NOT output MATCHES "^Package: applet-launcher\nVersion: ${VERSION}-")
    message(FATAL_ERROR "the .deb is not applet-launcher ${VERSION}:\n${output}")
  endif()
  run(dpkg-deb --contents ${deb})
  set(missing "")
  foreach(file bin/applet-host bin/applet-run share/doc/applet-launcher/README.md lib/applet_launcher/launcher.so lib/applet_launcher/tumbler.so
          lib/applet_launcher/test.so include/applet_launcher/applet.h include/applet_launcher/host.h
          lib/cmake/AppletLauncher/AppletLauncherConfig.cmake lib/pkgconfig/applet_launcher.pc)
    if(NOT output MATCHES " \\./usr/${file}\n")
      string(APPEND missing " /usr/${file}")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "the .deb lacks${missing}:\n${output}")
  endif()
  run(dpkg-deb --extract ${deb} ${WORK}/deb)
  host_version(${WORK}/deb/usr/bin/applet-host)
else()
  # The DLLs for this architecture, as the file manager's user gets them.
  unpacked(dlls applet-launcher-${VERSION}-windows-${ARCH}.zip)
  file(GLOB files RELATIVE ${dlls} ${dlls}/*)
  list(SORT files)
  if(NOT files STREQUAL "INSTALL.txt;launcher.dll;test.dll;tumbler.dll")
    message(FATAL_ERROR "the ${ARCH} download holds [${files}], not the three DLLs and INSTALL.txt")
  endif()
  runs_applet(${dlls}/launcher.dll ${dlls}/test.dll "a b" "{module}\na\nb\n")

  # The kit: its example built with this build's compiler, and run through
  # the kit's launcher.dll for this architecture.
  unpacked(kit applet-launcher-kit-${VERSION}.zip)
  if(NOT EXISTS ${kit}/README.md)
    message(FATAL_ERROR "the kit holds no README.md, the author's manual")
  endif()
  build_hello(hello ${kit} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
  file(GLOB runner ${kit}/windows-${ARCH}/applet-run.exe)
  runs_applet(${kit}/windows-${ARCH}/launcher.dll ${hello} world "${hello_lines}" "${runner}")
endif()
file(REMOVE_RECURSE ${WORK})
