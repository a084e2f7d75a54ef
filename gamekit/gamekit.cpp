#include "gamekit/gamekit.h"

#include "screens/screens.h"

namespace gamekit {

void resetProcessState() {
  // Nothing of the kit outlives its screen; the layers below keep the flags.
  screens::resetProcessState();
}

}  // namespace gamekit
