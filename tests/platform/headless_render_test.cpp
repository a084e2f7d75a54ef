// The headless renderer: what it draws, in what order, and the PNG it writes.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/render.h"
#include "tests/platform/render_support.h"

namespace {

using render_test::Frame;
using render_test::HeadlessWorld;

// The two constants hold one colour in two forms: the packed integer is compared with pixels read
// back, and the Color clears the camera. Change them together, or every untouched pixel counts as
// drawn.
constexpr uint32_t kBackground = 0x102030;
const eng::Color kBackgroundColor = eng::Color::rgb(0x10, 0x20, 0x30);

// Counts the pixels that are not the clear colour. The scene must have set its camera background
// to kBackgroundColor, otherwise the empty area is counted too. Alpha plays no part, as only the
// rgb value is compared.
int changedPixels(const Frame& f) {
  int n = 0;
  for (uint32_t p : f.px) n += render_test::rgbOf(p) != kBackground;
  return n;
}

// Sprites in several pictures and tints, world and UI text, and a particle burst.
void buildTestScene(eng::Screen& s) {
  s.camera().halfHeight = 8;
  s.camera().background = kBackgroundColor;
  const auto& names = art::pictureNames();
  // Lays up to twelve pictures out in rows of four. The row comes from integer division, so i = 5
  // lands in column 1 of row 1, at x = -3.5 + 2.3 = -1.2 and y = 4.5 - 2.3 = 2.2, turned by 75
  // degrees.
  for (size_t i = 0; i < 12 && i < names.size(); ++i) {
    eng::Object* o = s.createObject("sprite" + std::to_string(i));
    o->localPosition = {-3.5f + float(i % 4) * 2.3f, 4.5f - float(i / 4) * 2.3f, 0};
    o->localRotation = float(i) * 15;
    auto* sr = o->addComponent<eng::SpriteRenderer>(names[i], eng::Vec2{1.8f, 1.8f});
    sr->sortingOrder = int(i);
  }
  eng::Object* label = s.createObject("label");
  label->localPosition = {0, -3, 0};
  auto* t = label->addComponent<eng::TextLabel>("Morvane 123\nsecond line", 0.9f);
  t->color = eng::Color::rgb(255, 230, 120);

  eng::Object* canvas = s.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  eng::Object* title = s.createObject("title", canvas);
  // Under the canvas, positions and text sizes are in canvas units, hence 800 and 110 where the
  // world label above has -3 and 0.9.
  title->localPosition = {0, 800, 0};
  title->addComponent<eng::TextLabel>("SCORE 4500", 110.0f)->color = eng::Color::rgb(120, 255, 160);

  eng::Object* burst = s.createObject("burst");
  burst->localPosition = {0, -6, 0};
  auto* pb = burst->addComponent<eng::ParticleBurst>();
  pb->startColor = eng::Color::rgb(255, 120, 40);
  pb->startSize = 0.5f;
  pb->maxParticles = 40;
  pb->lifetime = 3;
  pb->destroyWhenDone = false;
}

TEST(HeadlessRender, TestSceneWritesAPngOfTheWindowSizeThatIsNotBlank) {
  HeadlessWorld hw({540, 960});
  ASSERT_TRUE(hw.video) << "headless SDL did not start";
  hw.world.open("Scene", buildTestScene);
  hw.world.step(10);
  testing_support::TempDir dir;
  const std::string path = dir.path + "/shot.png";
  ASSERT_TRUE(hw.world.host->screenshot(path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // A PNG may load in several pixel formats. Converting to ARGB8888 makes each pixel one 32-bit
  // word, so masking off the top byte leaves rgb in the same layout as kBackground.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the check below, so that a failed conversion does not leave the loaded surface
  // behind when the assertion returns.
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 540);
  EXPECT_EQ(img->h, 960);
  std::set<uint32_t> colours;
  int changed = 0;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x) {
      // The pitch is in bytes and may include padding, so rows are found with pitch / 4 and not
      // with the width.
      const uint32_t p =
          static_cast<const uint32_t*>(img->pixels)[y * (img->pitch / 4) + x] & 0xffffffu;
      colours.insert(p);
      changed += p != kBackground;
    }
  SDL_FreeSurface(img);
  EXPECT_GE(colours.size(), 16u);
  // At least a twentieth of the picture must differ from the background: more than 25920 of 518400
  // pixels. Together with the sixteen colours this rules out a blank or one-coloured shot without
  // tying the test to exact artwork.
  EXPECT_GT(changed, 540 * 960 / 20);
}

TEST(HeadlessRender, ScreenshotHasTheWindowSizeForOtherSizes) {
  HeadlessWorld hw({333, 777});
  ASSERT_TRUE(hw.video);
  hw.world.open("Scene", buildTestScene);
  hw.world.step();
  const Frame f = hw.frame();
  EXPECT_EQ(f.width, 333);
  EXPECT_EQ(f.height, 777);
  EXPECT_GT(changedPixels(f), 0);
}

TEST(HeadlessRender, TextLabelsDrawInTheirColour) {
  HeadlessWorld hw;
  ASSERT_TRUE(hw.video);
  hw.world.open("Scene", [](eng::Screen& s) {
    s.camera().background = kBackgroundColor;
    auto* t = s.createObject("label")->addComponent<eng::TextLabel>("Hello", 1.5f);
    t->color = eng::Color::rgb(255, 0, 0);
  });
  hw.world.step();
  const Frame f = hw.frame();
  int red = 0;
  // Only pure red counts. Pixels at the edge of a glyph that blend with the background are left
  // out, so the total stands for the solid inside of the letters.
  for (uint32_t p : f.px) red += render_test::rgbOf(p) == 0xff0000u;
  EXPECT_GT(red, 100);
}

// A character the font has no glyph for, and bytes that are not UTF-8, show as
// a question mark, never as an empty box; what the font has draws as it is.
TEST(HeadlessRender, ACharacterTheFontLacksShowsAsAQuestionMark) {
  // Each text is drawn in a world of its own with the same window, camera and label size, so two
  // results can be compared pixel for pixel and differ only through the text.
  auto pixels = [](const std::string& text) {
    HeadlessWorld hw({540, 200});
    hw.world.open("Scene", [&](eng::Screen& s) {
      s.camera().background = kBackgroundColor;
      s.camera().halfHeight = 2;
      s.createObject("label")->addComponent<eng::TextLabel>(text, 0.6f);
    });
    hw.world.step();
    return hw.frame().px;
  };
  struct Case {
    const char* text;
    const char* question;  // the same text with question marks
    bool lacking;          // the font lacks the characters: drawn as the question marks
  };
  // One mark stands for one character or one broken sequence, not for one byte: the two bytes left
  // of a cut three-byte character give a single mark, and so do the two bytes of the overlong
  // form, while two characters the font lacks give two.
  const Case cases[] = {
      {"PACK \u5173\u5361", "PACK ??", true},                         // another script
      {"A\U0001F3AE B", "A? B", true},                                // an emoji
      {"BAD\xffNAME", "BAD?NAME", true},                              // not UTF-8
      {"CUT \xe5\x85", "CUT ?", true},                                // a character cut short
      {"LONG \xc0\xaf", "LONG ?", true},                              // an overlong form
      {"\u0401\u041b\u041a\u0410 \u00c9T\u00c9", "???? ?T?", false},  // the font has these
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const std::vector<uint32_t> drawn = pixels(c.text);
    // The comparison works both ways. For the last case the pictures must differ, which fails if
    // characters the font does have are replaced as well.
    EXPECT_EQ(drawn == pixels(c.question), c.lacking);
  }
  EXPECT_NE(pixels("ONE\nTWO"), pixels("ONE?TWO"));  // a line break stays one
}

TEST(HeadlessRender, WrappedTextIsTallerThanOneLine) {
  // Gives the distance in pixels from the first drawn row to the last for one wrap width, measured
  // on the frame, so it needs no knowledge of how the label splits its lines.
  auto rows = [](float wrap) {
    HeadlessWorld hw;
    hw.world.open("Scene", [&](eng::Screen& s) {
      s.camera().background = kBackgroundColor;
      auto* t =
          s.createObject("label")->addComponent<eng::TextLabel>("one two three four five", 0.6f);
      t->wrapWidth = wrap;
    });
    hw.world.step();
    const Frame f = hw.frame();
    int top = f.height, bottom = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (render_test::rgbOf(f.at(x, y)) != kBackground)
          top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top;
  };
  // A wrap width of 0 is the single-line reference. More than twice its height means the wrapped
  // text takes several lines.
  EXPECT_GT(rows(2.0f), 2 * rows(0));
}

// A text wider than its label's maxWidth is drawn smaller, inside that width
// (and as tall as a line still), under any scale of its object; one that fits
// is left as it is.
TEST(HeadlessRender, TextNeverDrawsWiderThanItsMaxWidth) {
  struct Drawn {
    int width, height;
  };
  // Draws the text and returns the size of the box around all its drawn pixels, along with the
  // number of pixels to a world unit, so that callers can turn widths in units into pixels.
  auto drawn = [](float maxWidth, float scale) {
    HeadlessWorld hw({540, 960});
    float unitPx = 0;
    hw.world.open("Scene", [&](eng::Screen& s) {
      s.camera().background = kBackgroundColor;
      eng::Object* o = s.createObject("label");
      o->localScale = {scale, scale, 1};
      auto* t = o->addComponent<eng::TextLabel>("HOW OLD ARE YOU?", 0.4f);
      t->maxWidth = maxWidth;
      // halfHeight covers half of the 960 pixel window, so a unit is 960 / (2 * halfHeight)
      // pixels; a half height of 8 would give 60.
      unitPx = 960.0f / (2 * s.camera().halfHeight);
    });
    hw.world.step();
    const Frame f = hw.frame();
    int left = f.width, right = -1, top = f.height, bottom = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (render_test::rgbOf(f.at(x, y)) != kBackground) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return std::make_pair(Drawn{right - left + 1, bottom - top + 1}, unitPx);
  };
  // A maxWidth of 0 sets no limit, which gives the natural size the other measurements are held
  // against.
  const auto [free, unitPx] = drawn(0, 1);
  ASSERT_GT(free.width, 3 * unitPx);  // wider than the room given below
  ASSERT_LT(free.width, 540 - 20);    // and all on the screen
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    const Drawn fitted = drawn(2.5f, scale).first;
    // The limit is in the label's own units and shrinks with its object: at scale 0.5 a maxWidth
    // of 2.5 allows 1.25 units on the screen. The extra pixel leaves room for rounding at the
    // edges.
    EXPECT_LE(fitted.width, 2.5f * scale * unitPx + 1);
    EXPECT_GT(fitted.width, 2.0f * scale * unitPx);  // smaller, not gone
  }
  // One unit more than the text needs, so the label must not touch it: the size has to match the
  // free one exactly, in height as well as in width.
  const Drawn roomy = drawn(free.width / unitPx + 1, 1).first;
  EXPECT_EQ(roomy.width, free.width);
  EXPECT_EQ(roomy.height, free.height);
}

