/*
 * Adds the cell's picture index to the component's JSON dump.
 */
#include "gamekit/block_mino_index.h"

#include <nlohmann/json.hpp>

namespace gamekit {

void BlockMinoIndex::dumpFields(nlohmann::json& out) const {
  out["minoIndex"] = minoIndex;
}

}  // namespace gamekit
