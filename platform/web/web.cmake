# The page: index.html, its script, morvane.js, morvane.wasm and morvane.data
# (the resources and fonts, mounted at /resources), alone in MORVANE_WEB_OUT so
# that the folder served is the page and nothing else of the build.

set(MORVANE_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder the page is written to")
set_target_properties(morvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MORVANE_WEB_OUT})
target_compile_definitions(morvane_engine PUBLIC MORVANE_RESOURCE_DIR="/resources")

# CMake mangles a '$' in a link option; a response file passes the names as they
# are. SDL's web audio calls these two library functions without asking for them.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")

target_link_options(morvane PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_morvane_state,_morvane_where,_morvane_visibility,_morvane_yield
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js
  --preload-file ${MORVANE_RESOURCES}@/resources)
set_property(TARGET morvane APPEND PROPERTY LINK_DEPENDS ${copied})

# The page around the game, copied beside it.
foreach(f index.html morvane-page.js)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${f} ${MORVANE_WEB_OUT}/${f} COPYONLY)
endforeach()
