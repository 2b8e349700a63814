# Refuses an include written as "../...": it reaches past the include paths
# that keep each room to what it may use, so it would build wherever the
# file lies. Run by the build (target include_check) as
#   cmake -DLIST=<file naming one source per line> -DSTAMP=<file> -P check_includes.cmake
# and writes STAMP when no source has one.
file(STRINGS "${LIST}" sources)
set(found)
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "An include written as \"../...\" gets round the include paths of the rooms; "
                      "name the header as the include path of the file's library has it:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
