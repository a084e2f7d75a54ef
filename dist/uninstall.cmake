# make uninstall: removes every file an install listed in its manifest
# (install_manifest.txt, written by cmake --install with DESTDIR included),
# then the folders of the app's own that this leaves empty. Nothing else is
# touched: a profile under share/morvane (settings.json, data/) stays.
#   cmake -DMANIFEST=build/install_manifest.txt -P uninstall.cmake
if(NOT MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "no install manifest at '${MANIFEST}': nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
set(folders)
foreach(f ${files})
  if(IS_SYMLINK "${f}" OR EXISTS "${f}")
    if(IS_DIRECTORY "${f}" AND NOT IS_SYMLINK "${f}")
      message(WARNING "left alone: ${f} is now a folder")
      continue()
    endif()
    message(STATUS "Removing: ${f}")
    file(REMOVE "${f}")
  endif()
  # The app's own folders: share/morvane/resources/..., share/doc/morvane/...
  # and share/morvane once nothing (no profile) is left in it.
  get_filename_component(parent "${f}" DIRECTORY)
  while(parent MATCHES "/share/(morvane|doc/morvane)(/|$)")
    list(APPEND folders "${parent}")
    get_filename_component(parent "${parent}" DIRECTORY)
  endwhile()
endforeach()
# Deepest first; a folder that still holds anything stays.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(d ${folders})
  file(GLOB left "${d}/*" "${d}/.*")
  if(IS_DIRECTORY "${d}" AND NOT IS_SYMLINK "${d}" AND NOT left)
    file(REMOVE_RECURSE "${d}")
  endif()
endforeach()
