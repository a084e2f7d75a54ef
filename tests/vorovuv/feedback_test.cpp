// Feedback over the play: "+N" where groups vanish, the chain counter, the
// level-up banner; paused, resized, restarted, saved and resumed.

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render.h"
#include "gamekit/floating_text.h"
#include "mode/mode.h"
#include "tests/vorovuv/vorovuv_world.h"
#include "vorovuv/save_data.h"

namespace vorovuv_test {
namespace {

using gamekit::FloatingText;

std::vector<FloatingText*> feedback(eng::Screen& s) {
  std::vector<FloatingText*> out;
  for (auto* f : s.findComponents<FloatingText>())
    if (!f->object().destroyed()) out.push_back(f);
  return out;
}

// Every text that appeared, in order, by object name, while stepping until the
// next piece stands in the well (texts already in flight do not count).
struct Seen {
  std::vector<std::string> points;  // "+N"
  std::vector<std::string> counters;
  int banners = 0;
  int frames = 0;
};

void watch(VorovUvWorld& w, Seen& seen, int maxFrames = 900) {
  for (; seen.frames < maxFrames && !w.activePiece(); ++seen.frames) {
    w.step();
    for (FloatingText* f : feedback(w.screen())) {
      if (f->age != 0) continue;  // made in an earlier frame: it has aged since
      const std::string& name = f->object().name;
      if (name == "score_float_gr") seen.points.push_back(f->text());
      if (name == "chain_counter_gr") seen.counters.push_back(f->text());
      if (name == "level_up_gr") ++seen.banners;
    }
  }
}

int sumOfPoints(const std::vector<std::string>& texts) {
  int sum = 0;
  for (const std::string& t : texts) {
    EXPECT_EQ(t[0], '+') << t;
    sum += std::stoi(t.substr(1));
  }
  return sum;
}

// A single cell of colour 1 rises in column 9 and lands at (9, 13).
void landPieceAtTopRight(VorovUvWorld& w) {
  auto& game = *w.game();
  auto* t = w.placePiece("BL_Tet_I_1", 9, 12);
  progress(game).fallSpeed = 100;  // no automatic rise in between
  t->movedImmediateVertical = false;
  t->MoveUp();  // into the top row
  t->movedImmediateVertical = false;
  t->MoveUp();  // no row above it: lands
  ASSERT_TRUE(t->landed);
}

// Three passes from one landing: the piece completes a group of colour 1 while a
// group of five of colour 3 goes with it (nine cells, 45 each); colour 2 then
// meets below the first group, and colour 4 below that.
void buildCascade(VorovUvWorld& w) {
  for (int x = 0; x < 5; ++x) w.addCell(x, 13, 3);  // five: vanish in the first pass
  for (int x = 6; x < 9; ++x) w.addCell(x, 13, 1);  // with the piece at (9, 13): four
  w.addCell(5, 13, 2);
  w.addCell(5, 12, 2);
  w.addCell(6, 12, 4);  // under the first group: moves up to (6, 13)
  w.addCell(7, 12, 3);
  w.addCell(6, 11, 2);  // these two move up beside (5, 12): the second pass
  w.addCell(7, 11, 2);
  w.addCell(5, 11, 4);  // under the second group: move up beside (6, 13), the third
  w.addCell(5, 10, 4);
  w.addCell(5, 9, 4);
}

TEST_F(VorovUvTest, CascadeShowsThePointsOfEveryGroupAndCountsTheChain) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  buildCascade(w);
  landPieceAtTopRight(w);
  Seen seen;
  watch(w, seen);
  ASSERT_NE(w.activePiece(), nullptr);
  EXPECT_EQ(progress(game).score, 9 * 45 + 4 * 15 + 4 * 15);
  EXPECT_EQ(sumOfPoints(seen.points), progress(game).score);
  EXPECT_EQ(seen.points,
            (std::vector<std::string>{"+225", "+180", "+60", "+60"}));  // the five come first
  EXPECT_EQ(seen.counters, (std::vector<std::string>{"\u00D72", "\u00D73"}));
  EXPECT_EQ(seen.banners, 0);
  w.seconds(0.5);
  EXPECT_TRUE(feedback(w.screen()).empty()) << "all gone soon after the next piece came";
}

TEST_F(VorovUvTest, SinglePassShowsItsPointsAndNoCounter) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  for (int x = 6; x < 9; ++x) w.addCell(x, 13, 1);
  landPieceAtTopRight(w);
  Seen seen;
  watch(w, seen);
  EXPECT_EQ(seen.points, (std::vector<std::string>{"+60"}));
  EXPECT_EQ(progress(game).score, 60);
  EXPECT_TRUE(seen.counters.empty());
  // The next landing starts its own count.
  for (int x = 6; x < 9; ++x) w.addCell(x, 13, 1);
  landPieceAtTopRight(w);
  Seen next;
  watch(w, next);
  EXPECT_EQ(next.points.size(), 1u);
  EXPECT_TRUE(next.counters.empty());
}

