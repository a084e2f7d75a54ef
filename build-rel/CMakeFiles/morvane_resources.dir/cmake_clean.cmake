file(REMOVE_RECURSE
  "CMakeFiles/morvane_resources"
  "resources/config/app.json"
  "resources/fonts/Comfortaa-Bold.ttf"
  "resources/fonts/DejaVuSans-Bold.ttf"
  "resources/prefab/Breaker/Breaker_Levels"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/morvane_resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
