// The software renderer's picture cache: a screen's first frame drawn from the
// file is the frame drawn from scratch, pixel for pixel; a file that does not
// fit (damaged, cut, foreign, of another build or size, not a plain file) is
// never trusted, the pictures are drawn and the file is written anew; what a
// write cut short left behind goes at the next start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/picture_cache.h"
#include "tests/platform/render_support.h"

namespace {

using render_test::Frame;
using render_test::HeadlessWorld;

const std::string kBuild = "test build 1";

// Turned and mirrored sprites, a one-colour picture and a backdrop far larger
// than the display (drawn as its visible part); extra adds one more sprite.
void buildScene(eng::Screen& s, bool extra) {
  s.camera().halfHeight = 8;
  s.camera().background = eng::Color::rgb(0x10, 0x20, 0x30);
  const auto& names = art::pictureNames();
  eng::Object* back = s.createObject("backdrop");
  back->addComponent<eng::SpriteRenderer>(names[0], eng::Vec2{40, 60});
  for (size_t i = 1; i < 7 && i < names.size(); ++i) {
    eng::Object* o = s.createObject("sprite" + std::to_string(i));
    o->localPosition = {-3.5f + float(i % 3) * 3.0f, 4.0f - float(i / 3) * 3.0f, 0};
    o->localRotation = float(i) * 25;
    o->localScale = {i % 2 ? -1.0f : 1.0f, 1, 1};
    o->addComponent<eng::SpriteRenderer>(names[i], eng::Vec2{2.2f, 1.6f});
  }
  s.createObject("plain")->addComponent<eng::SpriteRenderer>("white", eng::Vec2{1, 1});
  if (extra) {
    eng::Object* o = s.createObject("extra");
    o->localPosition = {2, -5, 0};
    o->addComponent<eng::SpriteRenderer>(names[8], eng::Vec2{3, 3});
  }
}

struct Drawn {
  Frame frame;
  long drawn = 0, fromCache = 0;
  std::vector<std::string> log;
};

Drawn drawOnce(const std::string& folder, bool extra = false, const std::string& build = kBuild,
               eng::Display d = {360, 640}) {
  HeadlessWorld hw(d);
  Drawn r;
  if (!hw.video) return r;
  hw.video->renderer().setPictureCache(folder, build);
  hw.world.open("Scene", [&](eng::Screen& s) { buildScene(s, extra); });
  hw.world.step();
  r.frame = hw.frame();
  r.drawn = hw.video->renderer().picturesDrawn();
  r.fromCache = hw.video->renderer().picturesFromCache();
  r.log = hw.world.engine->log().lines();
  return r;
}

std::vector<char> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<char>& b) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(b.data(), long(b.size()));
}

bool mentions(const Drawn& r, const std::string& what) {
  for (const std::string& line : r.log)
    if (line.find(what) != std::string::npos) return true;
  return false;
}

TEST(PictureCache, TheNextRunTakesThePicturesFromTheFileAndShowsTheSameFrame) {
  testing_support::TempDir dir;
  const Drawn plain = drawOnce("");  // no cache at all
  ASSERT_GT(plain.drawn, 3) << "headless SDL did not start";
  const Drawn first = drawOnce(dir.path);
  EXPECT_EQ(first.fromCache, 0);
  EXPECT_EQ(first.drawn, plain.drawn);
  ASSERT_TRUE(std::filesystem::is_regular_file(dir.path + "/pictures-Scene.cache"));
  const Drawn second = drawOnce(dir.path);
  EXPECT_EQ(second.drawn, 0);
  EXPECT_EQ(second.fromCache, plain.drawn);
  EXPECT_EQ(second.frame.px, plain.frame.px);

  // A frame showing one picture more takes the rest and draws that one; the
  // file written then holds all of them.
  const Drawn plainMore = drawOnce("", true);
  const Drawn more = drawOnce(dir.path, true);
  EXPECT_EQ(more.drawn, 1);
  EXPECT_EQ(more.fromCache, plain.drawn);
  EXPECT_EQ(more.frame.px, plainMore.frame.px);
  const Drawn again = drawOnce(dir.path, true);
  EXPECT_EQ(again.drawn, 0);
  EXPECT_EQ(again.frame.px, plainMore.frame.px);

  // Another build or display size draws everything and keeps its own file.
  const Drawn otherBuild = drawOnce(dir.path, true, "test build 2");
  EXPECT_EQ(otherBuild.fromCache, 0);
  EXPECT_EQ(otherBuild.frame.px, plainMore.frame.px);
  const Drawn otherSize = drawOnce(dir.path, true, "test build 2", {400, 640});
  EXPECT_EQ(otherSize.fromCache, 0);
  EXPECT_EQ(drawOnce(dir.path, true, "test build 2", {400, 640}).drawn, 0);
}