TEST_F(VorovUvTest, PointsStayInViewAndOffTheScorePanelInEveryBand) {
  for (eng::Display d : {eng::Display{540, 960}, eng::Display{1080, 2340}, eng::Display{1280, 720},
                         eng::Display{1536, 2048}}) {
    VorovUvWorld w(1, d);
    auto& game = w.open();
    for (int x = 0; x < 4; ++x) w.addCell(x, 13, 2);  // under the score panel, in the top row
    ASSERT_TRUE(game.FindWhatToDelete());
    auto texts = feedback(w.screen());
    ASSERT_EQ(texts.size(), 1u);
    eng::Object& panel = *hud(game).scoreUI_gr;
    const eng::Vec2 pc = w.screen().toScreen(panel);
    const float k = eng::canvasScale(d);
    const float panelBottom = pc.y + 0.5f * 290 * panel.localScale.y * k;  // pixels, y down
    const eng::Ref<eng::Object> text = &texts[0]->object();
    const float half = 0.5f * texts[0]->look.fontSize * eng::pixelsPerUnit(w.screen().camera(), d);
    for (int f = 0; f < 60 && text; ++f) {
      const eng::Vec2 at = w.screen().toScreen(*text);
      EXPECT_GE(at.y - half, panelBottom) << d.width << "x" << d.height << " frame " << f;
      EXPECT_LE(at.y + half, d.height);
      EXPECT_GE(at.x, 0);
      EXPECT_LE(at.x, d.width);
      w.step();
    }
  }
}

TEST_F(VorovUvTest, LevelBannerOncePerRiseNeverAtResumeAndNothingSurvivesARestart) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  auto banners = [&] {
    int n = 0;
    for (auto* f : feedback(w.screen())) n += f->object().name == "level_up_gr";
    return n;
  };
  progress(game).scoreCount = 4990;
  for (int x = 0; x < 4; ++x) w.addCell(x, 13, 2);
  ASSERT_TRUE(game.FindWhatToDelete());
  EXPECT_EQ(progress(game).level, 2);
  EXPECT_EQ(banners(), 1);
  eng::Object* banner = w.screen().find("level_up_gr");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isUi());
  EXPECT_EQ(banner->findDescendant("level_line")->getComponent<eng::TextLabel>()->text, "LEVEL  2");
  for (int x = 0; x < 4; ++x) w.addCell(x, 13, 3);  // a pass that stays below the next level
  ASSERT_TRUE(game.FindWhatToDelete());
  EXPECT_EQ(banners(), 1);
  w.seconds(1.2);
  EXPECT_EQ(banners(), 1) << "still showing after 1.2 s";
  w.seconds(0.2);
  EXPECT_EQ(banners(), 0) << "gone within 1.5 s";

  // In flight while the game is saved: the file holds the stack and nothing else.
  progress(game).scoreCount = 4990;
  for (int x = 0; x < 4; ++x) w.addCell(x, 13, 1);
  w.addCell(5, 13, 4);
  ASSERT_TRUE(game.FindWhatToDelete());
  ASSERT_FALSE(feedback(w.screen()).empty());
  auto* t = w.placePiece("BL_Tet_L", 4, 0);  // its first frame writes the file
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(game.snapshot().cells.size(), game.stackCells().size());
  EXPECT_EQ(game.stackCells().size(), 1u);

  // A restart with all of it in flight leaves none of it.
  game.RestartGame();
  w.step();
  EXPECT_TRUE(feedback(w.screen()).empty());
  EXPECT_EQ(hud(game).feedbackWorld_gr->childCount(), 0u);
  EXPECT_EQ(hud(game).feedbackUi_gr->childCount(), 0u);

  // Resuming that save at level 3 shows no banner.
  ASSERT_NE(w.waitForPiece(), nullptr);
  progress(game).level = 3;
  w.placePiece("BL_Tet_L", 4, 0);
  mode::LoadGame_bool = true;
  auto& again = w.open();
  EXPECT_EQ(progress(again).level, 3);
  for (int f = 0; f < 120; ++f) {
    ASSERT_TRUE(feedback(w.screen()).empty()) << "frame " << f;
    w.step();
  }
}

