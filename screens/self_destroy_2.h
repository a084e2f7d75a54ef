#pragma once
// An effect that removes its own object 0.91 game seconds after its first frame.

#include "engine/component.h"
#include "engine/routine.h"

namespace screens {

class SelfDestroy_2 : public eng::Component {
 public:
  static constexpr double kLifetime = 0.91;
  void start() override;

 private:
  eng::Routine DestroyLater();
};

}  // namespace screens