TEST(PictureCache, AFileThatDoesNotFitIsNeverTrustedAndIsWrittenAnew) {
  testing_support::TempDir dir;
  const std::string path = dir.path + "/pictures-Scene.cache";
  const Drawn plain = drawOnce("");
  ASSERT_GT(plain.drawn, 3) << "headless SDL did not start";
  drawOnce(dir.path);
  const std::vector<char> good = bytesOf(path);
  ASSERT_GT(good.size(), 1000u);

  struct Case {
    const char* what;
    std::function<void(std::vector<char>&)> damage;
    const char* logged;  // the log's reason, or empty when none is logged
  };
  auto cutTo = [](size_t n) {
    return [n](std::vector<char>& b) { b.resize(std::min(n, b.size())); };
  };
  auto flip = [](std::function<size_t(size_t)> at) {
    return [at](std::vector<char>& b) { b[at(b.size())] ^= 0x5a; };
  };
  const Case cases[] = {
      {"empty", cutTo(0), "not a picture cache"},
      {"cut in its header", cutTo(12), "cut short"},
      {"cut in a picture", [](std::vector<char>& b) { b.resize(b.size() / 2); }, "cut short"},
      {"cut in the checksum", [](std::vector<char>& b) { b.resize(b.size() - 3); }, "cut short"},
      {"a pixel changed", flip([](size_t n) { return n / 2; }), "damaged"},
      {"the checksum changed", flip([](size_t n) { return n - 1; }), "damaged"},
      {"bytes past its end", [](std::vector<char>& b) { b.push_back(0); }, "past its end"},
      {"not ours", flip([](size_t) { return 0; }), "not a picture cache"},
      {"a byte of the first entry changed", flip([](size_t) { return 40; }), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes = good;
    c.damage(bytes);
    writeBytes(path, bytes);
    const Drawn r = drawOnce(dir.path);
    EXPECT_EQ(r.fromCache, 0);
    EXPECT_EQ(r.drawn, plain.drawn);
    EXPECT_EQ(r.frame.px, plain.frame.px);
    if (*c.logged) {
      EXPECT_TRUE(mentions(r, c.logged));
    }
    // Written anew: the next run takes everything from it.
    EXPECT_EQ(drawOnce(dir.path).drawn, 0);
  }

  // A link in the file's place is never followed: what it points at stays as it was.
  const std::string outside = dir.path + "/outside";
  writeBytes(outside, {'k', 'e', 'e', 'p'});
  std::filesystem::remove(path);
  std::filesystem::create_symlink(outside, path);
  EXPECT_EQ(drawOnce(dir.path).frame.px, plain.frame.px);
  EXPECT_EQ(bytesOf(outside), (std::vector<char>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(drawOnce(dir.path).drawn, 0);

  // A folder in its place: drawn every time, nothing kept, said once.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/inside");
  const Drawn blocked = drawOnce(dir.path);
  EXPECT_EQ(blocked.frame.px, plain.frame.px);
  EXPECT_TRUE(mentions(blocked, "no longer kept"));
  EXPECT_EQ(drawOnce(dir.path).drawn, plain.drawn);

  // A cache folder that cannot be made: the same.
  writeBytes(dir.path + "/file", {'x'});
  EXPECT_EQ(drawOnce(dir.path + "/file/sub").frame.px, plain.frame.px);
}

// A write cut short (a crash, a kill) leaves its temporary file: the next start
// removes it once it is a minute old, and nothing else of the folder.
TEST(PictureCache, AStartRemovesTheTemporaryFilesOfWritesCutShortAndNothingElse) {
  testing_support::TempDir dir;
  const std::string outside = dir.path + "/outside";
  const std::string folder = dir.path + "/cache";
  std::filesystem::create_directories(folder);
  writeBytes(outside, {'k', 'e', 'e', 'p'});
  enum Kind { File, Link, Folder };
  struct Case {
    const char* name;
    Kind kind;
    int ageSeconds;
    bool removed;
  };
  const Case cases[] = {
      {"pictures-Scene.cache.tmp.a1B2c3", File, 120, true},
      {"pictures-MainMenu.cache.tmp.ZZ09zz", File, 3600 * 24 * 30, true},
      {"pictures-Scene.cache.tmp.q1W2e3", File, 5, false},  // another copy writes it now
      {"pictures-Scene.cache.tmp.l1n2k3", Link, 120, false},
      {"pictures-Scene.cache.tmp.d1r2d3", Folder, 120, false},
      {"pictures-Scene.cache", File, 120, false},
      {"pictures-Scene.cache.tmp.a1B2c", File, 120, false},
      {"pictures-Scene.cache.tmp.a1B2c34", File, 120, false},
      {"pictures-Scene.cache.tmp.a1-2c3", File, 120, false},
      {"pictures-.cache.tmp.a1B2c3", File, 120, false},
      {"pictures-Sc.ne.cache.tmp.a1B2c3", File, 120, false},
      {"other-Scene.cache.tmp.a1B2c3", File, 120, false},
      {"notes.txt", File, 120, false},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/" + c.name;
    if (c.kind == File) writeBytes(path, {'x'});
    if (c.kind == Link) std::filesystem::create_symlink(outside, path);
    if (c.kind == Folder) std::filesystem::create_directory(path);
    const timespec times[2] = {{time(nullptr) - c.ageSeconds, 0},
                               {time(nullptr) - c.ageSeconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
  }
  const timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, outside.c_str(), old, 0), 0);

  // The cache folder named as a link is not followed either.
  std::filesystem::create_directory_symlink(folder, dir.path + "/linked");
  EXPECT_EQ(platform::removeStalePictureCacheTemps(dir.path + "/linked"), 0);

  const Drawn r = drawOnce(folder);
  ASSERT_GT(r.drawn, 3) << "headless SDL did not start";
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + c.name)),
              !c.removed)
        << c.name;
  EXPECT_EQ(bytesOf(outside), (std::vector<char>{'k', 'e', 'e', 'p'}));
  // The frame's own file was written and put in place beside them.
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/pictures-Scene.cache"));
  EXPECT_EQ(drawOnce(folder).drawn, 0);
}

