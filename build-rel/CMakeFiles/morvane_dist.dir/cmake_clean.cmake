file(REMOVE_RECURSE
  "CMakeFiles/morvane_dist"
  "dist/changelog.gz"
  "dist/morvane.6.gz"
  "icons/128x128/apps/example.morvane.Morvane.png"
  "icons/16x16/apps/example.morvane.Morvane.png"
  "icons/24x24/apps/example.morvane.Morvane.png"
  "icons/256x256/apps/example.morvane.Morvane.png"
  "icons/32x32/apps/example.morvane.Morvane.png"
  "icons/48x48/apps/example.morvane.Morvane.png"
  "icons/64x64/apps/example.morvane.Morvane.png"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/morvane_dist.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
