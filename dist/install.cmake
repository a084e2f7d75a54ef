# Install rules and the Debian package. Included from the top-level CMakeLists
# after the morvane target and its resources are defined.
#
# Layout under the prefix: bin/morvane, share/morvane/ (the resources, found
# from the binary as ../share/morvane), the desktop entry, hicolor icons,
# AppStream metainfo and the manual page.

if(EMSCRIPTEN)
  return()  # the web page is served, not installed
endif()

include(GNUInstallDirs)

set(MORVANE_APP_ID example.morvane.Morvane)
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

# Debian wants manual pages and changelogs compressed, without a timestamp.
set(man_gz ${CMAKE_BINARY_DIR}/dist/morvane.6.gz)
set(changelog_gz ${CMAKE_BINARY_DIR}/dist/changelog.gz)
foreach(pair "morvane.6;${man_gz}" "changelog;${changelog_gz}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                     COMMAND gzip -9nc ${dist}/${src} > ${out} DEPENDS ${dist}/${src} VERBATIM)
endforeach()
add_custom_target(morvane_dist ALL DEPENDS ${icon_files} ${man_gz} ${changelog_gz})

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${MORVANE_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane
        PATTERN fonts EXCLUDE)
install(FILES ${dist}/${MORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${MORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The font: the package links to Debian's font files (it depends on their
# packages) instead of shipping copies; any other prefix gets copies, so an
# install under a home folder or a moved tree finds its font beside it.
install(CODE "
  set(fonts \"${MORVANE_FONTS}\")
  set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/morvane/fonts\")
  file(MAKE_DIRECTORY \"\${dir}\")
  foreach(f \${fonts})
    get_filename_component(name \"\${f}\" NAME)
    file(REMOVE \"\${dir}/\${name}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      file(RELATIVE_PATH target \"/usr/${CMAKE_INSTALL_DATADIR}/morvane/fonts\" \"\${f}\")
      message(STATUS \"Linking: \${dir}/\${name} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\${dir}/\${name}\" SYMBOLIC)
    else()
      message(STATUS \"Installing: \${dir}/\${name}\")
      file(COPY_FILE \"\${f}\" \"\${dir}/\${name}\")
    endif()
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://morvane.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sound mixer and the image library are loaded at run time, so the library
# scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0 (>= 2.6.2), libsdl2-image-2.0-0 (>= 2.6.3), fonts-comfortaa, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