TEST_F(VorovUvTest, PausedFeedbackStandsStillAndFinishesAfterwards) {
  VorovUvWorld w;
  auto& game = w.open();
  progress(game).scoreCount = 4990;
  for (int x = 0; x < 4; ++x) w.addCell(x, 5, 2);
  ASSERT_TRUE(game.FindWhatToDelete());
  w.step(10);
  const auto before = feedback(w.screen());
  ASSERT_EQ(before.size(), 2u);  // the points and the banner
  std::map<const FloatingText*, std::pair<double, eng::Vec3>> was;
  for (auto* f : before) was[f] = {f->age, f->object().position()};
  auto escape = [&] {
    w.world.host->key(eng::Key::Escape, true);
    w.step();
    w.world.host->key(eng::Key::Escape, false);
    w.step();
  };
  escape();  // the options menu: time scale 0
  ASSERT_TRUE(flow(game).isPaused);
  for (auto* f : before) was[f] = {f->age, f->object().position()};
  w.step(300);
  const auto during = feedback(w.screen());
  ASSERT_EQ(during.size(), 2u);
  for (auto* f : during) {
    EXPECT_EQ(f->age, was[f].first);
    EXPECT_EQ(f->object().position(), was[f].second);
  }
  escape();
  ASSERT_FALSE(flow(game).isPaused);
  w.seconds(1.5);
  EXPECT_TRUE(feedback(w.screen()).empty());
}

// A new display size while texts are in flight puts them where a game played at
// that size from the start puts them, frame for frame.
TEST_F(VorovUvTest, FeedbackInFlightFollowsALiveResizeLikeAFreshRun) {
  const eng::Display to{1080, 2340};
  auto play = [&](VorovUvWorld& w, bool resize) {
    auto& game = w.open();
    progress(game).scoreCount = 4990;
    for (int x = 0; x < 4; ++x) w.addCell(x, 13, 2);
    for (int x = 6; x < 10; ++x) w.addCell(x, 13, 3);
    EXPECT_TRUE(game.FindWhatToDelete());
    w.step(30);  // late enough that at 540 x 960 the points have met the score panel
    if (resize) w.world.engine->display() = to;
    w.step(3);
    std::map<std::string, std::vector<eng::Vec3>> at;
    for (auto* f : feedback(w.screen())) at[f->object().name].push_back(f->object().position());
    return at;
  };
  VorovUvWorld resized(1, {540, 960});
  VorovUvWorld fresh(1, to);
  const auto a = play(resized, true);
  const auto b = play(fresh, false);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, list] : a) {
    ASSERT_EQ(list.size(), b.at(name).size()) << name;
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_NEAR(list[i].x, b.at(name)[i].x, 1e-3) << name;
      EXPECT_NEAR(list[i].y, b.at(name)[i].y, 1e-3) << name;
    }
  }
}

}  // namespace
}  // namespace vorovuv_test