// A writer slower than the frame (a busy machine): the pictures handed to it
// and not yet written stay within the cap and one picture, the frame is the
// same, and the file still holds every picture.
TEST(PictureCache, PicturesWaitingForASlowWriterStayWithinTheCap) {
  const eng::Display d{360, 640};
  const Drawn plain = drawOnce("");
  ASSERT_GT(plain.drawn, 3) << "headless SDL did not start";
  const size_t largest = size_t(d.width) * d.height * 4;  // the backdrop's visible part
  for (const size_t cap : {size_t(0), size_t(64) << 10}) {
    SCOPED_TRACE(cap);
    testing_support::TempDir dir;
    {
      eng::EngineConfig cfg;
      cfg.display = d;
      cfg.seed = 1;
      cfg.writerThread = true;
      eng::Engine engine(cfg);
      eng::Host host(engine);
      engine.files().setAfterEach(
          [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
      auto video = platform::HeadlessVideo::create(engine, d.width, d.height);
      ASSERT_TRUE(video);
      video->renderer().setPictureCache(dir.path, kBuild);
      video->renderer().setPictureCacheBacklog(cap);
      engine.registry().addScreen("Scene", [](eng::Screen& s) { buildScene(s, false); });
      engine.openScreen("Scene");
      host.step(1);
      Frame f;
      video->renderer().readFrame(f.px, f.width, f.height);
      EXPECT_EQ(f.px, plain.frame.px);
      EXPECT_EQ(video->renderer().picturesDrawn(), plain.drawn);
      EXPECT_GT(video->renderer().pictureCacheBacklogPeak(), 0u);
      EXPECT_LE(video->renderer().pictureCacheBacklogPeak(), cap + largest);
      engine.files().finish();
    }
    const Drawn next = drawOnce(dir.path);
    EXPECT_EQ(next.drawn, 0);
    EXPECT_EQ(next.fromCache, plain.drawn);
    EXPECT_EQ(next.frame.px, plain.frame.px);
  }
}

// A first frame's pictures made before the frame (listed from the screen as
// built, drawn on threads of their own): the frame is the one drawn from
// scratch, whatever of them it takes; pictures listed for another size are not
// taken; and what the frame took is kept in the cache like anything it drew.
TEST(PictureCache, PicturesMadeBeforeTheFirstFrameShowTheSameFrame) {
  const Drawn plain = drawOnce("");
  ASSERT_GT(plain.drawn, 3) << "headless SDL did not start";
  struct Case {
    const char* what;
    size_t budget;
    eng::Display listedAt;  // 0 x 0: the display's own size
    long taken;
  };
  const Case cases[] = {
      {"all of them", size_t(64) << 20, {0, 0}, plain.drawn},
      {"none: the frame needs more than the budget", size_t(64) << 10, {0, 0}, 0},
      {"listed for another size", size_t(64) << 20, {400, 720}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    {
      HeadlessWorld hw({360, 640});
      ASSERT_TRUE(hw.video);
      platform::SdlRenderer& view = hw.video->renderer();
      view.setPictureCache(dir.path, kBuild);
      hw.world.open("Scene", [](eng::Screen& s) { buildScene(s, false); });
      eng::Engine& engine = *hw.world.engine;
      const eng::Display own = engine.display();
      if (c.listedAt.width > 0) engine.display() = c.listedAt;
      auto ahead = platform::SdlRenderer::prepareFirstPictures(engine, c.budget);
      engine.display() = own;
      view.useFirstPictures(ahead);
      hw.world.step();
      EXPECT_EQ(hw.frame().px, plain.frame.px);
      EXPECT_EQ(view.picturesDrawn(), plain.drawn);
      EXPECT_EQ(view.picturesAhead(), c.taken);
    }
    const Drawn next = drawOnce(dir.path);
    EXPECT_EQ(next.fromCache, plain.drawn);
    EXPECT_EQ(next.frame.px, plain.frame.px);
  }
}

// Screens opened later draw their first frame's pictures side by side: the
// same frames, each picture made once.
TEST(PictureCache, AScreensFirstPicturesDrawnSideBySideShowTheSameFrame) {
  const Drawn plain = drawOnce("");
  const Drawn plainMore = drawOnce("", true);
  ASSERT_GT(plain.drawn, 3) << "headless SDL did not start";
  HeadlessWorld hw({360, 640});
  ASSERT_TRUE(hw.video);
  platform::SdlRenderer& view = hw.video->renderer();
  view.setFirstFramesSideBySide(size_t(64) << 20);
  hw.world.open("Scene", [](eng::Screen& s) { buildScene(s, false); });
  hw.world.step();
  EXPECT_EQ(hw.frame().px, plain.frame.px);
  EXPECT_EQ(view.picturesAhead(), plain.drawn);
  EXPECT_EQ(view.picturesDrawn(), plain.drawn);
  hw.world.open("More", [](eng::Screen& s) { buildScene(s, true); });
  hw.world.step();
  EXPECT_EQ(hw.frame().px, plainMore.frame.px);
  EXPECT_EQ(view.picturesDrawn(), plainMore.drawn);
}

// The reader alone: entries that no frame could have written are refused.
// The start screen's backdrop, kept as its one-pixel column, is written as
// that column and read back as one: the next run shows the frame drawn from
// the backdrop at full width.
TEST(PictureCache, ABackdropKeptAsItsColumnComesBackAsItsColumn) {
  testing_support::TempDir dir;
  struct Run {
    Frame frame;
    long fromCache = 0;
    size_t bytes = 0;
  };
  auto run = [](const std::string& folder, bool columns) {
    HeadlessWorld hw({360, 640});
    Run r;
    if (!hw.video) return r;
    hw.video->renderer().setPictureCache(folder, kBuild);
    hw.video->renderer().setPictureColumns(columns);
    hw.world.open("Start", [](eng::Screen& s) {
      s.camera().halfHeight = 8;
      s.createObject("backdrop")
          ->addComponent<eng::SpriteRenderer>("background", eng::Vec2{40, 60});
      s.createObject("heart")->addComponent<eng::SpriteRenderer>("heart", eng::Vec2{2, 2});
    });
    hw.world.step();
    r.frame = hw.frame();
    r.fromCache = hw.video->renderer().picturesFromCache();
    r.bytes = hw.video->renderer().variantBytes();
    return r;
  };
  const Run full = run("", false);
  ASSERT_GT(full.bytes, size_t(360) * 640 * 4) << "headless SDL did not start";
  const Run first = run(dir.path, true);
  EXPECT_LT(first.bytes, size_t(360) * 640);
  EXPECT_EQ(first.frame.px, full.frame.px);
  const Run second = run(dir.path, true);
  EXPECT_EQ(second.fromCache, 2);
  EXPECT_LT(second.bytes, size_t(360) * 640);
  EXPECT_EQ(second.frame.px, full.frame.px);
}

TEST(PictureCache, TheReaderRefusesWhatNoFrameWrites) {
  testing_support::TempDir dir;
  const std::string path = dir.path + "/f.cache";
  const platform::PictureCacheStamp stamp{"b", 10, 10};
  std::vector<uint32_t> px(200 * 200, 0xff00ff00u);
  std::vector<uint32_t> into;
  platform::PictureCacheReader to;
  to.onPicture = [&](const platform::CachedPictureKey&, int w, int h) {
    into.assign(size_t(w) * h, 0);
    return platform::PictureTarget{into.data(), w};
  };
  struct Case {
    const char* what;
    int w, h;
    const char* why;
  };
  const Case cases[] = {
      {"fits", 20, 20, ""},
      {"larger than a frame could show", 200, 200, "impossible picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      platform::PictureCacheWriter out(path);
      out.begin(stamp);
      out.picture({"white", c.w, c.h}, c.w, c.h, px.data());
      out.probe({"white", 4, 4, true, 0xffffffffu});
      ASSERT_EQ(out.finish(), "");
    }
    const std::string why = platform::readPictureCacheFile(path, stamp, to);
    if (*c.why) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    } else {
      EXPECT_EQ(why, "");
    }
  }
  EXPECT_EQ(platform::readPictureCacheFile(path, {"b", 10, 11}, to), "is of another display size");
  EXPECT_EQ(platform::readPictureCacheFile(path, {"c", 10, 10}, to), "is of another build");
  EXPECT_EQ(platform::readPictureCacheFile(dir.path + "/none", stamp, to), "missing");
  // Whether a start would take a file, by its stamp alone.
  {
    platform::PictureCacheWriter out(path);
    out.begin(stamp);
    out.picture({"white", 20, 20}, 20, 20, px.data());
    ASSERT_EQ(out.finish(), "");
  }
  EXPECT_TRUE(platform::pictureCacheFits(path, stamp));
  EXPECT_FALSE(platform::pictureCacheFits(path, {"b", 10, 11}));
  EXPECT_FALSE(platform::pictureCacheFits(path, {"c", 10, 10}));
  EXPECT_FALSE(platform::pictureCacheFits(dir.path + "/none", stamp));
  EXPECT_EQ(platform::pictureCachePath(dir.path, "../x"), "");
  EXPECT_EQ(platform::pictureCachePath("", "MainMenu"), "");
}

}  // namespace
