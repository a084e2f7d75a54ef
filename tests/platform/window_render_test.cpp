// The window renderer draws and presents a frame only when something visible
// changed, and still shows every change.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_renderer.h"
#include "tests/support/test_host.h"

namespace {

// A hidden 270 by 480 window on SDL's dummy driver, with a software renderer that the engine draws
// through. The constructor cannot report a failure, so view stays null when a step of the setup
// fails and each test that uses this asserts it first.
struct WindowWorld {
  WindowWorld() {
    // Set before the video subsystem starts, since SDL picks its driver then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    TTF_Init();
    window = SDL_CreateWindow("t", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    if (window) sdl = platform::createRenderer(window, platform::RendererMode::Software).renderer;
    if (sdl) {
      view = std::make_unique<platform::SdlRenderer>(*world.engine, sdl, true);
      world.engine->setRenderer(view.get());
    }
  }
  ~WindowWorld() {
    // The engine holds a plain pointer to the view, so the screen is closed and the renderer
    // detached before the view goes. The view in turn draws through the SDL renderer, which goes
    // before its window.
    world.engine->closeScreen();
    world.engine->setRenderer(nullptr);
    view.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Runs one whole engine step and tells whether that step's frame was presented. Calling it twice
  // therefore means two frames, which is how the tests check that a change is shown once and then
  // left alone.
  bool presents() {
    world.step();
    return view->presented();
  }
  testing_support::TestWorld world{{}, {270, 480}};
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<platform::SdlRenderer> view;
};

// Each change must be presented on the step after it and nothing on the step after that, so a
// renderer that presents too often fails just as one that misses a change does.
TEST(WindowRenderer, PresentsOnlyFramesWhoseVisibleStateChanged) {
  WindowWorld w;
  ASSERT_TRUE(w.view) << SDL_GetError();
  eng::SpriteRenderer* sprite = nullptr;
  eng::TextLabel* label = nullptr;
  eng::ParticleBurst* burst = nullptr;
  eng::Object* mover = nullptr;
  w.world.open("S", [&](eng::Screen& s) {
    mover = s.createObject("mover");
    sprite = mover->addComponent<eng::SpriteRenderer>("white", eng::Vec2{1, 1});
    eng::Object* t = s.createObject("label");
    label = t->addComponent<eng::TextLabel>("12", 0.8f);
    label->color = eng::Color::rgb(255, 255, 255);
    eng::Object* b = s.createObject("burst");
    burst = b->addComponent<eng::ParticleBurst>();
    // Off until the end: moving particles would make the unchanged frames below differ.
    burst->setEnabled(false);
  });
  EXPECT_TRUE(w.presents()) << "the first frame";
  EXPECT_FALSE(w.presents()) << "nothing changed";
  EXPECT_FALSE(w.presents());

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up, none is undone. Those to the mover come before it is hidden, because
  // afterwards they would alter nothing visible and no present would be due.
  const Change changes[] = {
      {"moved", [&] { mover->localPosition.x += 0.5f; }},
      {"turned", [&] { mover->localRotation = 10; }},
      {"recoloured", [&] { sprite->color = eng::Color::rgb(255, 0, 0); }},
      {"resized",
       [&] {
         sprite->size = {2, 1};
       }},
      {"another picture", [&] { sprite->sprite = "heart"; }},
      {"text", [&] { label->text = "13"; }},
      {"text colour", [&] { label->color = eng::Color::rgb(0, 255, 0); }},
      {"hidden", [&] { mover->setActive(false); }},
      {"notice", [&] { w.view->showNotice("Copied", 100); }},
      {"background", [&] { w.world.screen().camera().background = eng::Color::rgb(1, 2, 3); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_TRUE(w.presents());
    EXPECT_FALSE(w.presents());
  }
  burst->setEnabled(true);  // particles move every frame while they live
  // Several steps in a row, with nothing applied between them: the particles' own movement has to
  // be enough.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.presents()) << i;
}

// The software window draws only the rectangles that changed; every pixel must
// still be what drawing the whole frame gives.
TEST(WindowRenderer, PartialFramesShowExactlyWhatWholeFramesDo) {
  WindowWorld w;
  ASSERT_TRUE(w.view) << SDL_GetError();
  // The reference has a window and an SDL renderer of its own, so neither picture can be drawn
  // over the other.
  SDL_Window* wholeWindow = SDL_CreateWindow("whole", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(wholeWindow);
  SDL_Renderer* wholeSdl =
      platform::createRenderer(wholeWindow, platform::RendererMode::Software).renderer;
  ASSERT_TRUE(wholeSdl);
  {
    // Shares the engine with the view under test but is not set as its renderer, so it draws when
    // asked to. The block ends its life before the SDL renderer it draws with is destroyed.
    platform::SdlRenderer whole(*w.world.engine, wholeSdl, true);
    whole.setPartialFrames(false);
    whole.setStillLayer(false);  // every frame from its background up
    eng::Object *ball = nullptr, *brick = nullptr, *turner = nullptr;
    eng::SpriteRenderer* brickSprite = nullptr;
    eng::TextLabel* score = nullptr;
    eng::ParticleBurst* burst = nullptr;
    w.world.open("S", [&](eng::Screen& s) {
      s.camera().background = eng::Color::rgb(20, 30, 60);
      auto* back =
          s.createObject("back")->addComponent<eng::SpriteRenderer>("white", eng::Vec2{6, 3});
      // Half see-through, so a rectangle redrawn without its background first would show. Over the
      // background's green of 30, one blend of 153 gives about 92; a second blend on top would
      // give about 122.
      back->color = eng::Color{0.2f, 0.6f, 0.4f, 0.5f};  // blended over the background
      brick = s.createObject("brick");
      brickSprite = brick->addComponent<eng::SpriteRenderer>("white", eng::Vec2{1.5f, 0.5f});
      brickSprite->color = eng::Color::rgb(200, 120, 40);
      brickSprite->sortingOrder = 1;
      ball = s.createObject("ball");
      auto* b = ball->addComponent<eng::SpriteRenderer>("heart", eng::Vec2{0.6f, 0.6f});
      // Above the brick's order of 1, so the ball covers the brick until a later step raises the
      // brick to 3.
      b->sortingOrder = 2;
      turner = s.createObject("turner");
      turner->localPosition = {-1, -2, 0};
      turner->addComponent<eng::SpriteRenderer>("heart", eng::Vec2{1, 1})->sortingOrder = 1;
      score = s.createObject("score")->addComponent<eng::TextLabel>("10", 0.8f);
      score->object().localPosition = {0, 3, 0};
      eng::Object* p = s.createObject("burst");
      p->localPosition = {1, 1, 0};
      burst = p->addComponent<eng::ParticleBurst>();
      burst->setEnabled(false);
    });
    // Compares the frame the last engine step left in the window with one the reference draws now
    // from the same screen. It must follow a step, or a change just applied would be in the
    // reference alone. The sizes are asserted first because the loop indexes both buffers by the
    // length of one.
    auto same = [&](const char* what) {
      std::vector<uint32_t> a, b;
      int aw = 0, ah = 0, bw = 0, bh = 0;
      whole.draw(w.world.screen());
      ASSERT_TRUE(w.view->readFrame(a, aw, ah));
      ASSERT_TRUE(whole.readFrame(b, bw, bh));
      ASSERT_EQ(aw, bw);
      ASSERT_EQ(ah, bh);
      size_t differ = 0;
      for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
      EXPECT_EQ(differ, 0u) << what;
    };
    w.world.step();
    same("the first frame");
    struct Step {
      const char* what;
      std::function<void()> apply;
    };
    // The steps build on each other, so each partial frame starts from the pixels the earlier ones
    // left. A move has to repair the place left as well as draw the new one, and an error left
    // behind would still show in later comparisons.
    const Step steps[] = {
        {"the ball moves over the brick",
         [&] {
           ball->localPosition = {0.4f, 0.1f, 0};
         }},
        {"and on, half a pixel", [&] { ball->localPosition.x += 0.013f; }},
        {"a turn", [&] { turner->localRotation = 33; }},
        {"the score", [&] { score->text = "120"; }},
        {"the brick above the ball", [&] { brickSprite->sortingOrder = 3; }},
        {"the brick goes", [&] { brick->setActive(false); }},
        {"it comes back elsewhere",
         [&] {
           // Shown again and moved before the same step, so the brick must appear at its new place
           // with nothing at the old one.
           brick->setActive(true);
           brick->localPosition = {-1.5f, -3.9f, 0};  // partly off the frame
         }},
        {"particles", [&] { burst->setEnabled(true); }},
        {"they move", [] {}},
        {"a notice",
         [&] {
           // A notice belongs to a renderer, not to the screen, so both are given it; with one
           // alone the pictures would differ.
           w.view->showNotice("Copied", 100);
           whole.showNotice("Copied", 100);
         }},
        {"the background",
         [&] { w.world.screen().camera().background = eng::Color::rgb(1, 2, 3); }},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      s.apply();
      w.world.step();
      same(s.what);
    }
  }
  SDL_DestroyRenderer(wholeSdl);
  SDL_DestroyWindow(wholeWindow);
}

// The start screen's backdrop (every row one colour, far larger than the
// screen) is kept as its one-pixel column and its rows filled: the window's
// frames, drawn whole, in changed rectangles and over the still layer, are
// those drawn from the backdrop kept at full width; tinted or see-through it
// is stretched instead, the same pixels again. A headless frame is the same.
TEST(WindowRenderer, ABackdropKeptAsItsColumnDrawsTheSamePixels) {
  // Three renderers draw one screen: the window's view with its shortcuts on, a full one with
  // partial frames, still layer and picture columns off as the reference, and a headless one on a
  // surface.
  WindowWorld w;
  ASSERT_TRUE(w.view) << SDL_GetError();
  SDL_Window* fullWindow = SDL_CreateWindow("full", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(fullWindow);
  SDL_Renderer* fullSdl =
      platform::createRenderer(fullWindow, platform::RendererMode::Software).renderer;
  ASSERT_TRUE(fullSdl);
  // The headless renderer draws into this surface, so the surface is freed after that renderer is
  // destroyed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(surface);
  SDL_Renderer* headlessSdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(headlessSdl);
  {
    platform::SdlRenderer full(*w.world.engine, fullSdl, true);
    full.setPartialFrames(false);
    full.setStillLayer(false);
    // Keeps the backdrop at full width, which makes this the picture the column has to reproduce.
    full.setPictureColumns(false);
    platform::SdlRenderer headless(*w.world.engine, headlessSdl, false);
    eng::Object* ball = nullptr;
    eng::SpriteRenderer* back = nullptr;
    eng::TextLabel* score = nullptr;
    w.world.open("S", [&](eng::Screen& s) {
      // Sixteen units fill the 480 rows, so a unit is 30 pixels.
      s.camera().halfHeight = 8;
      eng::Object* b = s.createObject("backdrop");
      b->localPosition = {0.3f, -0.7f, 0};
      // 48 units make 1440 pixels each way, so even off centre by 9 and 21 pixels the backdrop
      // covers the whole 270 by 480 frame.
      back = b->addComponent<eng::SpriteRenderer>("background", eng::Vec2{48, 48});
      ball = s.createObject("ball");
      ball->addComponent<eng::SpriteRenderer>("heart", eng::Vec2{0.6f, 0.6f})->sortingOrder = 2;
      score = s.createObject("score")->addComponent<eng::TextLabel>("10", 0.8f);
      score->object().localPosition = {0, 3, 0};
      score->sortingOrder = 1;
    });
    auto same = [&](const char* what) {
      std::vector<uint32_t> a, b, c;
      int aw = 0, ah = 0, bw = 0, bh = 0, cw = 0, ch = 0;
      // The engine's step has already drawn the window's view; the other two are not the engine's
      // renderer and must be drawn here, from the same state.
      full.draw(w.world.screen());
      headless.draw(w.world.screen());
      ASSERT_TRUE(w.view->readFrame(a, aw, ah));
      ASSERT_TRUE(full.readFrame(b, bw, bh));
      ASSERT_TRUE(headless.readFrame(c, cw, ch));
      ASSERT_EQ(std::make_pair(aw, ah), std::make_pair(bw, bh));
      ASSERT_EQ(std::make_pair(cw, ch), std::make_pair(bw, bh));
      size_t windowDiffers = 0, headlessDiffers = 0;
      for (size_t i = 0; i < b.size(); ++i) {
        windowDiffers += a[i] != b[i];
        headlessDiffers += c[i] != b[i];
      }
      EXPECT_EQ(windowDiffers, 0u) << what;
      EXPECT_EQ(headlessDiffers, 0u) << what;
    };
    w.world.step();
    same("the first frame");
    // The backdrop is held as a column (a few kilobytes, not a screenful).
    EXPECT_LT(w.view->variantBytes(), size_t(270) * 480);
    // The bound is 129,600 bytes, a quarter of a screenful at four bytes a pixel.
    EXPECT_LT(headless.variantBytes(), size_t(270) * 480);
    // The reference holds at least one full screenful, 518,400 bytes, which shows that switching
    // columns off took effect and the comparison is between two different ways of drawing.
    EXPECT_GE(full.variantBytes(), size_t(270) * 480 * 4);
    // Counts steps whose frame used the still layer. Equal pixels alone would not show that, as
    // they could also come from frames drawn whole.
    size_t overLayer = 0;
    struct Step {
      const char* what;
      std::function<void()> apply;
    };
    // Each look of the backdrop, plain, tinted and see-through, is followed by a move of the ball,
    // so it is tested both on the frame where it changes and on one where something else moves
    // over it.
    const Step steps[] = {
        {"the ball moves",
         [&] {
           ball->localPosition = {0.4f, 0.1f, 0};
         }},
        {"and on, half a pixel", [&] { ball->localPosition.x += 0.013f; }},
        {"and on", [&] { ball->localPosition.y -= 1.1f; }},
        {"the score", [&] { score->text = "120"; }},
        {"the ball moves again", [&] { ball->localPosition.x -= 2.3f; }},
        {"the backdrop tinted", [&] { back->color = eng::Color::rgb(200, 150, 255); }},
        {"the ball over the tinted backdrop", [&] { ball->localPosition.y += 0.7f; }},
        {"see-through",
         [&] {
           // White at alpha 0.6 leaves the picture's own colours and tests the blending alone.
           back->color = eng::Color{1, 1, 1, 0.6f};
         }},
        {"the ball over it", [&] { ball->localPosition.x += 0.9f; }},
        {"plain again", [&] { back->color = eng::Color::rgb(255, 255, 255); }},
        {"the ball last", [&] { ball->localPosition.y += 1.9f; }},
        {"and last", [&] { ball->localPosition.x -= 0.4f; }},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      s.apply();
      w.world.step();
      // Read for the frame just stepped; the comparison after it draws with the other two
      // renderers and leaves this view's frame alone.
      overLayer += w.view->lastFromLayer() > 0;
      same(s.what);
    }
    EXPECT_GT(overLayer, 0u);  // the still layer held the backdrop on some frames
  }
  // The three renderers in the block above are gone by now, so what they drew with can be
  // destroyed, each SDL renderer before its surface or window.
  SDL_DestroyRenderer(headlessSdl);
  SDL_FreeSurface(surface);
  SDL_DestroyRenderer(fullSdl);
  SDL_DestroyWindow(fullWindow);
}

// The CPU names are found inside longer driver strings, whatever stands around them, while a
// hardware name and an empty one are refused. Mode names are checked for both accepted words and
// one unknown word.
TEST(RendererChoice, NamesTheCpuRasterisersAndTheModes) {
  EXPECT_TRUE(platform::isCpuRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(platform::isCpuRasteriser("Gallium 0.4 on softpipe"));
  EXPECT_TRUE(platform::isCpuRasteriser("Software Rasterizer (swrast)"));
  EXPECT_FALSE(platform::isCpuRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(platform::isCpuRasteriser(""));
  // One variable serves both accepted modes: it holds Software when gpu is parsed, so the second
  // comparison passes only if the parser really wrote to it.
  platform::RendererMode m{};
  EXPECT_TRUE(platform::parseRendererMode("software", m));
  EXPECT_EQ(m, platform::RendererMode::Software);
  EXPECT_TRUE(platform::parseRendererMode("gpu", m));
  EXPECT_EQ(m, platform::RendererMode::Gpu);
  EXPECT_FALSE(platform::parseRendererMode("GL", m));
}

}  // namespace
