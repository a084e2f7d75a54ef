// A frame drawn over the software renderer's still layer must be, pixel for
// pixel, the frame drawn whole from its background, whatever changed in the
// layer or above it: on the headless surface and on the window.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_renderer.h"
#include "tests/platform/render_support.h"

namespace {

// A field of bricks on a backdrop, a ball that moves on every frame, a score
// and a stretched title over them (a copy at another size), and an overlay (a dimming sheet
// under a panel and its text) that opens over everything.
struct Field {
  eng::Object* ball = nullptr;
  std::vector<eng::Object*> bricks;
  eng::TextLabel* score = nullptr;
  eng::Object* title = nullptr;
  eng::Object* overlay = nullptr;
  eng::SpriteRenderer* sheet = nullptr;

  void build(eng::Screen& s) {
    s.camera().halfHeight = 8;
    s.camera().background = eng::Color::rgb(16, 24, 48);
    auto* back =
        s.createObject("back")->addComponent<eng::SpriteRenderer>("white", eng::Vec2{7, 14});
    back->color = eng::Color{0.3f, 0.5f, 0.7f, 0.6f};  // blended over the background
    const std::string brick = render_test::opaqueCentrePicture();
    for (int i = 0; i < 12; ++i) {
      eng::Object* o = s.createObject("brick");
      o->localPosition = {-3.3f + float(i % 4) * 2.2f, 5.5f - float(i / 4) * 1.1f, 0};
      auto* sr = o->addComponent<eng::SpriteRenderer>(brick, eng::Vec2{2.0f, 0.9f});
      sr->sortingOrder = 1;
      sr->color = eng::Color::rgb(255, 200 - i * 10, 120 + i * 10);
      bricks.push_back(o);
    }
    ball = s.createObject("ball");
    ball->localPosition = {-2.5f, 1.2f, 0};  // on a path across the title
    ball->addComponent<eng::SpriteRenderer>("heart", eng::Vec2{0.7f, 0.7f})->sortingOrder = 2;
    eng::Object* canvas = s.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::Object* label = s.createObject("score", canvas);
    label->localPosition = {0, 820, 0};
    score = label->addComponent<eng::TextLabel>("SCORE 40", 90.0f);
    title = s.createObject("title", canvas);
    title->localPosition = {0, 300, 0};
    title->localScale = {1.4f, 1.0f, 1.0f};
    title->addComponent<eng::TextLabel>("LEVEL 3", 120.0f)->color = eng::Color::rgb(250, 230, 90);
    overlay = s.createObject("overlay", canvas);
    sheet = overlay->addComponent<eng::SpriteRenderer>("white", eng::Vec2{1080, 1920});
    sheet->color = eng::Color{0, 0, 0, 0.5f};
    eng::Object* panel = s.createObject("panel", overlay);
    panel->addComponent<eng::SpriteRenderer>("white", eng::Vec2{700, 500})->color =
        eng::Color::rgb(240, 240, 255);
    s.createObject("paused", overlay)->addComponent<eng::TextLabel>("PAUSED", 100.0f)->color =
        eng::Color::rgb(20, 20, 60);
    overlay->setActive(false);
  }
};

struct Change {
  const char* what;
  std::function<void(Field&, testing_support::TestWorld&)> apply;
};

// Every change comes with a move of the ball, as in play.
const Change kChanges[] = {
    {"the ball moves", [](Field&, testing_support::TestWorld&) {}},
    {"and on", [](Field&, testing_support::TestWorld&) {}},
    {"a brick goes", [](Field& f, testing_support::TestWorld&) { f.bricks[5]->setActive(false); }},
    {"another brick goes, under the ball's path",
     [](Field& f, testing_support::TestWorld&) { f.bricks[9]->setActive(false); }},
    {"a brick is hit: another tint",
     [](Field& f, testing_support::TestWorld&) {
       f.bricks[2]->getComponent<eng::SpriteRenderer>()->color = eng::Color::rgb(90, 90, 90);
     }},
    {"the score changes",
     [](Field& f, testing_support::TestWorld&) { f.score->text = "SCORE 140"; }},
    {"the title turns", [](Field& f, testing_support::TestWorld&) { f.title->localRotation = -5; }},
    {"the backdrop changes its tint",
     [](Field&, testing_support::TestWorld& w) {
       w.screen().find("back")->getComponent<eng::SpriteRenderer>()->color =
           eng::Color{0.5f, 0.3f, 0.2f, 0.7f};
     }},
    {"the overlay opens",
     [](Field& f, testing_support::TestWorld&) { f.overlay->setActive(true); }},
    {"it darkens", [](Field& f, testing_support::TestWorld&) { f.sheet->color.a = 0.6f; }},
    {"and darkens", [](Field& f, testing_support::TestWorld&) { f.sheet->color.a = 0.7f; }},
    {"it closes", [](Field& f, testing_support::TestWorld&) { f.overlay->setActive(false); }},
    {"a brick comes back",
     [](Field& f, testing_support::TestWorld&) { f.bricks[5]->setActive(true); }},
    {"the background",
     [](Field&, testing_support::TestWorld& w) {
       w.screen().camera().background = eng::Color::rgb(40, 10, 10);
     }},
    {"the ball moves on", [](Field&, testing_support::TestWorld&) {}},
};

// A software renderer that draws every frame whole, on a surface of its own.
struct WholeView {
  explicit WholeView(eng::Engine& engine) : engine(engine) {}
  ~WholeView() { reset(); }
  void reset() {
    view.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    sdl = nullptr;
    surface = nullptr;
  }
  render_test::Frame draw(eng::Screen& screen) {
    const eng::Display d = engine.display();
    if (!surface || surface->w != d.width || surface->h != d.height) {
      reset();
      surface = SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 32, SDL_PIXELFORMAT_ARGB8888);
      sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
      if (sdl) view = std::make_unique<platform::SdlRenderer>(engine, sdl, false);
      if (view) view->setStillLayer(false);
    }
    render_test::Frame f;
    if (!view) return f;
    view->draw(screen);
    view->readFrame(f.px, f.width, f.height);
    return f;
  }
  eng::Engine& engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<platform::SdlRenderer> view;
};

