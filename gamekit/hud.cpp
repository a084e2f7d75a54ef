/*
 * Helpers for the score board and signs, most of them taking references that may be empty. show
 * and playSound carry those checks, so the new-best routine can call them after each wait without
 * testing whether its objects still exist.
 */
#include "gamekit/hud.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"

namespace gamekit {

namespace {

// New-best sign: shown this long after the score passed the best, for this long.
constexpr double kNewBestDelay = 0.5;
constexpr double kNewBestShown = 4;

// Score pulse: two small steps up, a hold, two steps back.
constexpr float kPulseStep = 0.01f;
constexpr double kPulseFrame = 0.016;
constexpr double kPulseHold = 0.15;

}  // namespace

void setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  if (!obj) return;
  if (auto* label = obj->getComponent<eng::TextLabel>()) label->text = text;
}

void show(const eng::Ref<eng::Object>& obj, bool on) {
  if (obj) obj->setActive(on);
}

int32_t storedBestScore(eng::Engine& engine, const std::string& key) {
  return key.empty() ? 0 : engine.settings().getInt(key);
}

void playSound(const eng::Ref<sound::SoundController>& sound,
               void (sound::SoundController::*effect)()) {
  if (sound::SoundController::isSound && sound) (sound.get()->*effect)();
}

// With a stored best of 120, a score of 120 gives false and 121 gives true; 130 then gives false
// because signAllowed is already cleared. A stored best of 0 counts as no best, so a first game
// shows no sign.
bool newBestDue(bool& signAllowed, int32_t storedBest, int32_t score) {
  if (!signAllowed || storedBest == 0 || storedBest >= score) return false;
  signAllowed = false;
  return true;
}

eng::Routine newBestSign(eng::Ref<eng::Object> sign, eng::Ref<sound::SoundController> sound) {
  co_await eng::seconds(kNewBestDelay);
  show(sign, true);
  playSound(sound, &sound::SoundController::Play_NewBestScore);
  co_await eng::seconds(kNewBestShown);
  show(sign, false);
}

// Steps are added and subtracted, never set, so overlapping pulses still cancel out. From scale 1
// the label goes to 1.01, then 1.02 for 0.016 + 0.15 s, then 1.01 and back to 1.
eng::Routine scorePulse(eng::Ref<eng::Object> scoreHud) {
  auto grow = [&scoreHud](float d) {
    if (!scoreHud) return;
    scoreHud->localScale.x += d;
    scoreHud->localScale.y += d;
    scoreHud->localScale.z += d;
  };
  grow(kPulseStep);
  co_await eng::seconds(kPulseFrame);
  grow(kPulseStep);
  co_await eng::seconds(kPulseFrame);
  co_await eng::seconds(kPulseHold);
  grow(-kPulseStep);
  co_await eng::seconds(kPulseFrame);
  grow(-kPulseStep);
  co_await eng::seconds(kPulseFrame);
}

}  // namespace gamekit
