/*
 * Hides the button at start when no recording can be watched, and asks again on the click before
 * playing it.
 */
#include "screens/b_go_watch.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/replay.h"

namespace screens {

void B_GO_Watch::start() {
  const eng::ReplayTap* tap = engine().replayTap();
  if (!tap || !tap->canWatchLast()) object().setActive(false);
}

void B_GO_Watch::onButtonClick() {
  if (eng::ReplayTap* tap = engine().replayTap(); tap && tap->canWatchLast()) tap->watchLast();
}

}  // namespace screens
