# The header map beside the designer's binary holds every file of
# toolchain/include, byte for byte, and nothing else, so a header added to
# the folder reaches the designer's builds without a list to mend; and the
# build's copying step brings a copy level with its folder (files added,
# changed, removed, in folders below too).
#
# -DSOURCE=<toolchain/include> -DCOPY=<the folder beside the designer>
# -DMIRROR=<scripts/mirror_folder.cmake> -DWORK=<a scratch folder>
cmake_minimum_required(VERSION 3.25)

function(expect_same source copy)
  file(GLOB_RECURSE wanted RELATIVE ${source} LIST_DIRECTORIES false ${source}/*)
  file(GLOB_RECURSE held RELATIVE ${copy} LIST_DIRECTORIES false ${copy}/*)
  list(SORT wanted)
  list(SORT held)
  if(NOT wanted STREQUAL held)
    message(FATAL_ERROR "${copy} holds [${held}], ${source} [${wanted}]")
  endif()
  foreach(name ${wanted})
    file(SHA256 ${source}/${name} want)
    file(SHA256 ${copy}/${name} have)
    if(NOT want STREQUAL have)
      message(FATAL_ERROR "${copy}/${name} differs from ${source}/${name}")
    endif()
  endforeach()
endfunction()

expect_same(${SOURCE} ${COPY})

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/source/New.h "#include <new.h>\n")
file(WRITE ${WORK}/source/Changed.h "#include <changed.h>\n")
file(WRITE ${WORK}/source/sub/Below.h "#include <below.h>\n")
file(WRITE ${WORK}/copy/Changed.h "#include <old.h>\n")
file(WRITE ${WORK}/copy/Gone.h "#include <gone.h>\n")
file(WRITE ${WORK}/copy/gone/Gone.h "#include <gone.h>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/source -DCOPY=${WORK}/copy -DSTAMP=${WORK}/stamp
                        -DDEPFILE=${WORK}/stamp.d -P ${MIRROR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${MIRROR} failed (${result})")
endif()
expect_same(${WORK}/source ${WORK}/copy)
if(IS_DIRECTORY ${WORK}/copy/gone)
  message(FATAL_ERROR "the folder gone/ is left in the copy")
endif()
# The files read, for the build to run the step again when one changes.
file(READ ${WORK}/stamp.d depends)
foreach(path ${WORK}/source ${WORK}/source/New.h ${WORK}/source/sub/Below.h ${WORK}/source/sub)
  string(FIND "${depends}" " ${path}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${WORK}/stamp.d does not name ${path}:\n${depends}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
