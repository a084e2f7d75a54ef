/*
 * The static flag in SoundController is the only state; the pictures are set from it at creation
 * and switched together with it on each press.
 */
#include "screens/b_opt_menu_sound.h"

#include "engine/engine.h"
#include "sound/sound_controller.h"

namespace screens {

namespace {
void show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void B_Opt_Menu_Sound::awake() {
  const bool on = sound::SoundController::isSound;
  show(buttonSoundOn, on);
  show(buttonSoundOff, !on);
}

void B_Opt_Menu_Sound::onPointerDown(const eng::PointerEvent&) {
  if (sound::SoundController::isSound) {
    show(buttonSoundOn, false);
    show(buttonSoundOff, true);
    sound::SoundController::isSound = false;
  } else {
    show(buttonSoundOn, true);
    show(buttonSoundOff, false);
    sound::SoundController::isSound = true;
    // Needed only when sound goes on, and called once the flag is already true.
    engine().prepareSound();
  }
}

}  // namespace screens
