
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/vorovuv/glow_mark.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/glow_mark.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/glow_mark.cpp.o.d"
  "/work/wt/perf/vorovuv/piece_templates.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/piece_templates.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/piece_templates.cpp.o.d"
  "/work/wt/perf/vorovuv/pieces.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/pieces.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/pieces.cpp.o.d"
  "/work/wt/perf/vorovuv/save_data.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/save_data.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/save_data.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_in_game.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_in_game_groups.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_groups.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_groups.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_in_game_save.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_save.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_in_game_save.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_mino.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_mino.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_mino.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_screen.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_screen.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_screen.cpp.o.d"
  "/work/wt/perf/vorovuv/vorovuv_tetromino.cpp" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_tetromino.cpp.o" "gcc" "CMakeFiles/morvane_vorovuv.dir/vorovuv/vorovuv_tetromino.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/perf/build-rel/CMakeFiles/morvane_core.dir/DependInfo.cmake"
  "/work/wt/perf/build-rel/CMakeFiles/morvane_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
