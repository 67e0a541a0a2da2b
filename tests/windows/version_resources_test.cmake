# Each Windows file's version resource as Windows reads it (version_info,
# run under the build's emulator): the product and its version, the numeric
# file version, a DLL or a program as the file is, its own file name, and a
# description and a copyright of its own.
#   cmake -DVERSION_INFO=... -DEMULATOR=a|b|c -DPRODUCT=... -DVERSION=... -DCOPYRIGHT=...
#         -DFILES=a|b|c -P version_resources_test.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" files "${FILES}")
execute_process(COMMAND ${emulator} ${VERSION_INFO} ${files} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE errors TIMEOUT 120)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a file has no version resource that Windows can read (${status}):\n${out}${errors}")
endif()

# FILEVERSION's four numbers: 1.0 reads 1.0.0.0.
string(REPLACE "." ";" numbers "${VERSION}")
list(LENGTH numbers count)
while(count LESS 4)
  list(APPEND numbers 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN numbers "." fixed)

set(failures "")
set(descriptions "")
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  string(FIND "${out}" "file=${file}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  ${name}: not read")
    continue()
  endif()
  string(SUBSTRING "${out}" ${at} -1 block)
  string(FIND "${block}" "\nfile=" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  string(APPEND block "\n")
  if(name MATCHES "\\.exe$")
    set(type app)
  else()
    set(type dll)
  endif()
  foreach(line "fixed=${fixed}" "type=${type}" "ProductName=${PRODUCT}" "ProductVersion=${VERSION}"
          "FileVersion=${VERSION}" "LegalCopyright=${COPYRIGHT}" "OriginalFilename=${name}")
    string(FIND "${block}" "\n${line}\n" found)
    if(found EQUAL -1)
      string(APPEND failures "\n  ${name}: no \"${line}\"")
    endif()
  endforeach()
  if(NOT block MATCHES "\nFileDescription=([^\n]+)\n")
    string(APPEND failures "\n  ${name}: no description")
  elseif("${CMAKE_MATCH_1}" IN_LIST descriptions)
    string(APPEND failures "\n  ${name}: the description of another file, \"${CMAKE_MATCH_1}\"")
  else()
    list(APPEND descriptions "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the files' properties in Windows would be wrong:${failures}\n\nversion_info printed:\n${out}")
endif()
