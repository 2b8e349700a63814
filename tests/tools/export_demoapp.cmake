# Copies the sample project into a fresh folder, exports it with the tool
# and compares the four generated files with those committed in sample/.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${PROJECT_FILE} DESTINATION ${WORK})
get_filename_component(name ${PROJECT_FILE} NAME)
execute_process(COMMAND ${TOOL} ${WORK}/${name} ${SOURCE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvel_export failed (${result})")
endif()
foreach(name main.cpp WinFrames.h wfCallbacks.h resources.rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${SOURCE}/sample/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from sample/${name}")
  endif()
endforeach()
