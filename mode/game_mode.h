#pragma once
// The chosen game, flavour and difficulty: eight process-wide flags shared by
// every GameMode object; they survive screen changes and are never stored.
// On the start screen the instance also moves the difficulty marker.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "mode/difficulty.h"

namespace mode {

class GameMode : public eng::Component {
 public:
  static inline bool Global_VorovUv_Game_Bool = false;
  static inline bool Global_Block_Game_Bool = false;
  static inline bool Global_Breaker_Game_Bool = false;
  static inline bool Global_Block_Bomb_Game_Bool = false;
  static inline bool Global_Match3_Bool = false;
  static inline bool Global_Classic_Bool = false;
  static inline bool Global_Easy_Bool = false;
  static inline bool Global_Hard_Bool = false;

  eng::Ref<eng::Object> GameMode_marker;
  eng::Vec3 Marker_Position_Classic{1.72f, 6.255f, -9.5f};
  eng::Vec3 Marker_Position_Hard{1.72f, 2.505f, -9.5f};
  eng::Vec3 Marker_Position_Easy{1.72f, -1.245f, -9.5f};
  eng::Vec3 Marker_Position_Spawn{7, -15, -9.5f};

  // Game and flavour flags false; the difficulty is kept.
  static void Set_All_Global_GameModes_To_False();
  static void Set_VorovUv_Game_Global_State();
  static void Set_Block_Game_Global_State();
  static void Set_Breaker_Game_Global_State();
  static void Set_Classic_State();
  static void Set_Easy_State();
  static void Set_Hard_State();
  // The one way to choose a difficulty: its flag set, the other two cleared.
  static void Set_Difficulty_State(Difficulty d);
  // None or all three difficulty flags set: Classic. Anything else is kept.
  static void Check_Error_Game_Mode_Classic_Easy_Hard();

  void Marker_Move_to_Spawn_Position();
  // To the place of the current difficulty; none set leaves it where it is.
  void Marker_Move_to_Mode_Position();

  // All eight flags false, as at launch.
  static void resetProcessState();
  static nlohmann::json flagsJson();
  void dumpFields(nlohmann::json& out) const override;
};

}  // namespace mode
