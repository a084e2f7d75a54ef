file(REMOVE_RECURSE
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/glow_mark.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/glow_mark.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/piece_templates.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/piece_templates.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/pieces.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/pieces.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/save_data.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/save_data.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_groups.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_groups.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_save.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_save.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_mino.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_mino.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_screen.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_screen.cpp.o.d"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_tetromino.cpp.o"
  "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_tetromino.cpp.o.d"
  "libmorvane_vorovuv.a"
  "libmorvane_vorovuv.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_vorovuv.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
