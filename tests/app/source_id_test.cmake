# The sources' identity (app/source_id.cmake): the same sources give the same
# identity wherever the tree lies, a changed byte of the game's code or a new
# resource another, and files outside the game (tests, documents) none.
#   cmake -DSCRIPT=app/source_id.cmake -DWORK=DIR -P tests/app/source_id_test.cmake

function(identity tree out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DOUTPUT=${tree}.h -P ${SCRIPT}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "source_id.cmake failed on ${tree}")
  endif()
  file(READ ${tree}.h text)
  if(NOT text MATCHES "MORVANE_SOURCE_ID \"([0-9a-f]+)\"")
    message(FATAL_ERROR "no identity in ${tree}.h: ${text}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(expect what a op b)
  if((op STREQUAL "same" AND NOT a STREQUAL b) OR (op STREQUAL "other" AND a STREQUAL b))
    message(FATAL_ERROR "${what}: ${a} and ${b} should be ${op}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
foreach(tree one two)
  file(WRITE ${WORK}/${tree}/engine/frame.cpp "int frame() { return 1; }\n")
  file(WRITE ${WORK}/${tree}/resources/levels "1,2,3\n")
  file(WRITE ${WORK}/${tree}/CMakeLists.txt "project(x)\n")
endforeach()
identity(${WORK}/one first)
identity(${WORK}/two elsewhere)
expect("the same sources elsewhere" ${first} same ${elsewhere})
string(LENGTH ${first} length)
expect("twelve hex digits" ${length} same 12)

file(WRITE ${WORK}/two/tests/frame_test.cpp "test\n")
file(WRITE ${WORK}/two/README.md "words\n")
identity(${WORK}/two outside)
expect("tests and documents added" ${first} same ${outside})

file(WRITE ${WORK}/two/engine/frame.cpp "int frame() { return 2; }\n")
identity(${WORK}/two changed)
expect("a byte of code changed" ${first} other ${changed})

file(WRITE ${WORK}/one/resources/more "4\n")
identity(${WORK}/one added)
expect("a resource added" ${first} other ${added})

# An unchanged tree leaves the header as it was, so nothing rebuilds.
file(TIMESTAMP ${WORK}/one.h before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
identity(${WORK}/one again)
file(TIMESTAMP ${WORK}/one.h after "%s")
expect("the header of an unchanged tree" ${before} same ${after})
file(REMOVE_RECURSE ${WORK})
