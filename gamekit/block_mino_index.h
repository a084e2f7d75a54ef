#pragma once
// The colour of one cell of a piece or a board: the index of its picture in the
// screen's picture list. Save files store this index; 0 is never dealt.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace gamekit {

class BlockMinoIndex : public eng::Component {
 public:
  int32_t minoIndex = 0;
  std::string typeName() const override { return "BlockMinoIndex"; }
  void dumpFields(nlohmann::json& out) const override;
};

}  // namespace gamekit
