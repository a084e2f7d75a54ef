file(REMOVE_RECURSE
  "CMakeFiles/morvane_block.dir/block/block_in_game.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_in_game_board.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game_board.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_in_game_bomb.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game_bomb.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_in_game_match3.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game_match3.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_in_game_offer.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game_offer.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_in_game_save.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_in_game_save.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_screen.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_screen.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_templates.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_templates.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/block_tetromino.cpp.o"
  "CMakeFiles/morvane_block.dir/block/block_tetromino.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/bomb_count_down.cpp.o"
  "CMakeFiles/morvane_block.dir/block/bomb_count_down.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/effect_fade.cpp.o"
  "CMakeFiles/morvane_block.dir/block/effect_fade.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/frame_glow.cpp.o"
  "CMakeFiles/morvane_block.dir/block/frame_glow.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/pieces.cpp.o"
  "CMakeFiles/morvane_block.dir/block/pieces.cpp.o.d"
  "CMakeFiles/morvane_block.dir/block/save_data.cpp.o"
  "CMakeFiles/morvane_block.dir/block/save_data.cpp.o.d"
  "libmorvane_block.a"
  "libmorvane_block.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_block.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
