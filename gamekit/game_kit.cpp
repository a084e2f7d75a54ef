/*
 * Assembles the parts that game screens share and adapts them to the display's shape. The builders
 * create the canvas with its score panel, then the overlay of menu, signs, fade and blocker;
 * particle bursts are made directly or through a registered template. applyBandLayout adjusts the
 * camera and selected objects for one resolution band. It relies on a DesignedLayout that
 * remembers where things first stood, so the same one has to be passed on every call for a given
 * set of objects.
 */
#include "gamekit/game_kit.h"

#include "ads/ad_controller.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "engine/ui_kit.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"

namespace gamekit {

namespace ui = eng::ui;

namespace {

// The score panel in the tall bands: raised (canvas units) and shrunk.
constexpr float kTallPanelLift = 20;
constexpr float kTallPanelScale = 0.885f;

// Signs, fade and blocker (canvas units).
constexpr eng::Vec3 kNewBestPosition{0, 250, 0};
constexpr eng::Vec3 kGameOverSignPosition{0, 120, 0};
constexpr eng::Vec2 kSignSize{920, 250};
constexpr float kSignFont = 62;  // the longest text stays inside the ribbon
constexpr eng::Vec2 kFullScreen{4000, 4000};
constexpr float kFadeAlpha = 0.72f;

eng::Object* sign(eng::Screen& s, eng::Object* parent, const std::string& name,
                  const std::string& text, eng::Vec3 pos) {
  auto* o = ui::picture(s, parent, name, "sign", pos, kSignSize, {}, 5);
  ui::label(s, o, "text", text, {0, 0, 0}, kSignFont, ui::kInkGold, 6);
  o->setActive(false);
  return o;
}

// Adds to the present position, so repeated calls add up unless the designed positions are
// restored in between. An empty reference is skipped.
void moveLocal(const eng::Ref<eng::Object>& o, eng::Vec2 d) {
  if (o) o->localPosition = o->localPosition + eng::Vec3{d.x, d.y, 0};
}

}  // namespace

void addCollaborators(eng::Screen& s) {
  s.createObject("GameMode")->addComponent<mode::GameMode>();
  s.createObject("SoundController")->addComponent<sound::SoundController>();
  s.createObject("AdController")->addComponent<ads::AdController>();
}

GameCanvas buildGameCanvas(eng::Screen& s, eng::Vec3 panelPosition, eng::Vec2 panelSize) {
  GameCanvas c;
  c.canvas = s.createObject("Canvas");
  c.canvas->addComponent<eng::Canvas>();
  c.scorePanel =
      ui::picture(s, c.canvas, "scoreUI_gr", "panel_dark", panelPosition, panelSize, {}, 0);
  return c;
}

namespace {

// Blanks the whole tree but leaves its objects and components in place. The old sprite names and
// texts are lost, so a blanked object cannot be shown again as it was.
void drawNothing(eng::Object& o) {
  for (const auto& c : o.components()) {
    if (auto* sprite = dynamic_cast<eng::SpriteRenderer*>(c.get())) sprite->sprite.clear();
    if (auto* label = dynamic_cast<eng::TextLabel*>(c.get())) label->text.clear();
    if (auto* burst = dynamic_cast<eng::ParticleBurst*>(c.get())) burst->startColor.a = 0;
  }
  for (eng::Object* child : o.children()) drawNothing(*child);
}

}  // namespace

eng::Object* addBurst(eng::Screen& s, eng::Object* parent, const std::string& name,
                      const BurstLook& look) {
  auto* o = s.createObject(name, parent);
  auto* p = o->addComponent<eng::ParticleBurst>();
  p->startSize = look.size;
  p->maxParticles = look.count;
  p->speed = look.speed;
  p->lifetime = look.lifetime;
  p->startColor = look.color;
  p->gravity = look.gravity;
  p->sprite = look.sprite;
  // The burst removes its own object at the end, so callers should not hold on to the returned
  // pointer.
  p->destroyWhenDone = true;
  return o;
}

void addBombBurstTemplate(eng::Registry& registry) {
  // The first registration under this name wins; calling again changes nothing.
  if (registry.templ(kBombBurstTemplate)) return;
  registry.addTemplate(kBombBurstTemplate, [](eng::Screen& s, eng::Object* parent) {
    return addBurst(s, parent, "Bomb_Particles",
                    {.size = 0.55f,
                     .count = 36,
                     .speed = 6.5f,
                     .lifetime = 0.8f,
                     .color = eng::Color::rgb(255, 140, 40)});
  });
}

// Gives null when no copy could be made. Nothing here removes the copy.
eng::Object* warmUpCopy(eng::Screen& s, const std::string& path, eng::Vec3 at) {
  eng::Object* copy = s.instantiate(path, at);
  if (copy) drawNothing(*copy);
  return copy;
}

// The first call only records, so it has to come before any shift is applied; later calls put
// things back. A panel or button missing at the first call is not in the list and is not restored
// later.
void DesignedLayout::recordOrRestore(eng::Camera& camera, const BandLayoutObjects& objects) {
  if (!recorded_) {
    recorded_ = true;
    halfHeight_ = camera.halfHeight;
    auto keep = [this](const eng::Ref<eng::Object>& o) {
      if (o) locals_.push_back({o, o->localPosition, o->localScale});
    };
    keep(objects.scorePanel);
    keep(objects.optionsOpen);
    keep(objects.optionsClose);
    for (const auto& o : objects.shiftedWithOptions) keep(o);
    if (objects.bottom) bottomWorld_ = objects.bottom->position();
    return;
  }
  camera.halfHeight = halfHeight_;
  for (const Local& l : locals_)
    if (eng::Object* o = l.object.get()) {
      o->localPosition = l.position;
      o->localScale = l.scale;
    }
  // This is a world position, so it is set after the local ones: restoring a parent afterwards
  // would carry the decoration along.
  if (objects.bottom) objects.bottom->setPosition(bottomWorld_);
}

// Starts from the designed layout each time, so shifts do not pile up: with the lift on, a panel
// designed at y 500 goes to 520, and a second call restores 500 before lifting it to 520 again.
void applyBandLayout(layout::ResolutionBand band, const BandLayouts& layouts, eng::Camera& camera,
                     const BandLayoutObjects& objects, DesignedLayout& designed) {
  designed.recordOrRestore(camera, objects);
  const BandLayout* l = nullptr;
  switch (band) {
    case layout::ResolutionBand::Tall:
      l = &layouts.tall;
      break;
    case layout::ResolutionBand::VeryTall:
      l = &layouts.veryTall;
      break;
    case layout::ResolutionBand::Wide:
      l = &layouts.wide;
      break;
    case layout::ResolutionBand::Normal:
      // The layout restored above is already the one for this band.
      return;
  }
  if (!l) return;
  camera.halfHeight = l->cameraHalfHeight;
  if (l->liftScorePanel && objects.scorePanel) {
    objects.scorePanel->localPosition.y += kTallPanelLift;
    objects.scorePanel->localScale.x = objects.scorePanel->localScale.y = kTallPanelScale;
  }
  moveLocal(objects.optionsOpen, l->optionsButtonShift);
  moveLocal(objects.optionsClose, l->optionsButtonShift);
  for (const auto& o : objects.shiftedWithOptions) moveLocal(o, l->optionsButtonShift);
  // The bottom decoration is placed in world units, whatever its parent.
  if (l->bottomDrop != 0 && objects.bottom) {
    eng::Vec3 p = objects.bottom->position();
    p.y -= l->bottomDrop;
    objects.bottom->setPosition(p);
  }
}

GameOverlay buildGameOverlay(eng::Screen& s, eng::Object* canvas,
                             const std::vector<OverlaySign>& gameOverSigns) {
  GameOverlay o;
  const screens::OptionsMenuObjects menu = screens::buildOptionsMenu(s, canvas);
  o.menu = menu.menu;
  o.optionsButton = menu.optionsButton;
  o.closeButton = menu.closeButton;
  o.newBestSign = sign(s, canvas, "pozdr_NewBestScore", "NEW BEST SCORE!", kNewBestPosition);
  eng::Object* fade = ui::picture(s, canvas, "blackFade", "white", {}, kFullScreen,
                                  eng::Color{0, 0, 0, kFadeAlpha}, 4);
  fade->setActive(false);
  o.fade = fade;
  for (const OverlaySign& g : gameOverSigns)
    o.gameOverSigns.emplace_back(sign(s, canvas, g.name, g.text, kGameOverSignPosition));
  // The menu was built first, so it is moved past the fade and signs. The blocker is created after
  // this move and so still comes last in the tree.
  menu.menu->setAsLastSibling();
  eng::Object* blocker = ui::picture(s, canvas, "zaglushka_For_All_UI", "white", {}, kFullScreen,
                                     eng::Color{1, 1, 1, 0}, 20);
  // The picture is fully transparent; the collider is what takes touches, once the blocker is made
  // active.
  blocker->addComponent<eng::BoxCollider>(kFullScreen);
  blocker->setActive(false);
  o.blocker = blocker;
  return o;
}

}  // namespace gamekit
