# The page: index.html, its script, the game (morvane.js, .wasm and .data, the
# data holding the resources and fonts, mounted at /resources), the manifest,
# icons, service worker and the app's own pages, alone in MORVANE_WEB_OUT so that the folder served
# is the page and nothing else of the build. The linker writes the game to
# game/ in the build tree; platform/web/seal_page.py then puts the page
# together (files named by content, packed copies, the list of the page).

set(MORVANE_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder the page is written to")
set(MORVANE_WEB_ICONS "" CACHE PATH "Folder holding icon-192.png and icon-512.png (from the logo)")
set(web_game ${CMAKE_BINARY_DIR}/game)
set_target_properties(morvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_game})
target_compile_definitions(morvane_engine PUBLIC MORVANE_RESOURCE_DIR="/resources")

# CMake mangles a '$' in a link option; a response file passes the names as they
# are. SDL's web audio calls these two library functions without asking for them.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")

set(web_src ${CMAKE_SOURCE_DIR}/platform/web)

# The page's font: Comfortaa cut down to what the game draws, renamed (its
# licence reserves the name for the original); Debian's python3 has fontTools.
set(web_font ${CMAKE_BINARY_DIR}/web-font/MorvaneRounded-Bold.ttf)
set(web_font_sources engine platform shell screens gamekit vorovuv block breaker ads sound mode app
                     resources/config)
set(web_font_globs)
foreach(d ${web_font_sources})
  list(APPEND web_font_globs ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h
       ${CMAKE_SOURCE_DIR}/${d}/*.json)
endforeach()
file(GLOB_RECURSE web_font_inputs CONFIGURE_DEPENDS ${web_font_globs})
find_program(MORVANE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(
  OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-font
  COMMAND ${MORVANE_FONT_PYTHON} ${web_src}/subset_font.py
          /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf ${web_font} ${web_font_sources}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${web_src}/subset_font.py /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
          ${web_font_inputs}
  COMMENT "Cutting the page's font down to the game's characters" VERBATIM)
add_custom_target(morvane_web_font DEPENDS ${web_font})
add_dependencies(morvane morvane_web_font)

target_link_options(morvane PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link.rsp"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_morvane_state,_morvane_where,_morvane_visibility,_morvane_yield
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js
  --js-library ${web_src}/pixel_ratio.js
  # The page carries the cut-down font alone (the renderer reads the first
  # font it finds); the app's pages are served beside index.html, not read by the game.
  "SHELL:--exclude-file */Comfortaa-Bold.ttf"
  "SHELL:--exclude-file */DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file */resources/pages"
  "SHELL:--preload-file ${MORVANE_RESOURCES}@/resources"
  "SHELL:--preload-file ${web_font}@/resources/fonts/MorvaneRounded-Bold.ttf")
set_property(TARGET morvane APPEND PROPERTY LINK_DEPENDS ${copied} ${web_src}/pixel_ratio.js
                                                         ${web_font})

# The app's own pages (privacy, partners, terms) lie beside index.html.
file(GLOB web_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/pages/*.html
     ${CMAKE_SOURCE_DIR}/resources/pages/*.css)
set(web_static ${web_src}/manifest.webmanifest ${web_pages})
foreach(size 192 512)
  if(MORVANE_WEB_ICONS AND EXISTS ${MORVANE_WEB_ICONS}/icon-${size}.png)
    list(APPEND web_static ${MORVANE_WEB_ICONS}/icon-${size}.png)
  endif()
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${MORVANE_WEB_OUT}/.page-files
  COMMAND ${Python3_EXECUTABLE} ${web_src}/seal_page.py ${web_game} ${web_src} ${MORVANE_WEB_OUT} ${web_static}
  DEPENDS morvane ${web_src}/seal_page.py ${web_src}/index.html ${web_src}/sw.js ${web_src}/morvane-page.js
          ${web_static}
  COMMENT "Sealing the page in ${MORVANE_WEB_OUT}" VERBATIM)
add_custom_target(morvane_page ALL DEPENDS ${MORVANE_WEB_OUT}/.page-files)
