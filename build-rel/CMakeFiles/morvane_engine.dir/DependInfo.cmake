
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/perf/engine/ad_sdk.cpp" "CMakeFiles/morvane_engine.dir/engine/ad_sdk.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/ad_sdk.cpp.o.d"
  "/work/wt/perf/engine/collider.cpp" "CMakeFiles/morvane_engine.dir/engine/collider.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/collider.cpp.o.d"
  "/work/wt/perf/engine/component.cpp" "CMakeFiles/morvane_engine.dir/engine/component.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/component.cpp.o.d"
  "/work/wt/perf/engine/config.cpp" "CMakeFiles/morvane_engine.dir/engine/config.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/config.cpp.o.d"
  "/work/wt/perf/engine/data_folder.cpp" "CMakeFiles/morvane_engine.dir/engine/data_folder.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/data_folder.cpp.o.d"
  "/work/wt/perf/engine/engine.cpp" "CMakeFiles/morvane_engine.dir/engine/engine.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/engine.cpp.o.d"
  "/work/wt/perf/engine/file_io.cpp" "CMakeFiles/morvane_engine.dir/engine/file_io.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/file_io.cpp.o.d"
  "/work/wt/perf/engine/file_writer.cpp" "CMakeFiles/morvane_engine.dir/engine/file_writer.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/file_writer.cpp.o.d"
  "/work/wt/perf/engine/host.cpp" "CMakeFiles/morvane_engine.dir/engine/host.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/host.cpp.o.d"
  "/work/wt/perf/engine/input.cpp" "CMakeFiles/morvane_engine.dir/engine/input.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/input.cpp.o.d"
  "/work/wt/perf/engine/log.cpp" "CMakeFiles/morvane_engine.dir/engine/log.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/log.cpp.o.d"
  "/work/wt/perf/engine/object.cpp" "CMakeFiles/morvane_engine.dir/engine/object.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/object.cpp.o.d"
  "/work/wt/perf/engine/physics.cpp" "CMakeFiles/morvane_engine.dir/engine/physics.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/physics.cpp.o.d"
  "/work/wt/perf/engine/push_button.cpp" "CMakeFiles/morvane_engine.dir/engine/push_button.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/push_button.cpp.o.d"
  "/work/wt/perf/engine/random.cpp" "CMakeFiles/morvane_engine.dir/engine/random.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/random.cpp.o.d"
  "/work/wt/perf/engine/render.cpp" "CMakeFiles/morvane_engine.dir/engine/render.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/render.cpp.o.d"
  "/work/wt/perf/engine/resources.cpp" "CMakeFiles/morvane_engine.dir/engine/resources.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/resources.cpp.o.d"
  "/work/wt/perf/engine/save_codec.cpp" "CMakeFiles/morvane_engine.dir/engine/save_codec.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/save_codec.cpp.o.d"
  "/work/wt/perf/engine/screen.cpp" "CMakeFiles/morvane_engine.dir/engine/screen.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/screen.cpp.o.d"
  "/work/wt/perf/engine/settings.cpp" "CMakeFiles/morvane_engine.dir/engine/settings.cpp.o" "gcc" "CMakeFiles/morvane_engine.dir/engine/settings.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
