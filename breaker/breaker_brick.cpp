/*
 * Takes a brick from its first contact to its removal, and gives obstacles their flash. Collision
 * and trigger contacts both pass a tag check and end in CollisionLogic, which either shows damage
 * or breaks the brick, and a breaking brick scores through the controller, bursts, may drop a
 * power-up and is destroyed. The controller's lightning flag decides whether remaining hit points
 * count. AssignBrickAttributes relies on the renderer that awake finds, so it has to come after
 * it.
 */
#include "breaker/breaker_brick.h"

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "breaker/brick_codes.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/hud.h"
#include "sound/sound_controller.h"

namespace breaker {

namespace {

bool hitsBricks(const eng::Object& o) {
  return o.tag == kTagBall || o.tag == kTagBullet;
}

// The draw table: [from, to] inclusive of a draw, widened by the delta where
// the table says so.
struct BuffBand {
  int32_t from, to;
  bool fromDelta, toDelta;
  const char* templ;
};
// A widened band grows only at its upper end. With a delta of 20 the row 100 to 169 reaches 189,
// so 90 of the 1600 draws give it instead of 70.
constexpr BuffBand kBuffBands[] = {
    {10, 29, false, false, kBuffPaddleLargeTemplate},
    {100, 169, false, true, kBuffPaddleSmallTemplate},
    {300, 369, false, true, kBuffSpeedUpTemplate},
    {500, 507, false, false, kBuffSpeedDownTemplate},
    {550, 554, false, false, kBuffMultiBallTemplate},
    {600, 604, false, false, kBuffLightningBallTemplate},
    {650, 654, false, false, kBuffPaddleShootTemplate},
    {700, 700, false, false, kBuffLivesTemplate},
};

}  // namespace

// The first matching band wins, so if a large delta made two bands overlap, the earlier row would
// take the shared draws. A draw of 180 gives nothing with delta 0 but the small paddle with delta
// 20.
const char* buffForDraw(int32_t r, int32_t d) {
  for (const BuffBand& b : kBuffBands) {
    const int32_t from = b.from + (b.fromDelta ? d : 0), to = b.to + (b.toDelta ? d : 0);
    if (r >= from && r <= to) return b.templ;
  }
  return nullptr;
}

void Breaker_Brick::awake() {
  breaker_GameController = screen().requireComponent<Breaker_GameController>();
  soundController = screen().requireComponent<sound::SoundController>();
  Brick_SpriteRenderer = object().getComponent<eng::SpriteRenderer>();
  Brick_BoxCollider = object().getComponent<eng::BoxCollider>();
  if (!flashEffect) flashEffect = object().findChild("flashEffect");
  // This is a copy, so a later change of the controller's delta does not reach bricks that already
  // exist.
  Chance_BuffsDebuffs_Delta_Private = breaker_GameController->tuning.Chance_BuffsDebuffs_Delta;
}

void Breaker_Brick::AssignBrickAttributes(eng::Object* container, const std::string& brickSprite,
                                          eng::Color color, int32_t NumberInData) {
  Brick_Number = NumberInData;
  object().setParent(container, true);
  if (Brick_SpriteRenderer) {
    Brick_SpriteRenderer->sprite = brickSprite;
    // The three- and five-hit bricks are drawn in a neutral tone for tinting;
    // the others carry their colour in the picture.
    if (NumberInData == 19 || NumberInData == 22) Brick_SpriteRenderer->color = color;
  }
  // Kept even when the picture is not tinted, because SpawnParticlesEffect colours the burst with
  // it.
  ColorNew = color;
  // A code without a positive hit count leaves HitPoints as it was, which is 1 by default.
  if (const int32_t hp = hitPointsFor(NumberInData); hp > 0) HitPoints = hp;
}

void Breaker_Brick::onCollisionEnter(const eng::Collision& c) {
  if (hitsBricks(c.object())) CollisionLogic();
}

void Breaker_Brick::onTriggerEnter(eng::Collider& other) {
  if (hitsBricks(other.object())) CollisionLogic();
}

// A brick with 3 hit points goes to 2 and then 1, flashing and changing its picture each time, and
// breaks on the third hit. While the lightning ball is on, the first branch is skipped, so a
// single hit breaks it whatever is left.
void Breaker_Brick::CollisionLogic() {
  Breaker_GameController& c = *breaker_GameController;
  HitPoints -= 1;
  if (HitPoints >= 1 && !c.flow.IsLightningBall_Bool) {
    startRoutine(PlayFlashEffect_Coroutine());
    SpawnParticlesEffect(0.35f, 50);
    gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Brick_Coll);
    const int32_t sprite = damagedSprite(Brick_Number, HitPoints);
    // An index outside the controller's picture list keeps the current picture.
    if (sprite >= 0 && sprite < static_cast<int32_t>(c.field.BrickSprite.size()) &&
        Brick_SpriteRenderer)
      Brick_SpriteRenderer->sprite = c.field.BrickSprite[static_cast<size_t>(sprite)];
    return;
  }
  touchCount += 1;
  if (touchCount > 1) return;  // breaks and scores once, however many contacts follow
  c.Update_Score(Brick_Number);
  SpawnParticlesEffect(0.5f, 100);
  SpawnBuffsDebuffs();
  gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Brick_Destroy);
  // Destruction comes last because the burst and the drop both read this object's position.
  screen().destroy(&object());
}

