#pragma once
// The options menu's sound switch. Unlike the other buttons it acts the moment
// the finger touches it: every press flips the process-wide sound flag once, and
// its two pictures always show the flag, on every screen it is built on.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace screens {

class B_Opt_Menu_Sound : public eng::Component {
 public:
  eng::Ref<eng::Object> buttonSoundOn;
  eng::Ref<eng::Object> buttonSoundOff;

  // When the screen's objects are created: the pictures follow the flag.
  void awake() override;
  void onPointerDown(const eng::PointerEvent&) override;
  bool focusable() const override { return true; }
};

}  // namespace screens
