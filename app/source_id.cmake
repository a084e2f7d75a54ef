# The identity of the sources a build is made from: a hash over every file the
# game is built of (its code, resources and build files), so two builds of the
# same version from different sources tell each other apart (a replay names
# the build that recorded it). Run at every build:
#   cmake -DSOURCE_DIR=.. -DOUTPUT=../source_id.h -P app/source_id.cmake
# OUTPUT is written only when the identity changed, so an unchanged tree
# rebuilds nothing.

set(folders app engine art platform mode layout sound ads shell screens gamekit vorovuv block
            breaker resources)
set(files)
foreach(folder ${folders})
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*)
  list(APPEND files ${found})
endforeach()
if(EXISTS ${SOURCE_DIR}/CMakeLists.txt)
  list(APPEND files CMakeLists.txt)
endif()
list(SORT files)

# Each file's name and content hash, then one hash over them all.
set(listing "")
foreach(f ${files})
  file(SHA256 ${SOURCE_DIR}/${f} sum)
  string(APPEND listing "${f} ${sum}\n")
endforeach()
string(SHA256 id "${listing}")
string(SUBSTRING ${id} 0 12 id)
if(NOT files)
  set(id unknown)
endif()

set(text "// Written by app/source_id.cmake at build time.\n#define MORVANE_SOURCE_ID \"${id}\"\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