TEST(HeadlessRender, ParticleBurstDrawsItsParticles) {
  HeadlessWorld hw;
  ASSERT_TRUE(hw.video);
  hw.world.open("Scene", [](eng::Screen& s) {
    s.camera().background = kBackgroundColor;
    auto* pb = s.createObject("burst")->addComponent<eng::ParticleBurst>();
    pb->startColor = eng::Color::rgb(255, 255, 255);
    pb->startSize = 0.6f;
    pb->lifetime = 2;
  });
  hw.world.step(5);
  EXPECT_GT(changedPixels(hw.frame()), 50);
}

// A backdrop that covers the screen reaches every edge of a display wider or
// taller than its own size, wherever its centre is; a plain sprite of that size
// leaves the clear colour beside it.
TEST(HeadlessRender, ABackdropStretchesToCoverTheWholeDisplay) {
  struct Case {
    eng::Display display;
    eng::Vec3 centre;
    eng::Vec2 size;
  };
  const Case cases[] = {
      {{844, 390}, {0, 0, 0}, {10, 10}},    // landscape: short across
      {{1200, 300}, {3, -1, 0}, {12, 12}},  // off centre, both sides short
      {{300, 900}, {0, 2, 0}, {5, 12}},     // portrait: short at the bottom
      {{540, 960}, {-0.5f, 0, 0}, {2, 4}},  // short on both axes
  };
  // Each case runs first without coversScreen. That run must leave clear pixels, which proves the
  // sprite is too small by itself and that the covering run owes its full frame to the flag.
  for (const Case& c : cases)
    for (bool covers : {false, true}) {
      HeadlessWorld hw(c.display);
      ASSERT_TRUE(hw.video);
      hw.world.open("Scene", [&](eng::Screen& s) {
        s.camera().background = kBackgroundColor;
        eng::Object* o = s.createObject("backdrop");
        o->localPosition = c.centre;
        auto* sr = o->addComponent<eng::SpriteRenderer>("white", c.size);
        sr->color = eng::Color::rgb(200, 60, 90);
        sr->coversScreen = covers;
      });
      hw.world.step();
      const Frame f = hw.frame();
      int clear = 0;
      for (uint32_t p : f.px) clear += render_test::rgbOf(p) == kBackground;
      if (covers)
        EXPECT_EQ(clear, 0) << c.display.width << "x" << c.display.height;
      else
        EXPECT_GT(clear, 0) << c.display.width << "x" << c.display.height;
    }
}

