# Writes the AppStream metainfo from its template: the id, the version and the
# release date of the project, and the screenshots when they are published.
# Included by install.cmake, or run alone:
#   cmake -DMORVANE_APP_ID=.. -DMORVANE_VERSION=.. -DMORVANE_RELEASE_DATE=..
#         [-DMORVANE_SCREENSHOT_URL=https://host/folder] -DMORVANE_METAINFO_IN=template -DMORVANE_METAINFO_OUT=file -P metainfo.cmake
#
# AppStream takes a screenshot only as a web address. The build draws the
# screenshots (build/dist/screenshots, installed with the documentation); when
# MORVANE_SCREENSHOT_URL names the folder they are served from, the metainfo
# lists them there, and without it lists none rather than an address that
# does not answer.
set(MORVANE_SCREENSHOTS "")
if(MORVANE_SCREENSHOT_URL)
  string(REGEX REPLACE "/+$" "" base "${MORVANE_SCREENSHOT_URL}")
  string(APPEND MORVANE_SCREENSHOTS "  <screenshots>\n")
  foreach(shot
      "start|The start screen: pick a difficulty and one of five games"
      "vorovuv|VorovUv: a piece rises into the well of coloured cells"
      "block|Block: three offered pieces below the ten by ten board"
      "breaker|Breaker: the ball waits on the paddle under the aiming arrow")
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 name)
    list(GET parts 1 caption)
    set(kind "")
    if(name STREQUAL "start")
      set(kind " type=\"default\"")
    endif()
    string(APPEND MORVANE_SCREENSHOTS
           "    <screenshot${kind}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image type=\"source\" width=\"540\" height=\"960\">${base}/${name}.png</image>\n"
           "    </screenshot>\n")
  endforeach()
  string(APPEND MORVANE_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file("${MORVANE_METAINFO_IN}" "${MORVANE_METAINFO_OUT}" @ONLY)
