/*
 * Adds the minoIndex value to the component's JSON field dump.
 */
#include "shell/block_mino_index.h"

#include <nlohmann/json.hpp>

namespace shell {

void BlockMinoIndex::dumpFields(nlohmann::json& out) const {
  out["minoIndex"] = minoIndex;
}

}  // namespace shell
