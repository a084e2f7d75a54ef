// The pieces both game screens share: score pulse, band layout and overlay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/render.h"
#include "gamekit/game_kit.h"
#include "gamekit/gamekit.h"
#include "gamekit/hud.h"
#include "tests/support/test_host.h"

using eng::Object;
using eng::Screen;
using testing_support::TestWorld;

namespace {

namespace kit = gamekit;

// Runs the shared game helpers in a TestWorld and reads the results back from the objects they act
// on. Each test opens a screen whose lambda builds the objects and hands them out through captured
// variables; the checks follow once it is open. Runner is the component the pulses are started on,
// and they advance as step and runSeconds move the frames. The layout and overlay tests step no
// frames after the open: they check what the calls leave behind.
struct Runner : eng::Component {
  std::string typeName() const override { return "Runner"; }
};

// The reset runs on both sides of a test, so process-wide state neither leaks in from an earlier
// test nor out to the next one.
struct GameKitWorld : ::testing::Test {
  void SetUp() override { gamekit::resetProcessState(); }
  void TearDown() override { gamekit::resetProcessState(); }
  TestWorld w;
};

TEST_F(GameKitWorld, ScorePulseSwellsTheLabelAndBringsItBack) {
  eng::Ref<Object> hud;
  Runner* runner = nullptr;
  w.open("S", [&](Screen& s) {
    hud = s.createObject("scoreHud");
    runner = s.createObject("runner")->addComponent<Runner>();
  });
  runner->startRoutine(kit::scorePulse(hud));
  w.step();
  // One frame in, only the direction is checked; a tenth of a second later the swell must stand at
  // 1.02 on all three axes, and half a second after that the label must be back at 1.0.
  EXPECT_GT(hud->localScale.x, 1.0f);
  w.host->runSeconds(0.1);
  EXPECT_NEAR(hud->localScale.x, 1.02f, 1e-5);
  EXPECT_NEAR(hud->localScale.y, 1.02f, 1e-5);
  EXPECT_NEAR(hud->localScale.z, 1.02f, 1e-5);
  w.host->runSeconds(0.5);
  EXPECT_NEAR(hud->localScale.x, 1.0f, 1e-5);
  EXPECT_NEAR(hud->localScale.y, 1.0f, 1e-5);
  EXPECT_NEAR(hud->localScale.z, 1.0f, 1e-5);
}

TEST_F(GameKitWorld, ScorePulseOutlivesItsLabelAndEnds) {
  eng::Ref<Object> hud;
  Runner* runner = nullptr;
  w.open("S", [&](Screen& s) {
    hud = s.createObject("scoreHud");
    runner = s.createObject("runner")->addComponent<Runner>();
  });
  runner->startRoutine(kit::scorePulse({}));  // no label at all
  runner->startRoutine(kit::scorePulse(hud));
  // Both count right after the start, the one without a label too; the 0 at the end then shows
  // that each ended by itself, with no stop call.
  EXPECT_EQ(w.screen().routineCount(), 2u);
  w.step();
  w.screen().destroy(hud.get());  // removed while it swells
  w.host->runSeconds(0.5);
  EXPECT_FALSE(hud);
  EXPECT_EQ(w.screen().routineCount(), 0u);
}

TEST_F(GameKitWorld, BandLayoutAppliesTheBandsRow) {
  // There is no row for Normal, and the wide row leaves the panel lift and the bottom drop at
  // their defaults, so those cases expect the built values there.
  const kit::BandLayouts layouts{
      .tall = {.cameraHalfHeight = 11,
               .liftScorePanel = true,
               .optionsButtonShift = {-24, -23},
               .bottomDrop = 0.5f},
      .veryTall = {.cameraHalfHeight = 12,
                   .liftScorePanel = true,
                   .optionsButtonShift = {-43, -23},
                   .bottomDrop = 1.0f},
      .wide = {.cameraHalfHeight = 9, .optionsButtonShift = {37, 0}},
  };
  for (layout::ResolutionBand band :
       {layout::ResolutionBand::Tall, layout::ResolutionBand::VeryTall,
        layout::ResolutionBand::Wide, layout::ResolutionBand::Normal}) {
    kit::BandLayoutObjects o;
    w.open(std::string("S_") + layout::bandName(band), [&](Screen& s) {
      // 10 differs from the 11, 12 and 9 of the rows, so a half-height left over from another band
      // shows.
      s.camera().halfHeight = 10;
      o.scorePanel = s.createObject("panel");
      o.scorePanel->localPosition = {-100, 775, 0};
      o.optionsOpen = s.createObject("open");
      o.optionsOpen->localPosition = {400, 800, 0};
      o.optionsClose = s.createObject("close");
      o.bottom = s.createObject("bottom");
      o.bottom->localPosition = {4.5f, -3.2f, 6};
    });
    // Laid out for another band first, as after a resize: each run starts
    // from the layout as built.
    kit::DesignedLayout designed;
    // The same designed object goes through both calls and carries the built values from the first
    // to the second. Without them the shifts would pile up: the open button at 400 would go to 357
    // for VeryTall and then to 333 for Tall, where 376 is expected.
    kit::applyBandLayout(layout::ResolutionBand::VeryTall, layouts, w.screen().camera(), o,
                         designed);
    kit::applyBandLayout(band, layouts, w.screen().camera(), o, designed);
    const char* name = layout::bandName(band);
    switch (band) {
      case layout::ResolutionBand::Tall:
        // Built value plus row: 775 + 20 for the lifted panel, 400 - 24 and 800 - 23 for the open
        // button, -3.2 - 0.5 for the bottom object.
        EXPECT_EQ(w.screen().camera().halfHeight, 11) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localPosition.y, 795) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localScale.x, 0.885f) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localScale.y, 0.885f) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.x, 376) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.y, 777) << name;
        EXPECT_FLOAT_EQ(o.optionsClose->localPosition.x, -24) << name;
        EXPECT_FLOAT_EQ(o.optionsClose->localPosition.y, -23) << name;
        EXPECT_FLOAT_EQ(o.bottom->position().y, -3.7f) << name;
        break;
      case layout::ResolutionBand::VeryTall:
        EXPECT_EQ(w.screen().camera().halfHeight, 12) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localPosition.y, 795) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.x, 357) << name;
        EXPECT_FLOAT_EQ(o.bottom->position().y, -4.2f) << name;
        break;
      case layout::ResolutionBand::Wide:
        EXPECT_EQ(w.screen().camera().halfHeight, 9) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localPosition.y, 775) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localScale.x, 1) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.x, 437) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.y, 800) << name;
        EXPECT_FLOAT_EQ(o.bottom->position().y, -3.2f) << name;
        break;
      case layout::ResolutionBand::Normal:
        EXPECT_EQ(w.screen().camera().halfHeight, 10) << name;
        EXPECT_FLOAT_EQ(o.scorePanel->localPosition.y, 775) << name;
        EXPECT_FLOAT_EQ(o.optionsOpen->localPosition.x, 400) << name;
        EXPECT_FLOAT_EQ(o.bottom->position().y, -3.2f) << name;
        break;
    }
  }
}

