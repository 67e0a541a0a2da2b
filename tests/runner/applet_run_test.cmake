# applet-run as an author's test meets it: each exit status with its line on
# standard error, the transcript compared with expected files and case files,
# scripts right and wrong, over the real launcher and the project's modules.
# Everything runs in WORK, with the modules copied in, so that a module is
# named as an author names it: by its file name in the current folder.
#   cmake -DAPPLET_RUN=... [-DEMULATOR=a|b|c] -DWORK=... -DSUFFIX=.so|.dll
#         -DTEST=... -DTUMBLER=... -DNO_ENTRY=... -DPROBE=...
#         [-DMISBEHAVING=... -DNEVER_UNLOADED=...]          (Linux)
#         [-DOTHER_ARCHITECTURE=... -DNEEDS_VANISHED=... -DREFUSING=...]  (Windows)
#         -P applet_run_test.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
set(failures "")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(module TEST TUMBLER NO_ENTRY PROBE MISBEHAVING NEVER_UNLOADED OTHER_ARCHITECTURE NEEDS_VANISHED REFUSING)
  if(${module})
    string(TOLOWER ${module} name)
    file(COPY_FILE ${${module}} ${WORK}/${name}${SUFFIX})
  endif()
endforeach()
foreach(fixture test.cases tumbler.cases test_a_b.expected)
  file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/${fixture} ${WORK}/${fixture})
endforeach()
file(WRITE ${WORK}/notes${SUFFIX} "not a module, only notes\n")
file(READ ${WORK}/test_a_b.expected expected)
string(REPLACE "line \"b\"" "line \"c\"" expected "${expected}")
file(WRITE ${WORK}/wrong.expected "${expected}")
file(WRITE ${WORK}/bad.script "dialog\n  set #2\n  press OK\n")

