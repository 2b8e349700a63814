# Exports a committed project file into WORK with the export tool (TOOL),
# as Export All Code does. With FIRST, the project file FIRST is exported
# first and PROJECT_FILE then brought in with Update Code, which rewrites the
# frames header and completes the callbacks file the first export wrote.
# ICON is copied beside the project as "app.ico".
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
