file(REMOVE_RECURSE
  "CMakeFiles/morvane_app.dir/app/app.cpp.o"
  "CMakeFiles/morvane_app.dir/app/app.cpp.o.d"
  "CMakeFiles/morvane_app.dir/app/cli.cpp.o"
  "CMakeFiles/morvane_app.dir/app/cli.cpp.o.d"
  "CMakeFiles/morvane_app.dir/app/desktop.cpp.o"
  "CMakeFiles/morvane_app.dir/app/desktop.cpp.o.d"
  "libmorvane_app.a"
  "libmorvane_app.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