// Overlap tests: the centre pixel shows whichever sprite is drawn last.
struct Overlap {
  // The screen owns both objects. a is created before b, so b comes later in the tree unless an
  // arrangement changes that.
  eng::Object* a;
  eng::Object* b;
};

// Draws the two sprites in a fresh world, with either one hidden on request, and returns the
// colour at the centre of b. The arrangement runs before the hiding, so it is the same in all the
// runs that are compared.
uint32_t centreWith(const std::function<void(eng::Screen&, Overlap&)>& arrange, bool showA,
                    bool showB) {
  // Both sprites share one picture, so the tint alone tells them apart.
  const std::string pa = render_test::opaqueCentrePicture(0);
  HeadlessWorld hw;
  hw.world.open("Scene", [&](eng::Screen& s) {
    s.camera().background = kBackgroundColor;
    Overlap o{s.createObject("a"), s.createObject("b")};
    o.a->addComponent<eng::SpriteRenderer>(pa, eng::Vec2{2, 2})->color =
        eng::Color::rgb(255, 40, 40);
    o.b->addComponent<eng::SpriteRenderer>(pa, eng::Vec2{2, 2})->color =
        eng::Color::rgb(40, 40, 255);
    arrange(s, o);
    // The flags can only hide. An object that the arrangement itself switched off stays off.
    o.a->setActive(showA && o.a->activeSelf());
    o.b->setActive(showB && o.b->activeSelf());
  });
  hw.world.step();
  const Frame f = hw.frame();
  // b is looked up again by name because the Overlap lives only inside the setup function. In the
  // run that shows only a it is inactive, and the result is dereferenced at once, so the search
  // has to find inactive objects too.
  const eng::Vec2 c = hw.world.screen().toScreen(*hw.world.screen().find("b", true));
  return render_test::rgbOf(f.at(int(c.x), int(c.y)));
}

