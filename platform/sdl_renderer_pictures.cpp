// Picture textures: on the GPU each picture once at its native size, on the
// software renderer ready-made variants at the size, turn and mirroring shown,
// each from a source drawn near that size; and the notice's rounded panels.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "art/pictures.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "platform/image_transform.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_renderer_frame.h"

namespace platform {

namespace {

// Ready-made software variants beyond this many bytes give way, least recently used first.
constexpr size_t kVariantBudgetBytes = 12u << 20;
// Variants shown in the frames before this one stay even beyond the budget: a
// picture that comes and goes (a button pushed and let go, a piece dragged over
// cells) is not made again each time it comes back.
constexpr long kVariantKeepFrames = 2;
// Software sources (pictures drawn near the size they are shown) beyond this give
// way too; one is drawn again when it is wanted again.
constexpr size_t kSourceBudgetBytes = 1u << 20;
// A software source is drawn at the smallest of these steps (2^(k/4) of its
// native size) that is at least the size shown, and never above native: sizes
// that change every frame (a popping piece, particles) share a source, and the
// copy made from it shrinks it by less than a fifth.
constexpr int kScaleStepsPerOctave = 4;
int sourceStep(int w, int h, int nativeW, int nativeH) {
  const double need = std::max(double(w) / std::max(1, nativeW), double(h) / std::max(1, nativeH));
  if (need >= 1) return 0;
  int k = static_cast<int>(std::ceil(std::log2(std::max(need, 1e-4)) * kScaleStepsPerOctave));
  while (std::exp2(double(k) / kScaleStepsPerOctave) < need) ++k;  // rounding of log2
  return std::min(k, 0);
}
float stepScale(int k) {
  return static_cast<float>(std::exp2(double(k) / kScaleStepsPerOctave));
}
// Solid-colour pictures are found on a copy about this many pixels across.
constexpr int kSolidProbePx = 32;

// A rounded rectangle with a soft one-pixel edge, dark and mostly opaque.
SDL_Surface* roundedPanel(int w, int h, int radius) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float cx = std::clamp(x + 0.5f, float(radius), float(w - radius));
      const float cy = std::clamp(y + 0.5f, float(radius), float(h - radius));
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
      const Uint32 a = static_cast<Uint32>(cover * 225.0f);
      px[y * pitch + x] = (a << 24) | 0x00181c28u;
    }
  return s;
}

}  // namespace

using renderer_detail::channel;
using renderer_detail::sdlError;
using renderer_detail::textureFromSurface;

void SdlRenderer::drawAhead(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  // Pictures are drawn by pure functions, so a frame that needs several new ones
  // (the first frame above all) draws them side by side; two threads at most, as
  // each holds its own drawing canvases.
  if (names.size() < 2 || std::thread::hardware_concurrency() < 2) return;
  std::vector<art::Image> images(names.size());
  std::thread helper([&] {
    for (size_t i = 1; i < names.size(); i += 2) images[i] = art::drawPicture(names[i]);
  });
  for (size_t i = 0; i < names.size(); i += 2) images[i] = art::drawPicture(names[i]);
  helper.join();
  for (size_t i = 0; i < names.size(); ++i) drawnAhead_[names[i]] = std::move(images[i]);
#endif
}

// The pictures of a screen's first frame, made on threads of their own: one
// job per source (drawn once, then each variant of it); each job's results
// are written by the thread that took it and read only after the join.
class SdlRenderer::FirstPictures {
 public:
  struct Job {
    std::string name;
    float scale = 1;
    std::vector<VariantKey> keys;
    std::vector<art::Image> made;  // one per key
  };
  ~FirstPictures() { join(); }
  // Takes jobs until none is left, on threads of its own.
  void work() {
    for (size_t i; (i = next_.fetch_add(1)) < jobs.size();) {
      Job& job = jobs[i];
      const art::Image source = art::drawPicture(job.name, job.scale);
      if (source.width > 0 && source.height > 0)
        for (const VariantKey& key : job.keys)
          job.made.push_back(variantImage(source, key, columns));
      const std::lock_guard lock(mutex_);
      done_.push_back(i);
      madeOne_.notify_one();
    }
  }
  // Hands each job to take as soon as it is done (on the caller's thread), until all are.
  void takeAsDone(const std::function<void(Job&)>& take) {
    for (size_t taken = 0; taken < jobs.size();) {
      std::vector<size_t> done;
      {
        std::unique_lock lock(mutex_);
        madeOne_.wait(lock, [&] { return !done_.empty(); });
        done.swap(done_);
      }
      for (size_t i : done) take(jobs[i]);
      taken += done.size();
    }
  }
  void start(int threads) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
#else
    (void)threads;
    work();
#endif
  }
  void join() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  std::vector<Job> jobs;
  bool columns = true;  // backdrops of one-colour rows made as their columns
  std::map<std::string, CachedTexture> probes;  // native size and colour, no texture

 private:
  std::atomic<size_t> next_{0};
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable madeOne_;
  std::vector<size_t> done_;  // jobs done and not yet taken
};

