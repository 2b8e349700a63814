# Refuses every include that could reach past the include paths that keep
# each room to what it may use. Rather than read the many spellings the
# preprocessor takes ("./../x.h", <../x.h>, a macro, a comment before the #,
# a line spliced by a backslash, ...), it finds every line that may hold an
# include directive and passes only the plain shapes
#   #include "Name.h"      #include <dir/name.h>
# whose parts are names (no "." or "..", no leading "/", no backslash), with
# nothing after them but a // comment. Run by the build (target
# include_check) as
#   cmake -DLIST=<file naming one source per line> -DSTAMP=<file> -P check_includes.cmake
# and writes STAMP when no source has another shape.
cmake_minimum_required(VERSION 3.25)

string(ASCII 11 vt)
string(ASCII 12 ff)
string(ASCII 239 187 191 bom)
set(blank "[ \t${vt}${ff}]")
set(comment "/\\*([^*]|\\*+[^*/])*\\*+/")
# A # (or its digraph %:) that may stand first on its line: after blanks and
# comments only, or after the end of a comment begun on an earlier line; then
# blanks, line ends and comments up to a word include or import (also
# include_next). Strings and // comments holding "#include" mid-line pass.
set(directive "(^|\n)([^\n]*\\*/)?(${blank}|${comment})*(#|%:)(${blank}|\n|${comment})*(include|import)[^\n]*")
set(part "[A-Za-z0-9_+-][A-Za-z0-9_.+-]*")
set(plain "^[ \t]*#[ \t]*include[ \t]*(\"${part}(/${part})*\"|<${part}(/${part})*>)${blank}*(//[^\n]*)?$")

file(STRINGS "${LIST}" sources)
set(found "")
foreach(source ${sources})
  file(READ "${source}" text)
  # The compiler skips a NUL byte and reads on; the regular expressions here
  # stop at it.
  string(REGEX MATCH "^.*" readable "${text}")
  string(LENGTH "${text}" size)
  string(LENGTH "${readable}" readable_size)
  if(NOT readable_size EQUAL size)
    string(APPEND found "\n  ${source}: holds a NUL byte")
    continue()
  endif()
  string(SUBSTRING "${text}" 0 3 head)
  if("${head}" STREQUAL "${bom}")
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  # The compiler ends a line at a CR alone too, and joins two lines at a
  # backslash followed by blanks.
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\r" "\n" text "${text}")
  string(REGEX REPLACE "\\\\${blank}*\n" "" text "${text}")
  while(TRUE)
    string(REGEX MATCH "${directive}" line "${text}")
    if(line STREQUAL "")
      break()
    endif()
    string(FIND "${text}" "${line}" at)
    string(LENGTH "${line}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${text}" ${after} -1 text)
    string(REGEX REPLACE "^\n" "" line "${line}")
    if(NOT line MATCHES "${plain}")
      string(STRIP "${line}" line)
      string(REPLACE "\n" "\\n" line "${line}")
      string(APPEND found "\n  ${source}: ${line}")
    endif()
  endwhile()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "An include not written as #include \"Name.h\" or #include <dir/name.h> may get round the "
                      "include paths of the rooms (\"..\", a leading \"/\", a macro, a comment before it); "
                      "name the header as the include path of the file's library has it:${found}")
endif()
file(TOUCH "${STAMP}")
