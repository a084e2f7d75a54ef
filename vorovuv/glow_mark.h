#pragma once
// A short-lived mark left where a cell moved or settled: fades out and removes
// its own object.

#include "engine/component.h"

namespace vorovuv {

class GlowMark : public eng::Component {
 public:
  float lifetime = 0.3f;  // game seconds until the mark is gone
  void update() override;

 private:
  float age_ = 0;
};

}  // namespace vorovuv
