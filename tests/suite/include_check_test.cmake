# The build's include check (scripts/check_includes.cmake): each way the
# compiler takes past the include paths fails it, naming the file and the
# line, and the plain shapes the product writes pass.
# Run as cmake -DCHECK=<the script> -DWORK=<scratch folder> -P include_check_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_check name result_var errors_var)
  file(WRITE ${WORK}/${name}.list "${WORK}/${name}.cpp\n")
  file(REMOVE ${WORK}/${name}.stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIST=${WORK}/${name}.list -DSTAMP=${WORK}/${name}.stamp -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0 AND EXISTS ${WORK}/${name}.stamp)
    set(${result_var} passed PARENT_SCOPE)
  elseif(NOT result EQUAL 0 AND NOT EXISTS ${WORK}/${name}.stamp)
    set(${result_var} refused PARENT_SCOPE)
  else()
    set(${result_var} "exit ${result} with the stamp written or missing" PARENT_SCOPE)
  endif()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

# What the product writes, and "#include" where the compiler does not read one.
string(ASCII 239 187 191 bom)
file(WRITE ${WORK}/plain.cpp
  "${bom}#include \"FrameWinClasses.h\"\n"
  "#include <vector>\n"
  "  #  include <QtWidgets/QWidget>\n"
  "#include <sys/stat.h> // why it is here\r\n"
  "#include<c++/12/vector>\n"
  "// #include \"../model/Seams.h\" in a comment\n"
  "const char* line = \"#include \\\"../model/Seams.h\\\"\";\n"
  "int n = 1'000; // An #include of a name in quotes\n")
run_check(plain result errors)
if(NOT result STREQUAL "passed")
  message(FATAL_ERROR "plain.cpp: ${result}: ${errors}")
endif()

# name, the file's text, what the refusal shows of it
set(cases
  parent          "#include \"Views.h\"\n  #  include \"../../model/Seams.h\"\n" "#  include \"../../model/Seams.h\""
  dot_parent      "#include \"./../x.h\"\n"              "#include \"./../x.h\""
  angle_parent    "#include <../x.h>\n"                  "#include <../x.h>"
  inner_parent    "#include \"sub/../../x.h\"\n"         "#include \"sub/../../x.h\""
  angle_inner     "#include <QtCore/../../x.h>\n"        "#include <QtCore/../../x.h>"
  absolute        "#include \"/usr/include/x.h\"\n"      "#include \"/usr/include/x.h\""
  angle_absolute  "#include </usr/include/x.h>\n"        "#include </usr/include/x.h>"
  backslash       "#include \"..\\x.h\"\n"               "#include \"..\\x.h\""
  macro           "#define NAME \"../x.h\"\n#include NAME\n" "#include NAME"
  macro_call      "#include HEADER(x)\n"                 "#include HEADER(x)"
  comment_before  "/* x */ #include \"../a.h\"\n"        "/* x */ #include \"../a.h\""
  comment_ended   "int a, /* a comment\n   of two lines */ #include \"a.h\"\n" "of two lines */ #include \"a.h\""
  comment_inside  "# /*\n */ include \"a.h\"\n"          "# /*\\n */ include \"a.h\""
  digraph         "%:include \"a.h\"\n"                  "%:include \"a.h\""
  spliced         "#inc\\\nlude \"../a.h\"\n"            "#include \"../a.h\""
  spliced_blank   "#include \"..\\  \n/a.h\"\n"           "#include \"../a.h\""
  cr_only         "int a = 1\r#include \"../a.h\"\r"     "#include \"../a.h\""
  include_next    "#include_next \"a.h\"\n"              "#include_next \"a.h\""
  import          "#import \"a.h\"\n"                    "#import \"a.h\""
  after_bom       "${bom}#include \"../a.h\"\n"          "#include \"../a.h\""
  trailing_text   "#include \"a.h\" \"../b.h\"\n"        "#include \"a.h\" \"../b.h\"")
set(failures "")
while(cases)
  list(POP_FRONT cases name text shown)
  file(WRITE ${WORK}/${name}.cpp "${text}")
  run_check(${name} result errors)
  if(NOT result STREQUAL "refused")
    string(APPEND failures "\n${name}.cpp: ${result}, expected refused")
  else()
    string(FIND "${errors}" "${WORK}/${name}.cpp: ${shown}\n" at)
    if(at LESS 0)
      string(APPEND failures "\n${name}.cpp: the refusal does not show \"${shown}\": ${errors}")
    endif()
  endif()
endwhile()

# The compiler skips a NUL byte and reads the include after it.
execute_process(COMMAND printf "int x;\\000\\n#include \"../a.h\"\\n" OUTPUT_FILE ${WORK}/nul.cpp)
run_check(nul result errors)
string(FIND "${errors}" "${WORK}/nul.cpp: holds a NUL byte" at)
if(NOT result STREQUAL "refused" OR at LESS 0)
  string(APPEND failures "\nnul.cpp: ${result}: ${errors}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