size_t differing(const render_test::Frame& a, const render_test::Frame& b) {
  if (a.width != b.width || a.height != b.height) return a.px.size() + b.px.size() + 1;
  size_t n = 0;
  for (size_t i = 0; i < a.px.size(); ++i) n += a.px[i] != b.px[i];
  return n;
}

TEST(StillLayer, HeadlessFramesEqualWholeFramesThroughEveryChange) {
  render_test::HeadlessWorld w({270, 480});
  ASSERT_TRUE(w.video);
  Field field;
  w.world.open("S", [&](eng::Screen& s) { field.build(s); });
  WholeView whole(*w.world.engine);
  platform::SdlRenderer& layered = w.video->renderer();
  size_t framesOverLayer = 0;
  auto check = [&](const char* what) {
    field.ball->localPosition = field.ball->localPosition + eng::Vec3{0.21f, 0.09f, 0};
    w.world.step();
    const render_test::Frame got = w.frame();  // drawn now, over the layer where it can
    framesOverLayer += layered.lastFromLayer() > 0;
    EXPECT_EQ(differing(got, whole.draw(w.world.screen())), 0u) << what;
  };
  check("the first frame");
  for (const Change& c : kChanges) {
    c.apply(field, w.world);
    check(c.what);
  }
  // A resize: a new surface, the layer made again at the new size.
  w.world.host->window(300, 400);
  check("resized");
  check("moving at the new size");
  for (const Change& c : kChanges) {
    c.apply(field, w.world);
    check(c.what);
  }
  // The layer was in use: all but the first frames, those after a new
  // background and those after the resize came from it.
  EXPECT_GE(framesOverLayer, 2 * std::size(kChanges) - 4);
}

TEST(StillLayer, WindowFramesEqualWholeFramesThroughEveryChange) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  TTF_Init();
  {
    testing_support::TestWorld world({}, {270, 480});
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window);
    SDL_Renderer* sdl = platform::createRenderer(window, platform::RendererMode::Software).renderer;
    ASSERT_TRUE(sdl);
    {
      platform::SdlRenderer layered(*world.engine, sdl, true);  // partial frames as well
      world.engine->setRenderer(&layered);
      Field field;
      world.open("S", [&](eng::Screen& s) { field.build(s); });
      WholeView whole(*world.engine);
      size_t framesOverLayer = 0;
      auto check = [&](const char* what) {
        field.ball->localPosition = field.ball->localPosition + eng::Vec3{0.21f, 0.09f, 0};
        world.step();  // drawn and shown on the window
        framesOverLayer += layered.lastFromLayer() > 0;
        render_test::Frame got;
        ASSERT_TRUE(layered.readFrame(got.px, got.width, got.height));
        EXPECT_EQ(differing(got, whole.draw(world.screen())), 0u) << what;
      };
      check("the first frame");
      for (const Change& c : kChanges) {
        c.apply(field, world);
        check(c.what);
      }
      // The window makes its layer on a frame it draws whole anyway (the
      // backdrop's new tint) and uses it until the background changes.
      EXPECT_GE(framesOverLayer, 6u);
      world.engine->closeScreen();
      world.engine->setRenderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
  }
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
