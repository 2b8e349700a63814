# Turns the committed list of names a design may not use into a C++ source
# file that holds it as one text (IN: the list, OUT: the source file).
file(READ ${IN} text)
string(FIND "${text}" ")qvnames\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the text that ends the raw string")
endif()
file(WRITE ${OUT} "// Made from reserved_names.txt at build time.\n#include <cstddef>\n\nextern const char kReservedNamesText[];\nextern const std::size_t kReservedNamesSize;\nconst char kReservedNamesText[] = R\"qvnames(${text})qvnames\";\nconst std::size_t kReservedNamesSize = sizeof kReservedNamesText - 1;\n")
