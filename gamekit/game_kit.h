#pragma once
// The frame every game screen shares: its collaborator objects, the UI layer
// with the score panel, the layout step by aspect-ratio band (each game brings
// its own values) and the overlay objects over the UI layer (options menu,
// new-best sign, fade, game-over signs, blocker).

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/screen.h"
#include "layout/resolution_band.h"
#include "screens/options_menu.h"

namespace eng {
class Registry;
}

namespace gamekit {

// The collaborator objects of a game screen: "GameMode", "SoundController" and
// "AdController", each with its component.
void addCollaborators(eng::Screen& s);

// The UI layer ("Canvas") and the score panel on it ("scoreUI_gr").
struct GameCanvas {
  eng::Object* canvas = nullptr;
  eng::Object* scorePanel = nullptr;
};
GameCanvas buildGameCanvas(eng::Screen& s, eng::Vec3 panelPosition, eng::Vec2 panelSize);

// A burst of particles ("ParticleBurst") that removes itself when done.
struct BurstLook {
  float size = 0.3f;
  int count = 30;
  float speed = 4;
  float lifetime = 0.6f;
  eng::Color color{};
  float gravity = 0;
  const char* sprite = "particle";
};
eng::Object* addBurst(eng::Screen& s, eng::Object* parent, const std::string& name,
                      const BurstLook& look);

// "prefab/Bomb_Particles", the orange burst both a Block bomb and Breaker's
// lost paddle go off in: one template under that one name, whichever game
// registers it first.
inline constexpr const char* kBombBurstTemplate = "prefab/Bomb_Particles";
void addBombBurstTemplate(eng::Registry& registry);

// A copy of a template made only so the first real one shows without delay:
// it plays and removes itself as usual but draws nothing (no sprite, clear
// particles), wherever it stands.
eng::Object* warmUpCopy(eng::Screen& s, const std::string& path, eng::Vec3 at);

// What a game screen changes in one band; the normal band keeps the built layout.
struct BandLayout {
  float cameraHalfHeight = 10;
  bool liftScorePanel = false;     // raise the score panel and shrink it a little
  eng::Vec2 optionsButtonShift{};  // canvas units, both options buttons
  float bottomDrop = 0;            // world units the bottom decoration goes down
};

struct BandLayouts {
  BandLayout tall;
  BandLayout veryTall;
  BandLayout wide;
};

// The objects the band layout moves; any of them may be empty.
struct BandLayoutObjects {
  eng::Ref<eng::Object> scorePanel;
  eng::Ref<eng::Object> optionsOpen;
  eng::Ref<eng::Object> optionsClose;
  eng::Ref<eng::Object> bottom;
  std::vector<eng::Ref<eng::Object>> shiftedWithOptions;  // other corner buttons
};

// The built layout of what the band layout changes, taken before its first
// change, so that a new display size starts again from the layout as built.
class DesignedLayout {
 public:
  // The first call records camera and objects; every later call puts them back.
  void recordOrRestore(eng::Camera& camera, const BandLayoutObjects& objects);

 private:
  struct Local {
    eng::Ref<eng::Object> object;
    eng::Vec3 position, scale;
  };
  bool recorded_ = false;
  float halfHeight_ = 0;
  std::vector<Local> locals_;
  eng::Vec3 bottomWorld_{};  // the bottom decoration is placed in world units
};

// Applies the band's row of layouts to the camera and the objects, starting
// from the designed layout each time (so it may run again after a resize).
void applyBandLayout(layout::ResolutionBand band, const BandLayouts& layouts, eng::Camera& camera,
                     const BandLayoutObjects& objects, DesignedLayout& designed);

// A game-over sign: its object name and its text.
struct OverlaySign {
  std::string name;
  std::string text;
};

// The overlay objects of a game screen, kept by its controller under one name
// in every game. The object names are the ones the outside reads.
struct GameOverlay {
  eng::Ref<eng::Object> menu;                        // "Canvas_Options_Menu", open while active
  eng::Ref<eng::Object> optionsButton;               // "b_options_menu_gr", opens the menu
  eng::Ref<eng::Object> closeButton;                 // the menu's close button
  eng::Ref<eng::Object> newBestSign;                 // "pozdr_NewBestScore"
  eng::Ref<eng::Object> fade;                        // "blackFade"
  std::vector<eng::Ref<eng::Object>> gameOverSigns;  // in the order asked for
  eng::Ref<eng::Object> blocker;                     // "zaglushka_For_All_UI"
};

// Builds the options menu and the overlay objects on a game's canvas, every
// one but the menu hidden. Drawn in tree order: the fade darkens the game and
// its options button, the signs stay bright over it, the menu (opened while a
// sign may show) draws and takes touches over them, and the blocker covers
// everything from game over on.
GameOverlay buildGameOverlay(eng::Screen& s, eng::Object* canvas,
                             const std::vector<OverlaySign>& gameOverSigns);

}  // namespace gamekit
