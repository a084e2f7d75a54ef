# Install rules and the Debian package. Included from the top-level CMakeLists
# after the morvane target and its resources are defined.
#
# Layout under the prefix: bin/morvane, share/morvane/resources/ (found from
# the binary as ../share/morvane/resources), the desktop entry, hicolor icons,
# AppStream metainfo, the manual page and the documentation with screenshots.
# share/morvane itself is the default profile folder of a home install
# (~/.local/share/morvane): nothing is installed there but resources/, so
# removing an install never touches a player's settings or saves.

if(EMSCRIPTEN)
  return()  # the web page is served, not installed
endif()

include(GNUInstallDirs)

# The app's id: the desktop entry's and metainfo's names and the icons' name.
# Launchers and pinned favourites remember it, so it never changes.
set(MORVANE_APP_ID net.morvane.morvane)
# The date of this version's release, for the metainfo's release entry; the
# version itself is the project's (top-level CMakeLists).
set(MORVANE_RELEASE_DATE 2026-12-24)
set(MORVANE_SCREENSHOT_URL "" CACHE STRING
    "Web folder the screenshots are served from, for the metainfo (none listed when empty)")
set(MORVANE_RESOURCE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/morvane/resources)
set(MORVANE_ICON_SIZES 16 24 32 48 64 128 256)
set(dist ${CMAKE_SOURCE_DIR}/dist)

# The icons are drawn from the app's own logo picture at build time.
add_executable(morvane_render_icons ${CMAKE_SOURCE_DIR}/app/render_icons.cpp)
target_link_libraries(morvane_render_icons PRIVATE morvane_platform SDL2_image::SDL2_image)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${MORVANE_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${MORVANE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND morvane_render_icons ${icon_dir} ${MORVANE_APP_ID} ${MORVANE_ICON_SIZES}
                   DEPENDS morvane_render_icons VERBATIM)

# The files that carry the id or the version are written from templates.
set(MORVANE_VERSION ${PROJECT_VERSION})
set(desktop_file ${CMAKE_BINARY_DIR}/dist/${MORVANE_APP_ID}.desktop)
set(metainfo_file ${CMAKE_BINARY_DIR}/dist/${MORVANE_APP_ID}.metainfo.xml)
configure_file(${dist}/desktop.in ${desktop_file} @ONLY)
set(MORVANE_METAINFO_IN ${dist}/metainfo.xml.in)
set(MORVANE_METAINFO_OUT ${metainfo_file})
include(${dist}/metainfo.cmake)
configure_file(${dist}/morvane.6.in ${CMAKE_BINARY_DIR}/dist/morvane.6 @ONLY)

# Debian wants manual pages and changelogs compressed, without a timestamp.
set(man_gz ${CMAKE_BINARY_DIR}/dist/morvane.6.gz)
set(changelog_gz ${CMAKE_BINARY_DIR}/dist/changelog.gz)
foreach(pair "${CMAKE_BINARY_DIR}/dist/morvane.6;${man_gz}" "${dist}/changelog;${changelog_gz}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${out} COMMAND gzip -9nc ${src} > ${out} DEPENDS ${src} VERBATIM)
endforeach()

# Screenshots of the start screen and a moment of each game, drawn by the
# built game itself headless; installed with the documentation, and the
# pictures to serve at MORVANE_SCREENSHOT_URL.
set(shot_dir ${CMAKE_BINARY_DIR}/dist/screenshots)
set(shot_files)
foreach(shot start vorovuv block breaker)
  list(APPEND shot_files ${shot_dir}/${shot}.png)
endforeach()
add_custom_command(OUTPUT ${shot_files}
                   COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                           MORVANE_RESOURCES=${MORVANE_RESOURCES}
                           bash ${dist}/screenshots.sh $<TARGET_FILE:morvane> ${shot_dir}
                   DEPENDS morvane morvane_resources ${dist}/screenshots.sh VERBATIM)
add_custom_target(morvane_dist ALL DEPENDS ${icon_files} ${man_gz} ${changelog_gz} ${shot_files})

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package, cmake --install --strip) also loses the
# compiler's .comment and the bare .note section, as Debian's own dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/morvane\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(DIRECTORY ${MORVANE_RESOURCES}/ DESTINATION ${MORVANE_RESOURCE_INSTALL_DIR}
        PATTERN fonts EXCLUDE)
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${shot_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots)
# Lintian's spelling check reads two compiler artefacts in the binary as
# misspelt words; the override says which and why.
install(FILES ${dist}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME morvane)

# The font: the package links to Debian's font files (it depends on their
# packages) instead of shipping copies; any other prefix gets copies, so an
# install under a home folder or a moved tree finds its font beside it.
install(CODE "
  set(fonts \"${MORVANE_FONTS}\")
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MORVANE_RESOURCE_INSTALL_DIR}/fonts\")
  file(MAKE_DIRECTORY \"\${dir}\")
  foreach(f \${fonts})
    get_filename_component(name \"\${f}\" NAME)
    file(REMOVE \"\${dir}/\${name}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      file(RELATIVE_PATH target \"/usr/${MORVANE_RESOURCE_INSTALL_DIR}/fonts\" \"\${f}\")
      message(STATUS \"Linking: \${dir}/\${name} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\${dir}/\${name}\" SYMBOLIC)
    else()
      message(STATUS \"Installing: \${dir}/\${name}\")
      file(COPY_FILE \"\${f}\" \"\${dir}/\${name}\")
    endif()
    # Listed in install_manifest.txt, so make uninstall removes it too.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${dir}/\${name}\")
  endforeach()
")

# make package: a .deb whose dependencies come from the libraries the binary links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Morvane developers <maintainers@morvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three casual brick games behind one start screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane gathers three brick games behind one start screen: VorovUv, where\n\
pieces rise into a well and groups of one colour vanish; Block in plain, Bomb\n\
and Match3 variants, where pieces are dragged onto a board; and Breaker, with a\n\
ball, a paddle, levels of bricks and power-ups. Each is played at Classic, Easy\n\
or Hard with a saved game to resume and a best score, by mouse, touch,\n\
keyboard or game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound mixer and the image library are loaded at run time, so the library
# scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0 (>= 2.6.2), libsdl2-image-2.0-0 (>= 2.6.3), fonts-comfortaa, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