// Draws a alone, b alone and then both, and checks which of the single colours the pair shows. The
// references are rendered because the picture's own colours mix with the tints, so the expected
// value can't be written down as a constant.
void expectOnTop(const std::function<void(eng::Screen&, Overlap&)>& arrange, bool bOnTop) {
  ASSERT_FALSE(render_test::opaqueCentrePicture().empty());
  const uint32_t onlyA = centreWith(arrange, true, false), onlyB = centreWith(arrange, false, true);
  // If both looked alike alone, the last comparison would pass whichever one was on top.
  ASSERT_NE(onlyA, onlyB);
  EXPECT_EQ(centreWith(arrange, true, true), bOnTop ? onlyB : onlyA);
}

TEST(HeadlessRenderOrder, LaterInTheTreeIsOnTop) {
  expectOnTop([](eng::Screen&, Overlap&) {}, true);
}

TEST(HeadlessRenderOrder, SortingOrderBeatsTreeOrder) {
  expectOnTop(
      [](eng::Screen&, Overlap& o) { o.a->getComponent<eng::SpriteRenderer>()->sortingOrder = 1; },
      false);
}

TEST(HeadlessRenderOrder, NearerTheCameraIsOnTopWithinASortingOrder) {
  // b is later in the tree and would win by that rule. Moving it to z = 1 puts it farther from the
  // camera, so a must show although the sorting orders are equal.
  expectOnTop([](eng::Screen&, Overlap& o) { o.b->localPosition.z = 1; }, false);
}

