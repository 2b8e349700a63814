# Fails when the program TOOL would load Qt's GUI module.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${TOOL} RESOLVED_DEPENDENCIES_VAR found UNRESOLVED_DEPENDENCIES_VAR missing)
foreach(library ${found})
  if(library MATCHES "libQt6Gui")
    message(FATAL_ERROR "${TOOL} loads ${library}: a model or files source outside Canvas.cpp and GuiModule.cpp "
                        "calls Qt's GUI module")
  endif()
endforeach()
