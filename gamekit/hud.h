#pragma once
// What every game's score board and signs share: texts, the stored best score,
// the new-best sign, the score pulse and the one test before every sound.

#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "sound/sound_controller.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace gamekit {

// Sets the text of obj's label; nothing when obj or its label is missing.
void setText(const eng::Ref<eng::Object>& obj, const std::string& text);
// Shows or hides obj; nothing when it is missing.
void show(const eng::Ref<eng::Object>& obj, bool on);

// The best score stored under key; 0 when none was ever stored or key is empty.
int32_t storedBestScore(eng::Engine& engine, const std::string& key);

// Plays effect when the sound switch is on and the screen has a sound controller.
void playSound(const eng::Ref<sound::SoundController>& sound,
               void (sound::SoundController::*effect)());

// The new-best test after a score change: true (and signAllowed cleared) when
// the sign may still show this game, a best is stored and score passed it.
bool newBestDue(bool& signAllowed, int32_t storedBest, int32_t score);
// The new-best sign: 0.5 s later shown with its sound, hidden 4 s after that.
eng::Routine newBestSign(eng::Ref<eng::Object> sign, eng::Ref<sound::SoundController> sound);

// Swells the score label a little and back, once per score change.
eng::Routine scorePulse(eng::Ref<eng::Object> scoreHud);

}  // namespace gamekit
