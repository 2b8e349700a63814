# A library whose icon is a file far larger than any picture: the export
# tool, which opens pictures without decoding them, refuses it by its size
# as the designer does.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/controls/Cat/Thing.xml
  "<control><basics type=\"THING\" style=\"normal\" icon=\"icon.png\"/><uservars/><drawing>"
  "<controlframe width=\"10\" height=\"10\" bgcolor=\"0\" linecolor=\"0\" border=\"1\" const=\"none\"/>"
  "<custom/></drawing><code><create/></code></control>")
file(WRITE ${WORK}/controls/Cat/icon.png "")
# A hole of 64 GiB: no disk is used.
execute_process(COMMAND truncate -s 64G ${WORK}/controls/Cat/icon.png RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "truncate failed (${made})")
endif()
execute_process(COMMAND ${TOOL} ${PROJECT_FILE} ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "quorvel_export took the library")
endif()
# Named with the definition that uses it.
string(FIND "${errors}" "icon.png\" of the control definition \"" picture)
string(FIND "${errors}" "Thing.xml\": it is 64 GiB, larger than any picture Quorvel can use (at most 256 MiB)" at)
if(picture EQUAL -1 OR at EQUAL -1)
  message(FATAL_ERROR "quorvel_export said: ${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
