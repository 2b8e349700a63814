# Brings the folder COPY level with the folder SOURCE: a file COPY lacks or
# holds with other bytes is copied, a file SOURCE does not hold is removed.
# It lists what it read in DEPFILE for STAMP (SOURCE itself among them, whose
# time changes as a file is added or removed), so the build runs it again
# when the folder changes, without a list of its files kept by hand.
#
# cmake -DSOURCE=<folder> -DCOPY=<folder> -DSTAMP=<file> -DDEPFILE=<file> -P mirror_folder.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE wanted RELATIVE ${SOURCE} LIST_DIRECTORIES false ${SOURCE}/*)
file(GLOB_RECURSE held RELATIVE ${COPY} LIST_DIRECTORIES false ${COPY}/*)
foreach(name ${held})
  if(NOT name IN_LIST wanted)
    file(REMOVE ${COPY}/${name})
  endif()
endforeach()
file(GLOB_RECURSE folders RELATIVE ${COPY} LIST_DIRECTORIES true ${COPY}/*)
foreach(name ${folders})
  if(IS_DIRECTORY ${COPY}/${name} AND NOT IS_DIRECTORY ${SOURCE}/${name})
    file(REMOVE_RECURSE ${COPY}/${name})
  endif()
endforeach()
# A dependency file names paths with their blanks escaped.
string(REPLACE " " "\\ " stamp "${STAMP}")
string(REPLACE " " "\\ " line "${SOURCE}")
string(PREPEND line "${stamp}: ")
foreach(name ${wanted})
  get_filename_component(folder ${COPY}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${name} ${COPY}/${name} ONLY_IF_DIFFERENT)
endforeach()
# Every file, and every folder below, which gets and loses files as well.
file(GLOB_RECURSE read RELATIVE ${SOURCE} LIST_DIRECTORIES true ${SOURCE}/*)
foreach(name ${read})
  string(REPLACE " " "\\ " path "${SOURCE}/${name}")
  string(APPEND line " \\\n  ${path}")
endforeach()
file(WRITE ${DEPFILE} "${line}\n")
file(TOUCH ${STAMP})
