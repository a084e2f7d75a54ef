#pragma once
// The colour of one cell: the index of its picture in the screen's picture list.
// Save files store this index.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/component.h"

namespace vorovuv {

class BlockMinoIndex : public eng::Component {
 public:
  int32_t minoIndex = 0;
  std::string typeName() const override { return "BlockMinoIndex"; }
  void dumpFields(nlohmann::json& out) const override { out["minoIndex"] = minoIndex; }
};

}  // namespace vorovuv