eng::Routine Breaker_Brick::PlayFlashEffect_Coroutine() {
  if (flashEffect) flashEffect->setActive(true);
  co_await eng::seconds(kFlashSeconds);
  if (flashEffect) flashEffect->setActive(false);
}

// An empty template path means no burst. Size and particle count come from the caller: a damaging
// hit asks for 0.35 and 50, the final one for 0.5 and 100.
void Breaker_Brick::SpawnParticlesEffect(float PstartSise, int32_t PmaxParticles) {
  if (DestroyEffect.empty()) return;
  const eng::Vec3 p = object().position();
  eng::Object* fx = screen().instantiate(DestroyEffect, {p.x, p.y, -0.5f}, 0, nullptr);
  if (!fx) return;
  if (auto* burst = fx->getComponentInChildren<eng::ParticleBurst>()) {
    burst->startColor = ColorNew;
    burst->startSize = PstartSise;
    burst->maxParticles = PmaxParticles;
  }
}

// The draw comes before the gap test, so a power-up refused by the gap is lost, not postponed, and
// the time of the last drop stays unchanged. After a drop at 10.0 s, one at 11.5 s is still
// refused, since the gap must be exceeded.
void Breaker_Brick::SpawnBuffsDebuffs() {
  Breaker_GameController& c = *breaker_GameController;
  const int32_t r = engine().random().range(0, kBuffDrawRange);
  Chance_BuffsDebuffs = r;
  const char* templ = buffForDraw(r, Chance_BuffsDebuffs_Delta_Private);
  if (!templ) return;
  const double clock = screen().clock();
  if (static_cast<float>(clock) - c.play.TimeSinceLastBuff <= static_cast<float>(kBuffGapSeconds))
    return;
  const eng::Vec3 p = object().position();
  screen().instantiate(templ, {p.x, p.y, -0.8f}, 0, c.scene.BuffsGr.get());
  c.play.TimeSinceLastBuff = static_cast<float>(clock);
}

void Breaker_Brick::dumpFields(nlohmann::json& out) const {
  out["Brick_Number"] = Brick_Number;
  out["HitPoints"] = HitPoints;
  out["touchCount"] = touchCount;
}

void Breaker_Obstacle::awake() {
  if (!flashEffect) flashEffect = object().findChild("flashEffect");
}

// Obstacles keep no hit points and never reach the score, so a contact with a ball or bullet
// changes nothing but the flash.
void Breaker_Obstacle::hit(const eng::Object& by) {
  if (by.tag == kTagBall || by.tag == kTagBullet) startRoutine(PlayFlashEffect_Coroutine());
}

void Breaker_Obstacle::onCollisionEnter(const eng::Collision& c) {
  hit(c.object());
}

void Breaker_Obstacle::onTriggerEnter(eng::Collider& other) {
  hit(other.object());
}

eng::Routine Breaker_Obstacle::PlayFlashEffect_Coroutine() {
  if (flashEffect) flashEffect->setActive(true);
  co_await eng::seconds(Breaker_Brick::kFlashSeconds);
  if (flashEffect) flashEffect->setActive(false);
}

}  // namespace breaker
