file(REMOVE_RECURSE
  "CMakeFiles/morvane_render_icons.dir/app/render_icons.cpp.o"
  "CMakeFiles/morvane_render_icons.dir/app/render_icons.cpp.o.d"
  "morvane_render_icons"
  "morvane_render_icons.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_render_icons.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
