# Exports a committed project file into WORK with the export tool (TOOL),
# as Export All Code does. With FIRST, the project file FIRST is exported
# first and PROJECT_FILE then brought in with Update Code, which rewrites the
# frames header and completes the callbacks file the first export wrote.
# ICON is copied beside the project as "app.ico". INIT_CODE, when given,
# names a file whose text takes the place of the comment in the exported
# InitCode stub, as a user's own start-up code.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${ICON} ${WORK}/app.ico)
set(update)
if(FIRST)
  file(COPY_FILE ${FIRST} ${WORK}/project.wfpr)
  execute_process(COMMAND ${TOOL} ${WORK}/project.wfpr ${SOURCE} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quorvel_export failed (${result}) for ${FIRST}")
  endif()
  set(update --update)
endif()
file(COPY_FILE ${PROJECT_FILE} ${WORK}/project.wfpr)
execute_process(COMMAND ${TOOL} ${WORK}/project.wfpr ${SOURCE} ${update} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvel_export ${update} failed (${result}) for ${PROJECT_FILE}")
endif()
if(DEFINED INIT_CODE)
  set(callbacks ${WORK}/wfCallbacks.h)
  file(READ ${INIT_CODE} code)
  string(STRIP "${code}" code)
  file(READ ${callbacks} text)
  string(FIND "${text}" "// Put your own initialization code here" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no InitCode stub in ${callbacks}")
  endif()
  string(REPLACE "// Put your own initialization code here" "${code}" text "${text}")
  file(WRITE ${callbacks} "${text}")
endif()
