# A tool that runs short of memory says so in the designer's words, never a
# bare name of the standard library ("std::bad_alloc") nor the runtime's end
# of an uncaught error. The tool runs under a limit of its address space
# (prlimit) from the least it needs to succeed downwards, in small steps,
# nearly to where the system cannot start it: every run must succeed, or
# fail with exit code 1 and a message of ours.
#
# -DCOMMAND=tool|arg|... (the words parted by "|"), -DNAME=<what the
# messages call it>, -DWORK=<a folder made anew first>, and -DPREPARE=
# cmd|arg|... run once before, without a limit.
find_program(PRLIMIT prlimit)
if(NOT PRLIMIT)
  message(FATAL_ERROR "prlimit (util-linux) is needed")
endif()
string(REPLACE "|" ";" COMMAND "${COMMAND}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DEFINED PREPARE)
  string(REPLACE "|" ";" PREPARE "${PREPARE}")
  execute_process(COMMAND ${PREPARE} RESULT_VARIABLE made ERROR_VARIABLE errors)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "${PREPARE} failed (${made}): ${errors}")
  endif()
endif()

# The command's exit code and what it said, under a limit of bytes.
function(run limit result_var errors_var)
  execute_process(COMMAND ${PRLIMIT} --as=${limit} -- ${ARGN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

# The least limit below high (to 16 KiB) under which the command exits with
# the code wanted.
function(least_limit out high wanted)
  set(low 0)
  while(high GREATER low)
    math(EXPR span "${high} - ${low}")
    if(span LESS_EQUAL 16384)
      break()
    endif()
    math(EXPR middle "(${low} + ${high}) / 2")
    run(${middle} result errors ${ARGN})
    if(result EQUAL wanted)
      set(high ${middle})
    else()
      set(low ${middle})
    endif()
  endwhile()
  set(${out} ${high} PARENT_SCOPE)
endfunction()

# The least limit under which the tool succeeds.
run(1073741824 result errors ${COMMAND})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME} fails with 1 GiB: ${result} ${errors}")
endif()
least_limit(high 1073741824 0 ${COMMAND})

# The least limit under which the program reaches its main function: called
# without arguments, it says how to call it and exits with 2. Below it the
# system cannot start the program (the loader, or the libraries' own set-up,
# runs short), which no code of ours can word; a margin above it leaves room
# for the runtime's own reserve for errors.
list(GET COMMAND 0 program)
least_limit(started ${high} 2 ${program})
math(EXPR floor "${started} + 131072")

# Downwards from there to that floor, in 60 steps.
if(floor GREATER_EQUAL high)
  message(FATAL_ERROR "${NAME} needs no more memory to work than to start (${high} bytes)")
endif()
math(EXPR step "(${high} - ${floor}) / 60 + 1")
set(limit ${high})
set(runs 0)
set(refused 0)
while(limit GREATER floor)
  math(EXPR limit "${limit} - ${step}")
  run(${limit} result errors ${COMMAND})
  math(EXPR runs "${runs} + 1")
  if(result EQUAL 0)
    continue()
  endif()
  math(EXPR refused "${refused} + 1")
  if(NOT result EQUAL 1 OR errors STREQUAL ""
     OR errors MATCHES "std::|bad_alloc|length_error|terminate called|what\\(\\)|_M_|basic_string")
    message(FATAL_ERROR "${NAME} under a limit of ${limit} bytes: exit ${result}, said:\n${errors}")
  endif()
endwhile()
if(refused EQUAL 0)
  message(FATAL_ERROR "${NAME} never ran short of memory in ${runs} runs")
endif()
message(STATUS "${NAME}: ${runs} runs from ${high} bytes down to ${floor}, ${refused} stopped for want of memory")
file(REMOVE_RECURSE ${WORK})
