
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/breaker/b_nolives_menu_playvideo_close.cpp" "CMakeFiles/morvane_breaker.dir/breaker/b_nolives_menu_playvideo_close.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/b_nolives_menu_playvideo_close.cpp.o.d"
  "/work/wt/perf/breaker/ball_motion.cpp" "CMakeFiles/morvane_breaker.dir/breaker/ball_motion.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/ball_motion.cpp.o.d"
  "/work/wt/perf/breaker/breaker_arrow.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_arrow.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_arrow.cpp.o.d"
  "/work/wt/perf/breaker/breaker_ball.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_ball.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_ball.cpp.o.d"
  "/work/wt/perf/breaker/breaker_brick.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_brick.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_brick.cpp.o.d"
  "/work/wt/perf/breaker/breaker_buffs.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_buffs.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_buffs.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_buffs.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_buffs.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_buffs.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_field.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_field.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_field.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_flow.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_flow.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_flow.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_level.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_level.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_level.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_no_lives.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_no_lives.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_no_lives.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_save.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_save.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_save.cpp.o.d"
  "/work/wt/perf/breaker/breaker_game_controller_serve.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_serve.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_game_controller_serve.cpp.o.d"
  "/work/wt/perf/breaker/breaker_paddle.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_paddle.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_paddle.cpp.o.d"
  "/work/wt/perf/breaker/breaker_paddle_gr.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_paddle_gr.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_paddle_gr.cpp.o.d"
  "/work/wt/perf/breaker/breaker_screen.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_screen.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_screen.cpp.o.d"
  "/work/wt/perf/breaker/breaker_templates.cpp" "CMakeFiles/morvane_breaker.dir/breaker/breaker_templates.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/breaker_templates.cpp.o.d"
  "/work/wt/perf/breaker/brick_codes.cpp" "CMakeFiles/morvane_breaker.dir/breaker/brick_codes.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/brick_codes.cpp.o.d"
  "/work/wt/perf/breaker/interstitial_pacing.cpp" "CMakeFiles/morvane_breaker.dir/breaker/interstitial_pacing.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/interstitial_pacing.cpp.o.d"
  "/work/wt/perf/breaker/levels_data.cpp" "CMakeFiles/morvane_breaker.dir/breaker/levels_data.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/levels_data.cpp.o.d"
  "/work/wt/perf/breaker/no_lives_menu.cpp" "CMakeFiles/morvane_breaker.dir/breaker/no_lives_menu.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/no_lives_menu.cpp.o.d"
  "/work/wt/perf/breaker/save_data.cpp" "CMakeFiles/morvane_breaker.dir/breaker/save_data.cpp.o" "gcc" "CMakeFiles/morvane_breaker.dir/breaker/save_data.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/perf/build-rel/CMakeFiles/morvane_core.dir/DependInfo.cmake"
  "/work/wt/perf/build-rel/CMakeFiles/morvane_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
