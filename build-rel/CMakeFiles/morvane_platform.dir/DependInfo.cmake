
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/platform/frame_pacer.cpp" "CMakeFiles/morvane_platform.dir/platform/frame_pacer.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/frame_pacer.cpp.o.d"
  "/work/wt/perf/platform/house_ad_sdk.cpp" "CMakeFiles/morvane_platform.dir/platform/house_ad_sdk.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/house_ad_sdk.cpp.o.d"
  "/work/wt/perf/platform/image_transform.cpp" "CMakeFiles/morvane_platform.dir/platform/image_transform.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/image_transform.cpp.o.d"
  "/work/wt/perf/platform/picture_board.cpp" "CMakeFiles/morvane_platform.dir/platform/picture_board.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/picture_board.cpp.o.d"
  "/work/wt/perf/platform/picture_breaker.cpp" "CMakeFiles/morvane_platform.dir/platform/picture_breaker.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/picture_breaker.cpp.o.d"
  "/work/wt/perf/platform/picture_kit.cpp" "CMakeFiles/morvane_platform.dir/platform/picture_kit.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/picture_kit.cpp.o.d"
  "/work/wt/perf/platform/picture_ui.cpp" "CMakeFiles/morvane_platform.dir/platform/picture_ui.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/picture_ui.cpp.o.d"
  "/work/wt/perf/platform/pictures.cpp" "CMakeFiles/morvane_platform.dir/platform/pictures.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/pictures.cpp.o.d"
  "/work/wt/perf/platform/raster.cpp" "CMakeFiles/morvane_platform.dir/platform/raster.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/raster.cpp.o.d"
  "/work/wt/perf/platform/renderer_choice.cpp" "CMakeFiles/morvane_platform.dir/platform/renderer_choice.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/renderer_choice.cpp.o.d"
  "/work/wt/perf/platform/sdl_audio.cpp" "CMakeFiles/morvane_platform.dir/platform/sdl_audio.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/sdl_audio.cpp.o.d"
  "/work/wt/perf/platform/sdl_input.cpp" "CMakeFiles/morvane_platform.dir/platform/sdl_input.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/sdl_input.cpp.o.d"
  "/work/wt/perf/platform/sdl_os.cpp" "CMakeFiles/morvane_platform.dir/platform/sdl_os.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/sdl_os.cpp.o.d"
  "/work/wt/perf/platform/sdl_renderer.cpp" "CMakeFiles/morvane_platform.dir/platform/sdl_renderer.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/sdl_renderer.cpp.o.d"
  "/work/wt/perf/platform/sound_synth.cpp" "CMakeFiles/morvane_platform.dir/platform/sound_synth.cpp.o" "gcc" "CMakeFiles/morvane_platform.dir/platform/sound_synth.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/perf/build-rel/CMakeFiles/morvane_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
