#pragma once
// The "CONTINUE" badge on a play button: shown exactly while a click on the
// button would offer to resume its saved game at the chosen difficulty (the
// button's own test, B_Play::resumeOffered). It looks again whenever the
// difficulty changes, when the save-date text changes (a save that finishes
// after the start screen opened) and once a second of real time (a file that
// went away), so the badge never says more than the button would do.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace shell {

class B_Play;

class ContinueMark : public eng::Component {
 public:
  static constexpr double kRecheckSeconds = 1.0;

  eng::Ref<B_Play> playButton;  // on the same object unless set
  eng::Ref<eng::Object> badge;  // the child shown and hidden

  // Screen built: finds the button on its object.
  void awake() override;
  // First frame: the badge as the saves and the difficulty stand.
  void start() override;
  // Every frame: looks again when something the answer depends on changed.
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

  bool shown() const;
  // Asks the button now and shows or hides the badge.
  void refresh();

 private:
  int difficulty_ = -1;   // the difficulty last looked at; -1 none
  std::string dateText_;  // the save-date key's text last looked at
  double lastCheck_ = 0;  // real time of the last look
};

}  // namespace shell