TEST(HeadlessRenderOrder, TheUiLayerIsOverTheWorld) {
  expectOnTop(
      [](eng::Screen& s, Overlap& o) {
        eng::Object* canvas = s.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        o.a->setParent(canvas, false);
        // The size is now read in canvas units, where the old 2 by 2 would be a speck that misses
        // the sampled pixel. b's sorting order of 100 shows that the layer is decided before the
        // order.
        o.a->getComponent<eng::SpriteRenderer>()->size = {300, 300};
        o.b->getComponent<eng::SpriteRenderer>()->sortingOrder = 100;
      },
      false);
}

TEST(HeadlessRenderOrder, InactiveObjectsAndDisabledComponentsDrawNothing) {
  HeadlessWorld hw;
  hw.world.open("Scene", [](eng::Screen& s) {
    s.camera().background = kBackgroundColor;
    const std::string pic = render_test::opaqueCentrePicture();
    eng::Object* parent = s.createObject("parent");
    s.createObject("child", parent)->addComponent<eng::SpriteRenderer>(pic, eng::Vec2{3, 3});
    // Two separate ways of hiding are drawn at once: a child that is active itself under an
    // inactive parent, and a disabled component on an active object. A single drawn pixel from
    // either fails the test.
    parent->setActive(false);
    s.createObject("off")
        ->addComponent<eng::SpriteRenderer>(pic, eng::Vec2{3, 3})
        ->setEnabled(false);
  });
  hw.world.step();
  EXPECT_EQ(changedPixels(hw.frame()), 0);
}

TEST(HeadlessRender, UnknownPicturesAreSkippedAndLoggedOnce) {
  HeadlessWorld hw;
  hw.world.open("Scene", [](eng::Screen& s) {
    s.camera().background = kBackgroundColor;
    s.createObject("x")->addComponent<eng::SpriteRenderer>("no such picture");
  });
  // Several steps, so that a message written on each frame would show up as more than one line in
  // the log.
  hw.world.step(3);
  EXPECT_EQ(changedPixels(hw.frame()), 0);
  int lines = 0;
  for (const auto& l : hw.world.engine->log().lines())
    lines += l.find("no such picture") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(HeadlessRender, NoticeShowsForTwoSecondsNearTheBottom) {
  HeadlessWorld hw;
  // The scene is empty, so whatever differs from the background is the notice.
  hw.world.open("Scene", [](eng::Screen& s) { s.camera().background = kBackgroundColor; });
  hw.world.step();
  hw.video->renderer().showNotice("Copied to the clipboard");
  hw.world.step();
  Frame f = hw.frame();
  int top = f.height;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (render_test::rgbOf(f.at(x, y)) != kBackground) top = std::min(top, y);
  EXPECT_GT(top, f.height / 2);
  hw.world.host->runSeconds(1.5);
  EXPECT_GT(changedPixels(hw.frame()), 0);
  // Brings the total to 1.5 + 0.6 = 2.1 seconds, just past the two the notice stays up.
  hw.world.host->runSeconds(0.6);
  EXPECT_EQ(changedPixels(hw.frame()), 0);
}

}  // namespace
