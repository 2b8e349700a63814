# The build's include check reads the sources the build lists for it
# (product_sources.txt): every C++ file of the source tree must be on that
# list but those of the folders named here as no part of the product. A
# product folder left out of the list, or a file no target names, fails.
# Run as cmake -DSOURCE=<source tree> -DLIST=<the build's list> -P product_sources_test.cmake
cmake_minimum_required(VERSION 3.25)

# The tests and benchmarks, the generated demo program (Windows code), the
# Windows header names of the cross tool chain.
set(not_product tests bench sample toolchain)

file(STRINGS "${LIST}" listed)
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE}" "${SOURCE}/*")
set(missing "")
set(seen "")
foreach(folder ${folders})
  if(NOT IS_DIRECTORY "${SOURCE}/${folder}" OR folder MATCHES "^\\." OR folder IN_LIST not_product
     OR EXISTS "${SOURCE}/${folder}/CMakeCache.txt")  # a build folder
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE}" LIST_DIRECTORIES false
       "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.hh" "${SOURCE}/${folder}/*.hpp" "${SOURCE}/${folder}/*.hxx"
       "${SOURCE}/${folder}/*.inl" "${SOURCE}/${folder}/*.ipp" "${SOURCE}/${folder}/*.c" "${SOURCE}/${folder}/*.cc"
       "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.cxx")
  foreach(file ${files})
    list(APPEND seen "${file}")
    if(NOT "${SOURCE}/${file}" IN_LIST listed)
      string(APPEND missing "\n  ${file}")
    endif()
  endforeach()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "The include check does not read these sources; add their folder to the product's "
                      "list in CMakeLists.txt, or their file to a target:${missing}")
endif()
# A wrong SOURCE would find nothing and pass.
if(seen STREQUAL "")
  message(FATAL_ERROR "No C++ source found in ${SOURCE}")
endif()