namespace {

int pictureThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u));
}

}  // namespace

std::shared_ptr<SdlRenderer::FirstPictures> SdlRenderer::planFirstPictures(
    SdlRenderer& lister, eng::Screen& screen, size_t budgetBytes, const SdlRenderer* have) {
  lister.gather(&screen);
  auto ahead = std::make_shared<FirstPictures>();
  ahead->columns = lister.columns_;
  for (const auto& [name, p] : lister.pictures_)
    if (!have || !have->pictures_.count(name)) ahead->probes[name] = p;
  // All or none: made ahead, a frame's pictures are all held at once, beside
  // the textures made of them; a frame needing more than the budget is drawn
  // as before, a source at a time. Largest first, each source's variants together.
  auto bytesOf = [](const VariantKey& k) {
    return k.crop.w > 0 ? size_t(k.crop.w) * k.crop.h * 4 : size_t(k.w) * k.h * 4;
  };
  std::vector<VariantKey> keys;
  size_t bytes = 0;
  for (const VariantKey& key : lister.listed_)
    if (!have || (!have->variants_.count(key) && !have->cached_.count(key) &&
                  !have->firstMade_.count(key))) {
      keys.push_back(key);
      bytes += bytesOf(key);
    }
  if (bytes > budgetBytes) return ahead;  // the probes only
  std::stable_sort(keys.begin(), keys.end(), [&](const VariantKey& a, const VariantKey& b) {
    return bytesOf(a) > bytesOf(b);
  });
  std::map<SourceKey, size_t> jobOf;
  for (const VariantKey& key : keys) {
    const CachedTexture& p = lister.pictures_.at(key.name);
    const SourceKey source{key.name, sourceStep(key.w, key.h, p.w, p.h)};
    auto [it, fresh] = jobOf.emplace(source, ahead->jobs.size());
    if (fresh) ahead->jobs.push_back({key.name, stepScale(source.second), {}, {}});
    ahead->jobs[it->second].keys.push_back(key);
  }
  return ahead;
}

std::shared_ptr<SdlRenderer::FirstPictures> SdlRenderer::prepareFirstPictures(eng::Engine& engine,
                                                                              size_t budgetBytes) {
  eng::Screen* screen = engine.screen();
  if (!screen) return nullptr;
  SdlRenderer lister(engine, Listing{});
  std::shared_ptr<FirstPictures> ahead = planFirstPictures(lister, *screen, budgetBytes, nullptr);
  ahead->start(pictureThreads());
  return ahead;
}

void SdlRenderer::drawFirstSideBySide(eng::Screen& screen) {
  SdlRenderer lister(engine_, Listing{});
  lister.pictures_ = pictures_;  // probes made already are not made again
  lister.missing_ = missing_;
  lister.columns_ = columns_;
  std::shared_ptr<FirstPictures> ahead = planFirstPictures(lister, screen, sideBySideBudget_, this);
  for (auto& [name, p] : ahead->probes)
    if (!pictures_.count(name) && !missing_.count(name)) pictures_[name] = p;
  if (ahead->jobs.size() < 2) return;  // the frame draws it
  // Each picture becomes its texture as soon as it is made, so that made
  // pictures do not pile up waiting for the frame.
  ahead->start(pictureThreads());
  ahead->takeAsDone([this](FirstPictures::Job& job) {
    for (size_t i = 0; i < job.made.size(); ++i) {
      holdCacheBacklog();
      if (keepVariant(job.keys[i], std::move(job.made[i]))) ++picturesAhead_;
    }
    job.made.clear();
  });
  ahead->join();
}

