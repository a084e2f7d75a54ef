// The text input switch: recorded by the engine, forwarded to the Os service.

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace {

struct RecordingOs : eng::Os {
  void openUrl(const std::string&) override {}
  void shareText(const std::string&, const std::string&) override {}
  void setTextInput(bool on) override { calls.push_back(on); }
  std::vector<bool> calls;
};

TEST(TextInput, OffAtStartAndForwardedToTheOs) {
  eng::Engine engine;
  EXPECT_FALSE(engine.textInput());
  engine.setTextInput(true);  // no Os yet: only recorded
  EXPECT_TRUE(engine.textInput());
  RecordingOs os;
  engine.setOs(&os);
  engine.setTextInput(false);
  engine.setTextInput(true);
  EXPECT_EQ(os.calls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(engine.textInput());
  engine.setOs(nullptr);
}

}  // namespace
