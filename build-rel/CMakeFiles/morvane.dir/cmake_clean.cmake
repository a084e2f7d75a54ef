file(REMOVE_RECURSE
  "CMakeFiles/morvane.dir/app/main.cpp.o"
  "CMakeFiles/morvane.dir/app/main.cpp.o.d"
  "morvane"
  "morvane.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
