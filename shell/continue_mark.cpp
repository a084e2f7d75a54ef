/*
 * Keeps a badge in step with its play button. On each frame update compares the difficulty and
 * save-date text with those last seen, and calls refresh to ask the button only when one differs
 * or the recheck time is up.
 */
#include "shell/continue_mark.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/variants.h"
#include "shell/b_play.h"
#include "shell/start_game_controller.h"

namespace shell {

namespace {
int chosenDifficulty() {
  mode::Difficulty d;
  // d is read only when a difficulty is set; -1 stands for none.
  return mode::currentDifficulty(d) ? static_cast<int>(d) : -1;
}
}  // namespace

void ContinueMark::awake() {
  if (!playButton) playButton = object().getComponent<B_Play>();
}

void ContinueMark::start() {
  refresh();
}

void ContinueMark::update() {
  if (!playButton) return;
  const bool due = time().realtimeSinceStartup - lastCheck_ >= kRecheckSeconds;
  const std::string key = playButton->chosenSave().dateKey;
  if (due || chosenDifficulty() != difficulty_ || engine().settings().getString(key) != dateText_)
    refresh();
}

void ContinueMark::refresh() {
  // The three remembered values are renewed together; leaving one stale could make update refresh
  // on every frame.
  difficulty_ = chosenDifficulty();
  lastCheck_ = time().realtimeSinceStartup;
  const bool offered = playButton && playButton->resumeOffered();
  dateText_ = playButton ? engine().settings().getString(playButton->chosenSave().dateKey) : "";
  setShown(badge, offered);
}

bool ContinueMark::shown() const {
  return isShown(badge);
}

void ContinueMark::dumpFields(nlohmann::json& out) const {
  out["shown"] = shown();
}

}  // namespace shell
