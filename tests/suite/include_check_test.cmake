# The build's include check (scripts/check_includes.cmake): an include written
# as "../..." fails it, naming the file and the line, and plain includes pass.
# Run as cmake -DCHECK=<the script> -DWORK=<scratch folder> -P include_check_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/plain.cpp "#include \"FrameWinClasses.h\"\n#include <vector>\n// #include \"../model/Seams.h\" in a comment\n")
file(WRITE ${WORK}/past.cpp "#include \"Views.h\"\n  #  include \"../../model/Seams.h\"\n")

function(run_check name expect_pass)
  file(WRITE ${WORK}/${name}.list "${WORK}/${name}.cpp\n")
  file(REMOVE ${WORK}/${name}.stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIST=${WORK}/${name}.list -DSTAMP=${WORK}/${name}.stamp -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(expect_pass AND NOT (result EQUAL 0 AND EXISTS ${WORK}/${name}.stamp))
    message(FATAL_ERROR "${name}.cpp was refused: ${errors}")
  endif()
  if(NOT expect_pass)
    if(result EQUAL 0 OR EXISTS ${WORK}/${name}.stamp)
      message(FATAL_ERROR "${name}.cpp passed the check")
    endif()
    string(FIND "${errors}" "${WORK}/${name}.cpp: #  include \"../../model/Seams.h\"" at)
    if(at LESS 0)
      message(FATAL_ERROR "the refusal does not name the file and its include: ${errors}")
    endif()
  endif()
endfunction()
run_check(plain TRUE)
run_check(past FALSE)
