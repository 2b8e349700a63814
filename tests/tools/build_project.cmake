# Makes a project file (KIND allcontrols or random with SEED), exports it
# with the export tool and, unless EXPORT_ONLY is set, builds the program
# with the 64-bit cross tool chain. WORK receives the project and its code.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${SOURCE}/sample/demoapp.ico ${WORK}/app.ico)
if(NOT DEFINED SEED)
  set(SEED 1)
endif()
execute_process(COMMAND ${MAKE} ${KIND} ${WORK}/${KIND}.wfpr ${SOURCE} ${SEED} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvel_make_project ${KIND} ${SEED} failed (${result})")
endif()
execute_process(COMMAND ${EXPORT} ${WORK}/${KIND}.wfpr ${SOURCE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quorvel_export failed (${result}) for ${WORK}/${KIND}.wfpr")
endif()
if(EXPORT_ONLY)
  return()
endif()
execute_process(COMMAND bash ${SOURCE}/tests/integration/build_program.sh --arch x86_64 --source ${WORK}
                        --out ${WORK}/build --include ${SOURCE}/toolchain/include --name ${KIND}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generated program of ${WORK}/${KIND}.wfpr does not build (${result})")
endif()
