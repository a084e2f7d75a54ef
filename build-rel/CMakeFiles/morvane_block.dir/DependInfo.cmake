
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/block/block_in_game.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game.cpp.o.d"
  "/work/wt/perf/block/block_in_game_board.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game_board.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game_board.cpp.o.d"
  "/work/wt/perf/block/block_in_game_bomb.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game_bomb.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game_bomb.cpp.o.d"
  "/work/wt/perf/block/block_in_game_match3.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game_match3.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game_match3.cpp.o.d"
  "/work/wt/perf/block/block_in_game_offer.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game_offer.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game_offer.cpp.o.d"
  "/work/wt/perf/block/block_in_game_save.cpp" "CMakeFiles/morvane_block.dir/block/block_in_game_save.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_in_game_save.cpp.o.d"
  "/work/wt/perf/block/block_screen.cpp" "CMakeFiles/morvane_block.dir/block/block_screen.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_screen.cpp.o.d"
  "/work/wt/perf/block/block_templates.cpp" "CMakeFiles/morvane_block.dir/block/block_templates.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_templates.cpp.o.d"
  "/work/wt/perf/block/block_tetromino.cpp" "CMakeFiles/morvane_block.dir/block/block_tetromino.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/block_tetromino.cpp.o.d"
  "/work/wt/perf/block/bomb_count_down.cpp" "CMakeFiles/morvane_block.dir/block/bomb_count_down.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/bomb_count_down.cpp.o.d"
  "/work/wt/perf/block/effect_fade.cpp" "CMakeFiles/morvane_block.dir/block/effect_fade.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/effect_fade.cpp.o.d"
  "/work/wt/perf/block/frame_glow.cpp" "CMakeFiles/morvane_block.dir/block/frame_glow.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/frame_glow.cpp.o.d"
  "/work/wt/perf/block/pieces.cpp" "CMakeFiles/morvane_block.dir/block/pieces.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/pieces.cpp.o.d"
  "/work/wt/perf/block/save_data.cpp" "CMakeFiles/morvane_block.dir/block/save_data.cpp.o" "gcc" "CMakeFiles/morvane_block.dir/block/save_data.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/perf/build-rel/CMakeFiles/morvane_core.dir/DependInfo.cmake"
  "/work/wt/perf/build-rel/CMakeFiles/morvane_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
