file(REMOVE_RECURSE
  "CMakeFiles/morvane_platform.dir/platform/frame_pacer.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/frame_pacer.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/house_ad_sdk.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/house_ad_sdk.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/image_transform.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/image_transform.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/picture_board.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/picture_board.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/picture_breaker.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/picture_breaker.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/picture_kit.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/picture_kit.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/picture_ui.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/picture_ui.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/pictures.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/pictures.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/raster.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/raster.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/renderer_choice.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/renderer_choice.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/sdl_audio.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/sdl_audio.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/sdl_input.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/sdl_input.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/sdl_os.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/sdl_os.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/sdl_renderer.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/sdl_renderer.cpp.o.d"
  "CMakeFiles/morvane_platform.dir/platform/sound_synth.cpp.o"
  "CMakeFiles/morvane_platform.dir/platform/sound_synth.cpp.o.d"
  "libmorvane_platform.a"
  "libmorvane_platform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/morvane_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