# check(NAME STATUS STDOUT_REGEX STDERR_REGEX ARGUMENT...): applet-run with
# the arguments ends with STATUS, and its outputs match the expressions.
function(check name status out err)
  execute_process(COMMAND ${emulator} ${APPLET_RUN} ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 120
                  RESULT_VARIABLE got OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  string(REPLACE "\r\n" "\n" stdout "${stdout}")
  string(REPLACE "\r\n" "\n" stderr "${stderr}")
  set(what "")
  if(NOT got STREQUAL status)
    string(APPEND what " status ${got}, not ${status};")
  endif()
  if(NOT stdout MATCHES "${out}")
    string(APPEND what " standard output does not match \"${out}\";")
  endif()
  if(NOT stderr MATCHES "${err}")
    string(APPEND what " standard error does not match \"${err}\";")
  endif()
  if(what)
    set(failures "${failures}\n${name}:${what}\n--- standard output:\n${stdout}--- standard error:\n${stderr}"
        PARENT_SCOPE)
  endif()
endfunction()

set(t test${SUFFIX})

# Options and wrong uses.
check("help" 0 "^usage: applet-run " "^$" --help)
check("version" 0 "^applet-run \\(applet_launcher\\) [0-9.]+\n$" "^$" --version)
check("nothing to run" 2 "^$" "expected one of COMMAND, --open FILE or --cases FILE\n$")
check("an unknown option" 2 "^$" "unknown option --frobnicate" --frobnicate ${t})
check("two commands" 2 "^$" "one COMMAND, quoted as one argument" ${t} a)
check("{applet} without --applet" 2 "^$" "\\{applet\\} in \"\\{applet\\} a\", but no --applet NAME" "{applet} a")
check("a wrong script" 2 "^$" "^applet-run: bad.script:2: expected set ITEM TEXT" --script bad.script ${t})
check("a script that is not there" 2 "^$" "cannot read the script none.script" --script none.script ${t})
check("a case file with a script" 2 "^$" "a case file holds its own" --cases test.cases -a "message cancel")

# The launcher.
check("no launcher" 1 "^$" "^applet-run: cannot load the launcher no-launcher${SUFFIX}: " --plugin no-launcher${SUFFIX} ${t})
check("an applet for a launcher" 1 "^$" "it has no entry point SetStartupInfo\n$" --plugin ${t} ${t})

# Runs and their transcripts.
check("answered and expected" 0 "^run \"\\{applet\\} a b\"\nmessage flags=0x10000 buttons=0\n  title \"\\{module\\}\"\n"
      "^$" --applet ${t} --expect test_a_b.expected -a "message press OK" "{applet} a b")
check("a transcript that differs" 7 "line \"b\""
      "^--- wrong.expected\n\\+\\+\\+ transcript\n@@ -2,7 \\+2,7 @@\n.*\n-  line \"c\"\n\\+  line \"b\"\n.*\napplet-run: the transcript differs from wrong.expected\n$"
      --applet ${t} --expect wrong.expected -a "message press OK" "{applet} a b")
check("a showing unanswered" 6 "\nnot answered: cancelled\nresult -1\nran\n$"
      "^applet-run: a message that the script does not answer\n$" "${t} a b")
check("an answer left over" 6 "\nunused answer: message cancel\nran\n$"
      "--answer:2: an answer left unused: message cancel\n$" -a "message press OK" -a "message cancel" "${t} a b")
check("a button that is not there" 6 "\nerror: press \"Yes\": \"Yes\" names no button of the message\nresult -1\n"
      "--answer:1: \"Yes\" names no button of the message\n$" -a "message press Yes" "${t} a b")
check("a dialog where a message was expected" 6 "not answered: the script's next answer is for a message"
      "--answer:1: expected a message, the applet showed a dialog\n" -a "message press OK" tumbler${SUFFIX})
check("opened from a panel" 0 "^open \"${t}\"\nmessage flags=0x10020 buttons=0\n  title \"test\"\n" "^$"
      -a "message press OK" --open ${t})

# A module that does not run, told apart.
check("no such module" 3 "\nnot run: no such module\n$" "^applet-run: no such module: .*no-such${SUFFIX}\n$"
      "no-such${SUFFIX} a")
# Its answers are not reported unused: nothing ran to use them.
check("no such module, answers given" 3 "^run [^\n]*\nnot run: no such module\n$"
      "^applet-run: no such module: .*no-such${SUFFIX}\n$" -a "message press OK" "no-such${SUFFIX} a")
check("not a module" 4 "\nnot run: not a module: neither an ELF nor a PE file\n$" "^applet-run: not a module: "
      notes${SUFFIX})
check("not a module, opened" 4 "\nnot run: not a module: " "^applet-run: not a module: " --open notes${SUFFIX})
check("a folder" 4 "\nnot run: not a module: a folder\n$" "" "\".\"")
check("no FarMain" 5 "\nnot run: no FarMain\n$" "^applet-run: no FarMain: "
      no_entry${SUFFIX})

# Case files: every case runs and is reported; the status is the first
# failing case's.
check("the test applet's cases" 3
      "^case a module that is not there\nrun \"no-such-module a\"\nnot run: no such module\ncase test, from a file\n.*ran\ncase test, opened from a panel, its greeting\n.*ran\n$"
      "^applet-run: case a module that is not there: no such module: [^\n]*\n$" --applet ${t} --cases test.cases)
check("tumbler's case" 0 "^case tumbler, twelve upper-case letters\n" "^$" --applet tumbler${SUFFIX} --cases tumbler.cases)

if(MISBEHAVING)
  # A crash ends the run, not applet-run: the next case runs. (Under qemu,
  # qemu says a word of its own on standard error first. In the sanitized
  # build AddressSanitizer would take the signal for a report of its own.)
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:handle_segv=0")
  set(m misbehaving${SUFFIX})
  check("a null write" 8 "\ncrashed: SIGSEGV \\(invalid memory access\\)\n$"
        "applet-run: the applet crashed: SIGSEGV \\(invalid memory access\\)\n$" "${m} null")
  check("an abort" 8 "\ncrashed: SIGABRT \\(aborted\\)\n$" "the applet crashed: SIGABRT" "${m} abort")
  check("an exit" 8 "\nended: the applet ended the process itself, with status 5\n$" "with status 5\n$" "${m} exit")
  file(WRITE ${WORK}/crash.cases "case crash\nrun ${m} null\ncase after it\nrun ${t} a\nmessage press OK\n")
  check("a case after a crash" 8 "crashed: SIGSEGV[^\n]*\ncase after it\n.*\nran\n$"
        "(^|\n)applet-run: case crash: " --cases crash.cases)
  check("a module that stays loaded" 0 "\nstill loaded: the module stayed loaded after its run\nran\n$" "^$"
        -a "message cancel" never_unloaded${SUFFIX})
endif()
if(OTHER_ARCHITECTURE)
  check("the other architecture's DLL" 4 "\nnot run: other architecture: a DLL for (i386|x86-64), not for (i386|x86-64)\n$"
        "^applet-run: other architecture: " other_architecture${SUFFIX})
  check("a DLL whose dependency is missing" 4 "\nnot run: not a module: it cannot be loaded: " "" needs_vanished${SUFFIX})
  check("a DLL that refuses to load" 4 "\nnot run: not a module: it cannot be loaded: " "" refusing${SUFFIX})
endif()

file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "applet-run did not do as expected:${failures}")
endif()