void SdlRenderer::useFirstPictures(const std::shared_ptr<FirstPictures>& ahead) {
  if (!ahead || !software_) return;
  ahead->join();
  for (auto& [name, p] : ahead->probes)
    if (!pictures_.count(name) && !missing_.count(name)) pictures_[name] = p;
  for (FirstPictures::Job& job : ahead->jobs)
    for (size_t i = 0; i < job.made.size(); ++i) firstMade_[job.keys[i]] = std::move(job.made[i]);
  ahead->jobs.clear();
}

void SdlRenderer::blit(const std::string& name, SDL_FPoint c, float w, float h, float deg,
                       bool flipX, bool flipY, SDL_Color tint) {
  CachedTexture* t = nullptr;
  SDL_FRect dst{};
  const bool turned = std::fmod(deg, 360.0f) != 0.0f;
  if (!turned) {
    // A picture of one colour is a filled rectangle: nothing to scale or blend per texel.
    CachedTexture* p = picture(name);
    if (!p) return;
    if (p->solid) {
      SDL_FRect r{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
      if (software_) {  // the same whole pixels a ready-made variant would cover
        r.w = std::max(1.0f, std::round(w));
        r.h = std::max(1.0f, std::round(h));
        r.x = std::round(c.x - r.w * 0.5f);
        r.y = std::round(c.y - r.h * 0.5f);
      }
      Command cmd{nullptr, r.x, r.y, r.w, r.h};
      auto times = [](uint32_t v, int shift, Uint8 m) {
        return static_cast<uint8_t>((((v >> shift) & 0xffu) * m + 127) / 255);
      };
      cmd.r = times(p->color, 16, tint.r);
      cmd.g = times(p->color, 8, tint.g);
      cmd.b = times(p->color, 0, tint.b);
      cmd.a = times(p->color, 24, tint.a);
      emit(cmd);
      return;
    }
  }
  if (software_) {
    // A ready-made image of exactly the drawn pixels, copied without scaling.
    const int iw = std::max(1, static_cast<int>(std::lround(w))),
              ih = std::max(1, static_cast<int>(std::lround(h)));
    float turn = std::fmod(deg, 360.0f);
    if (turn < 0) turn += 360.0f;
    const int halfDegrees = static_cast<int>(std::lround(turn * 2)) % 720;
    const int x0 = static_cast<int>(std::round(c.x - iw * 0.5f)),
              y0 = static_cast<int>(std::round(c.y - ih * 0.5f));
    const int vx0 = std::max(0, x0), vy0 = std::max(0, y0);
    const int vx1 = std::min(display_.width, x0 + iw), vy1 = std::min(display_.height, y0 + ih);
    const bool huge = double(iw) * ih > 2.0 * display_.width * display_.height;
    if (huge && halfDegrees == 0 && !flipX && !flipY && vx1 > vx0 && vy1 > vy0) {
      // A backdrop larger than the screen: a copy of the visible part only.
      t = variant(name, iw, ih, 0, false, false, {vx0 - x0, vy0 - y0, vx1 - vx0, vy1 - vy0});
      if (!t) return;
      dst = {float(vx0), float(vy0), float(vx1 - vx0), float(vy1 - vy0)};
    } else {
      t = variant(name, iw, ih, halfDegrees, flipX, flipY, Crop{});
      if (!t) return;
      dst = {std::round(c.x - t->w * 0.5f), std::round(c.y - t->h * 0.5f), float(t->w),
             float(t->h)};
    }
  } else {
    t = picture(name);
    if (!t) return;
    dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  }
  const int flip =
      software_ ? 0 : (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  Command cmd{t->tex, dst.x, dst.y, dst.w, dst.h};
  cmd.r = tint.r;
  cmd.g = tint.g;
  cmd.b = tint.b;
  cmd.a = tint.a;
  // Untinted, a column's rows are filled; tinted, it is stretched (and taken whole).
  if (!t->column.empty() && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)
    cmd.rows = &t->column;
  if (!software_ && (flip != 0 || turned)) {
    cmd.turned = true;
    cmd.angle = -deg;  // SDL turns clockwise on screen
    cmd.pivotX = cmd.pivotY = -1;
    cmd.flip = flip;
  }
  mix(name);
  mixValue(deg);  // a software variant is turned and mirrored before it is copied
  mixValue(flipX);
  mixValue(flipY);
  emit(cmd);
}

SdlRenderer::CachedTexture* SdlRenderer::variant(const std::string& name, int w, int h,
                                                 int halfDegrees, bool flipX, bool flipY,
                                                 Crop crop) {
  VariantKey key{name, w, h, halfDegrees, (flipX ? 1 : 0) | (flipY ? 2 : 0), crop};
  if (auto it = variants_.find(key); it != variants_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (CachedTexture* kept = fromCache(key)) return kept;
  CachedTexture* p = picture(name);
  if (!p) return nullptr;
  p->lastUsed = frame_;
  if (listing_) {
    listed_.insert(key);
    return nullptr;
  }
  if (auto first = firstMade_.find(key); first != firstMade_.end()) {
    art::Image img = std::move(first->second);
    firstMade_.erase(first);
    ++picturesAhead_;
    return keepVariant(key, std::move(img));
  }
  holdCacheBacklog();
  const SourceKey sourceKey{name, sourceStep(w, h, p->w, p->h)};
  auto source = sources_.find(sourceKey);
  if (source == sources_.end()) {
    art::Image drawn = art::drawPicture(name, stepScale(sourceKey.second));
    if (drawn.width <= 0 || drawn.height <= 0) return nullptr;
    sourceBytes_ += drawn.pixels.size() * 4;
    source = sources_.emplace(sourceKey, Source{std::move(drawn), frame_}).first;
  }
  source->second.lastUsed = frame_;
  art::Image img = variantImage(source->second.image, key, columns_);
  trimSources(sourceKey);
  return keepVariant(key, std::move(img));
}

art::Image SdlRenderer::variantImage(const art::Image& src, const VariantKey& key, bool columns) {
  const Crop& crop = key.crop;
  return crop.w > 0 ? scaleRegion(src, key.w, key.h, crop.x, crop.y, crop.w, crop.h, columns)
                    : transformImage(src, key.w, key.h, key.halfDegrees * 0.5f,
                                     (key.flips & 1) != 0, (key.flips & 2) != 0);
}

std::vector<uint32_t> SdlRenderer::columnOf(const art::Image& img) {
  std::vector<uint32_t> column;
  if (img.width < 1 || img.height < 1 || img.pixels.size() < size_t(img.width) * img.height)
    return column;
  for (int y = 0; y < img.height; ++y) {
    const uint32_t* row = img.pixels.data() + size_t(y) * img.width;
    if ((row[0] >> 24) != 0xffu) return {};
    for (int x = 1; x < img.width; ++x)
      if (row[x] != row[0]) return {};
  }
  column.reserve(size_t(img.height));
  for (int y = 0; y < img.height; ++y) column.push_back(img.pixels[size_t(y) * img.width]);
  return column;
}

SdlRenderer::CachedTexture* SdlRenderer::keepVariant(const VariantKey& key, art::Image img) {
  // The visible part of a backdrop whose every row is one colour comes as its column.
  std::vector<uint32_t> column;
  if (key.crop.w > 1 && img.width == 1) column = columnOf(img);
  SDL_Texture* tex = textureFromImage(img);
  if (!tex) return nullptr;
  ++picturesDrawn_;
  variantBytes_ += size_t(img.width) * img.height * 4;
  trimVariants();
  CachedTexture& made = variants_[key] = CachedTexture{tex, img.width, img.height, frame_};
  made.column = std::move(column);
  if (cacheFrame_) keepDrawn(key, std::move(img));
  return &made;
}

SDL_Texture* SdlRenderer::textureFromImage(const art::Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() < size_t(img.width) * img.height)
    return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width,
                                         img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFromSurface(r_, s);
  SDL_FreeSurface(s);
  return tex;
}

SdlRenderer::CachedTexture* SdlRenderer::picture(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return &it->second;
  if (missing_.count(name)) return nullptr;
  if (software_) return softwarePicture(name);
  art::Image img;
  if (auto ahead = drawnAhead_.find(name); ahead != drawnAhead_.end()) {
    img = std::move(ahead->second);
    drawnAhead_.erase(ahead);
  } else {
    img = art::drawPicture(name);
  }
  const bool drawn =
      img.width > 0 && img.height > 0 && img.pixels.size() >= size_t(img.width) * img.height;
  if (!drawn) {
    engine_.log().info("No picture named " + name);
    missing_.insert(name);
    return nullptr;
  }
  const bool solid = std::all_of(img.pixels.begin(), img.pixels.end(),
                                 [&](uint32_t p) { return p == img.pixels[0]; });
  SDL_Texture* tex = textureFromImage(img);  // a turned solid picture still needs its texture
  if (!tex) {
    engine_.log().error(sdlError("Picture texture " + name));
    missing_.insert(name);
    return nullptr;
  }
  CachedTexture& c = pictures_[name] = CachedTexture{tex, img.width, img.height, frame_};
  c.solid = solid;
  c.color = img.pixels[0];
  return &c;
}

// The software renderer draws ready-made variants only, each from a source drawn
// near its size, so a picture here is its native size and whether it is one
// colour: no pixels, no texture.
SdlRenderer::CachedTexture* SdlRenderer::softwarePicture(const std::string& name) {
  const art::PictureSize size = art::pictureSize(name);
  art::Image probe;
  if (size.width > 0 && size.height > 0) {
    const float scale =
        std::min(1.0f, float(kSolidProbePx) / float(std::max(size.width, size.height)));
    probe = art::drawPicture(name, scale);
  }
  if (probe.width <= 0 || probe.height <= 0 ||
      probe.pixels.size() < size_t(probe.width) * probe.height) {
    engine_.log().info("No picture named " + name);
    missing_.insert(name);
    return nullptr;
  }
  CachedTexture& c = pictures_[name] = CachedTexture{nullptr, size.width, size.height, frame_};
  c.solid = std::all_of(probe.pixels.begin(), probe.pixels.end(),
                        [&](uint32_t p) { return p == probe.pixels[0]; });
  c.color = probe.pixels[0];
  return &c;
}

SdlRenderer::CachedTexture* SdlRenderer::panel(int w, int h, int radius) {
  const auto key = std::make_tuple(w, h, radius);
  if (auto it = panels_.find(key); it != panels_.end()) return &it->second;
  if (listing_) return nullptr;
  if (panels_.size() > 8) {
    for (auto& [k, t] : panels_) SDL_DestroyTexture(t.tex);
    panels_.clear();
    texturesReplaced_ = true;  // a new texture may take an old one's address
  }
  SDL_Surface* s = roundedPanel(w, h, radius);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFromSurface(r_, s);
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  return &(panels_[key] = CachedTexture{tex, w, h, frame_});
}

void SdlRenderer::trimSources(const SourceKey& keep) {
  while (sourceBytes_ > kSourceBudgetBytes) {
    auto oldest = sources_.end();
    for (auto it = sources_.begin(); it != sources_.end(); ++it)
      if (it->first != keep &&
          (oldest == sources_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == sources_.end()) return;
    sourceBytes_ -= oldest->second.image.pixels.size() * 4;
    sources_.erase(oldest);
  }
}

void SdlRenderer::trimVariants() {
  while (variantBytes_ > kVariantBudgetBytes) {
    auto oldest = variants_.end();
    for (auto it = variants_.begin(); it != variants_.end(); ++it)
      if (it->second.lastUsed < frame_ - kVariantKeepFrames &&
          (oldest == variants_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == variants_.end()) return;  // all on these frames: they need them
    variantBytes_ -= size_t(oldest->second.w) * oldest->second.h * 4;
    SDL_DestroyTexture(oldest->second.tex);
    texturesReplaced_ = true;  // it may have been on the last frame
    variants_.erase(oldest);
  }
}

}  // namespace platform
