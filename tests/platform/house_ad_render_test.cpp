// The house ads as the player sees them: drawn by the headless renderer over a
// game screen. Set MORVANE_SHOT_DIR to keep the screenshots for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render.h"
#include "platform/house_ad_sdk.h"
#include "tests/platform/render_support.h"

namespace {

using platform::HouseAdSdk;
using render_test::HeadlessWorld;
using render_test::rgbOf;

constexpr uint32_t kGround = 0x2a6e3c;  // the test screen's plain green

std::string shotPath(const testing_support::TempDir& tmp, const std::string& name) {
  const char* keep = std::getenv("MORVANE_SHOT_DIR");
  return (std::filesystem::path(keep && *keep ? keep : tmp.path) / name).string();
}

// Share of pixels in rows [y0, y1) that differ from the screen underneath.
double coveredShare(const render_test::Frame& f, int y0, int y1) {
  long n = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < f.width; ++x, ++total) n += rgbOf(f.at(x, y)) != kGround;
  return total ? double(n) / total : 0;
}

TEST(HouseAdRender, BannerStripAtTheBottomAndInterstitialOverEverything) {
  HeadlessWorld h;
  ASSERT_NE(h.video, nullptr);
  h.world.engine->setRenderer(&h.video->renderer());
  HouseAdSdk sdk(*h.world.engine, HouseAdSdk::Mode::House);
  h.world.engine->setAdSdk(&sdk);
  h.world.open("Game", [](eng::Screen& s) {
    s.camera().background = eng::Color::rgb(0x2a, 0x6e, 0x3c);
    eng::Object* ui = s.createObject("Canvas");
    ui->addComponent<eng::Canvas>();
    eng::Object* t = s.createObject("score", ui);
    t->localPosition = {0, 700, 0};
    t->addComponent<eng::TextLabel>("GAME SCREEN", 90.0f);
  });
  testing_support::TempDir tmp;
  sdk.initialize({});
  auto banner = sdk.createBanner("unit", eng::AdSize::Smart, eng::AdPosition::Bottom);
  banner->load({});
  h.world.host->runSeconds(0.6);
  const std::string bannerShot = shotPath(tmp, "house_banner.png");
  ASSERT_TRUE(h.world.host->screenshot(bannerShot));
  EXPECT_TRUE(std::filesystem::exists(bannerShot));
  auto f = h.frame();
  const int strip = f.height * 170 / 1920;
  EXPECT_GT(coveredShare(f, f.height - strip + 2, f.height), 0.95);  // full width at the bottom
  EXPECT_LT(coveredShare(f, f.height / 3, f.height / 2), 0.01);      // the game shows above it

  auto ad = sdk.createInterstitial("unit");
  ad->load({});
  h.world.host->runSeconds(0.6);
  ad->show();
  h.world.step();
  ASSERT_TRUE(h.world.host->screenshot(shotPath(tmp, "house_interstitial.png")));
  f = h.frame();
  EXPECT_GT(coveredShare(f, 0, f.height), 0.99);  // the backdrop darkens everything
  EXPECT_LT(rgbOf(f.at(2, f.height / 2)) & 0xff, 0x40u);

  sdk.rewardedVideo().load({}, "reward");
  h.world.host->runSeconds(0.6);
  ASSERT_TRUE(h.world.host->tap(HouseAdSdk::kCloseButton));
  sdk.rewardedVideo().show();
  h.world.host->runSeconds(1.0);
  ASSERT_TRUE(h.world.host->screenshot(shotPath(tmp, "house_rewarded.png")));
  h.world.engine->setRenderer(nullptr);
}

}  // namespace
