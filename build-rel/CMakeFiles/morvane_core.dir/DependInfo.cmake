
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/ads/ad_controller.cpp" "CMakeFiles/morvane_core.dir/ads/ad_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/ads/ad_controller.cpp.o.d"
  "/work/wt/perf/ads/ad_reward_video_controller.cpp" "CMakeFiles/morvane_core.dir/ads/ad_reward_video_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/ads/ad_reward_video_controller.cpp.o.d"
  "/work/wt/perf/screens/b_close_rate_menu.cpp" "CMakeFiles/morvane_core.dir/screens/b_close_rate_menu.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_close_rate_menu.cpp.o.d"
  "/work/wt/perf/screens/b_go_main_menu.cpp" "CMakeFiles/morvane_core.dir/screens/b_go_main_menu.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_go_main_menu.cpp.o.d"
  "/work/wt/perf/screens/b_go_rate.cpp" "CMakeFiles/morvane_core.dir/screens/b_go_rate.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_go_rate.cpp.o.d"
  "/work/wt/perf/screens/b_go_retry.cpp" "CMakeFiles/morvane_core.dir/screens/b_go_retry.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_go_retry.cpp.o.d"
  "/work/wt/perf/screens/b_go_share.cpp" "CMakeFiles/morvane_core.dir/screens/b_go_share.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_go_share.cpp.o.d"
  "/work/wt/perf/screens/b_opt_menu_home_retry.cpp" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_home_retry.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_home_retry.cpp.o.d"
  "/work/wt/perf/screens/b_opt_menu_open_close.cpp" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_open_close.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_open_close.cpp.o.d"
  "/work/wt/perf/screens/b_opt_menu_sound.cpp" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_sound.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/b_opt_menu_sound.cpp.o.d"
  "/work/wt/perf/screens/best_score_row.cpp" "CMakeFiles/morvane_core.dir/screens/best_score_row.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/best_score_row.cpp.o.d"
  "/work/wt/perf/screens/firework.cpp" "CMakeFiles/morvane_core.dir/screens/firework.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/firework.cpp.o.d"
  "/work/wt/perf/screens/game_kit.cpp" "CMakeFiles/morvane_core.dir/screens/game_kit.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/game_kit.cpp.o.d"
  "/work/wt/perf/screens/game_over_controller.cpp" "CMakeFiles/morvane_core.dir/screens/game_over_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/game_over_controller.cpp.o.d"
  "/work/wt/perf/screens/game_over_screen.cpp" "CMakeFiles/morvane_core.dir/screens/game_over_screen.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/game_over_screen.cpp.o.d"
  "/work/wt/perf/screens/options_menu.cpp" "CMakeFiles/morvane_core.dir/screens/options_menu.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/options_menu.cpp.o.d"
  "/work/wt/perf/screens/options_menu_button.cpp" "CMakeFiles/morvane_core.dir/screens/options_menu_button.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/options_menu_button.cpp.o.d"
  "/work/wt/perf/screens/options_menu_host.cpp" "CMakeFiles/morvane_core.dir/screens/options_menu_host.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/options_menu_host.cpp.o.d"
  "/work/wt/perf/screens/particle_destroy.cpp" "CMakeFiles/morvane_core.dir/screens/particle_destroy.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/particle_destroy.cpp.o.d"
  "/work/wt/perf/screens/restart_rules.cpp" "CMakeFiles/morvane_core.dir/screens/restart_rules.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/restart_rules.cpp.o.d"
  "/work/wt/perf/screens/salut_destroy.cpp" "CMakeFiles/morvane_core.dir/screens/salut_destroy.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/salut_destroy.cpp.o.d"
  "/work/wt/perf/screens/screens.cpp" "CMakeFiles/morvane_core.dir/screens/screens.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/screens.cpp.o.d"
  "/work/wt/perf/screens/self_destroy_2.cpp" "CMakeFiles/morvane_core.dir/screens/self_destroy_2.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/self_destroy_2.cpp.o.d"
  "/work/wt/perf/screens/ui_kit.cpp" "CMakeFiles/morvane_core.dir/screens/ui_kit.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/screens/ui_kit.cpp.o.d"
  "/work/wt/perf/shell/age_controller.cpp" "CMakeFiles/morvane_core.dir/shell/age_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/age_controller.cpp.o.d"
  "/work/wt/perf/shell/age_text.cpp" "CMakeFiles/morvane_core.dir/shell/age_text.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/age_text.cpp.o.d"
  "/work/wt/perf/shell/b_age_ok.cpp" "CMakeFiles/morvane_core.dir/shell/b_age_ok.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_age_ok.cpp.o.d"
  "/work/wt/perf/shell/b_load_yes_no.cpp" "CMakeFiles/morvane_core.dir/shell/b_load_yes_no.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_load_yes_no.cpp.o.d"
  "/work/wt/perf/shell/b_mode_classic_easy_hard.cpp" "CMakeFiles/morvane_core.dir/shell/b_mode_classic_easy_hard.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_mode_classic_easy_hard.cpp.o.d"
  "/work/wt/perf/shell/b_mode_menu_open_close.cpp" "CMakeFiles/morvane_core.dir/shell/b_mode_menu_open_close.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_mode_menu_open_close.cpp.o.d"
  "/work/wt/perf/shell/b_play.cpp" "CMakeFiles/morvane_core.dir/shell/b_play.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_play.cpp.o.d"
  "/work/wt/perf/shell/b_terms.cpp" "CMakeFiles/morvane_core.dir/shell/b_terms.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/b_terms.cpp.o.d"
  "/work/wt/perf/shell/band_resolution_controller.cpp" "CMakeFiles/morvane_core.dir/shell/band_resolution_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/band_resolution_controller.cpp.o.d"
  "/work/wt/perf/shell/block_mino_index.cpp" "CMakeFiles/morvane_core.dir/shell/block_mino_index.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/block_mino_index.cpp.o.d"
  "/work/wt/perf/shell/game_mode.cpp" "CMakeFiles/morvane_core.dir/shell/game_mode.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/game_mode.cpp.o.d"
  "/work/wt/perf/shell/main_menu_screen.cpp" "CMakeFiles/morvane_core.dir/shell/main_menu_screen.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/main_menu_screen.cpp.o.d"
  "/work/wt/perf/shell/menu_widgets.cpp" "CMakeFiles/morvane_core.dir/shell/menu_widgets.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/menu_widgets.cpp.o.d"
  "/work/wt/perf/shell/resolution_band.cpp" "CMakeFiles/morvane_core.dir/shell/resolution_band.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/resolution_band.cpp.o.d"
  "/work/wt/perf/shell/resolution_controller_in_game_over.cpp" "CMakeFiles/morvane_core.dir/shell/resolution_controller_in_game_over.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/resolution_controller_in_game_over.cpp.o.d"
  "/work/wt/perf/shell/resolution_controller_in_start.cpp" "CMakeFiles/morvane_core.dir/shell/resolution_controller_in_start.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/resolution_controller_in_start.cpp.o.d"
  "/work/wt/perf/shell/start_game_controller.cpp" "CMakeFiles/morvane_core.dir/shell/start_game_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/start_game_controller.cpp.o.d"
  "/work/wt/perf/shell/text_input_field.cpp" "CMakeFiles/morvane_core.dir/shell/text_input_field.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/text_input_field.cpp.o.d"
  "/work/wt/perf/shell/variants.cpp" "CMakeFiles/morvane_core.dir/shell/variants.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/shell/variants.cpp.o.d"
  "/work/wt/perf/sound/sound_controller.cpp" "CMakeFiles/morvane_core.dir/sound/sound_controller.cpp.o" "gcc" "CMakeFiles/morvane_core.dir/sound/sound_controller.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/perf/build-rel/CMakeFiles/morvane_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