TEST_F(GameKitWorld, OverlayObjectsAreHiddenAndDrawnInOrder) {
  kit::GameOverlay overlay;
  Object* canvas = nullptr;
  w.open("S", [&](Screen& s) {
    canvas = s.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    overlay = kit::buildGameOverlay(s, canvas, {{"sign_a", "A"}, {"sign_b", "B"}});
  });
  // Asserts, because the checks below dereference these and index both signs.
  ASSERT_TRUE(overlay.menu);
  ASSERT_TRUE(overlay.optionsButton);
  ASSERT_EQ(overlay.gameOverSigns.size(), 2u);
  EXPECT_EQ(overlay.newBestSign->name, "pozdr_NewBestScore");
  EXPECT_EQ(overlay.fade->name, "blackFade");
  EXPECT_EQ(overlay.gameOverSigns[0]->name, "sign_a");
  EXPECT_EQ(overlay.gameOverSigns[1]->name, "sign_b");
  EXPECT_EQ(overlay.blocker->name, "zaglushka_For_All_UI");
  for (const eng::Ref<Object>& o : {overlay.newBestSign, overlay.fade, overlay.gameOverSigns[0],
                                    overlay.gameOverSigns[1], overlay.blocker, overlay.menu})
    EXPECT_FALSE(o->activeSelf()) << o->name;
  EXPECT_NE(overlay.blocker->getComponent<eng::BoxCollider>(), nullptr);

  const std::vector<Object*> kids = canvas->children();
  // Index among the canvas's children, where a lower one is drawn earlier and so lies beneath: the
  // fade covers the options button and the new-best sign, while the game-over signs, the menu and
  // the blocker come over it in turn.
  auto at = [&](const eng::Ref<Object>& o) {
    return std::find(kids.begin(), kids.end(), o.get()) - kids.begin();
  };
  EXPECT_LT(at(overlay.optionsButton), at(overlay.fade));
  EXPECT_LT(at(overlay.newBestSign), at(overlay.fade));
  EXPECT_LT(at(overlay.fade), at(overlay.gameOverSigns[0]));
  EXPECT_LT(at(overlay.gameOverSigns[0]), at(overlay.gameOverSigns[1]));
  EXPECT_LT(at(overlay.gameOverSigns[1]), at(overlay.menu));
  EXPECT_LT(at(overlay.menu), at(overlay.blocker));
}

}  // namespace
