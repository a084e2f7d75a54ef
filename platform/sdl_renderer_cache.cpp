// The picture cache around a screen's first frame on the software renderer:
// the ready-made pictures kept from an earlier run are read straight into
// their textures before the frame is gathered; a frame that still had to draw
// any writes the file again, picture by picture on the engine's file writer
// (each drawn image handed over, not copied), with every picture the frame
// showed and every probe made so far.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/file_writer.h"
#include "engine/screen.h"
#include "platform/picture_cache.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_renderer_frame.h"

namespace platform {

namespace {

CachedPictureKey keyOf(const std::string& name, int w, int h, int halfDegrees, int flips, int cx,
                       int cy, int cw, int ch) {
  CachedPictureKey k;
  k.name = name;
  k.w = w, k.h = h, k.halfDegrees = halfDegrees, k.flips = flips;
  k.cropX = cx, k.cropY = cy, k.cropW = cw, k.cropH = ch;
  return k;
}

}  // namespace

void SdlRenderer::setPictureCache(std::string folder, std::string build) {
  cacheFolder_ = std::move(folder);
  cacheBuild_ = std::move(build);
  // What a crash or a kill left mid-write goes, on the writer, off the first frame.
  if (!cacheFolder_.empty())
    engine_.files().run(cacheFolder_, [folder = cacheFolder_] {
      removeStalePictureCacheTemps(folder);
      return std::string();
    });
}

void SdlRenderer::dropCached() {
  for (auto& [k, t] : cached_) SDL_DestroyTexture(t.tex);
  cached_.clear();
}

void SdlRenderer::beginCachedFrame(const eng::Screen& screen) {
  if (!software_ || cacheFolder_.empty() || cacheBuild_.empty() || *cacheFailed_) return;
  if (engine_.screensOpened() == cachedScreen_) return;  // not this screen's first frame
  cachedScreen_ = engine_.screensOpened();
  cachePath_ = pictureCachePath(cacheFolder_, screen.name());
  if (cachePath_.empty()) return;
  cacheFrame_ = true;
  takenFirst_.clear();
  dropCached();

  const PictureCacheStamp stamp{cacheBuild_, display_.width, display_.height};
  std::vector<CachedProbe> probes;
  std::map<VariantKey, CachedTexture> read;
  SDL_Texture* open = nullptr;  // locked while its pixels are read
  PictureCacheReader to;
  to.onProbe = [&](const CachedProbe& p) { probes.push_back(p); };
  to.onPicture = [&](const CachedPictureKey& k, int w, int h) -> PictureTarget {
    VariantKey key{k.name,        k.w,     k.h,
                   k.halfDegrees, k.flips, Crop{k.cropX, k.cropY, k.cropW, k.cropH}};
    if (read.count(key)) return {};  // a file that names a picture twice is not ours
    open = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!open || SDL_LockTexture(open, nullptr, &pixels, &pitch) != 0) {
      if (open) SDL_DestroyTexture(open);
      open = nullptr;
      return {};
    }
    read[key] = CachedTexture{open, w, h, frame_};
    return {static_cast<uint32_t*>(pixels), pitch / 4};
  };
  to.onPictureDone = [&] {
    SDL_UnlockTexture(open);
    SDL_SetTextureBlendMode(open, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(open, SDL_ScaleModeLinear);
    open = nullptr;
  };
  const std::string why = readPictureCacheFile(cachePath_, stamp, to);
  if (open) SDL_UnlockTexture(open);
  if (!why.empty()) {
    for (auto& [k, t] : read) SDL_DestroyTexture(t.tex);
    // A first start (or a new build or size) simply has no file yet.
    if (why != "missing" && why != "is of another build" && why != "is of another display size")
      engine_.log().info("Picture cache " + cachePath_ + " " + why +
                         "; its pictures are drawn anew");
    return;
  }
  cached_ = std::move(read);
  for (const CachedProbe& p : probes) {
    if (pictures_.count(p.name) || missing_.count(p.name)) continue;
    CachedTexture& c = pictures_[p.name] = CachedTexture{nullptr, p.w, p.h, frame_};
    c.solid = p.solid;
    c.color = p.color;
  }
}

SdlRenderer::CachedTexture* SdlRenderer::fromCache(const VariantKey& key) {
  if (cached_.empty()) return nullptr;
  auto it = cached_.find(key);
  if (it == cached_.end()) return nullptr;
  CachedTexture t = it->second;
  cached_.erase(it);
  if (t.w == 1 && key.crop.w > 1) {  // a backdrop kept as its column: its rows' colours
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) == 0) {
      art::Image img;
      img.width = 1, img.height = t.h;
      for (int y = 0; y < t.h; ++y)
        img.pixels.push_back(*reinterpret_cast<const uint32_t*>(static_cast<const char*>(pixels) +
                                                                size_t(y) * pitch));
      SDL_UnlockTexture(t.tex);
      t.column = columnOf(img);  // none when not opaque: then it is stretched
    }
  }
  t.lastUsed = frame_;
  ++picturesFromCache_;
  variantBytes_ += size_t(t.w) * t.h * 4;
  trimVariants();
  CachedTexture& kept = variants_[key] = t;
  if (cacheFrame_) keepTaken(key, kept);
  return &kept;
}

void SdlRenderer::holdCacheBacklog() {
  // A picture handed to the writer lives until it is written: when the writer
  // falls behind (a large first frame, a busy machine), the images would pile
  // up beside their textures. Beyond the cap the frame waits for it instead.
  if (!cacheOut_ || !cacheBacklog_ || cacheBacklog_->load() <= cacheBacklogCap_) return;
  engine_.files().waitFor(cachePath_);
  cacheBacklog_->store(0);  // every picture of the file written, or never to be (held)
}

void SdlRenderer::startCacheFile() {
  cacheOut_ = std::make_shared<PictureCacheWriter>(cachePath_);
  cacheBacklog_ = std::make_shared<std::atomic<size_t>>(0);
  const PictureCacheStamp stamp{cacheBuild_, display_.width, display_.height};
  engine_.files().run(cachePath_, [out = cacheOut_, stamp] {
    out->begin(stamp);
    return std::string();
  });
  // What the frame took from the old file goes into the new one too.
  std::vector<VariantKey> taken;
  taken.swap(takenFirst_);
  for (const VariantKey& key : taken)
    if (auto it = variants_.find(key); it != variants_.end()) keepTaken(key, it->second);
}

void SdlRenderer::keepTaken(const VariantKey& key, const CachedTexture& t) {
  if (!cacheOut_) {
    takenFirst_.push_back(key);
    return;
  }
  holdCacheBacklog();
  // A texture read from the cache is a streaming one: on the software renderer
  // its lock shows the pixels it holds.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) != 0) return;
  art::Image img;
  img.width = t.w, img.height = t.h;
  img.pixels.resize(size_t(t.w) * t.h);
  for (int y = 0; y < t.h; ++y)
    std::memcpy(img.pixels.data() + size_t(y) * t.w, static_cast<const char*>(pixels) + y * pitch,
                size_t(t.w) * 4);
  SDL_UnlockTexture(t.tex);
  keepDrawn(key, std::move(img));
}

void SdlRenderer::keepDrawn(const VariantKey& key, art::Image img) {
  if (!cacheOut_) startCacheFile();
  const CachedPictureKey k = keyOf(key.name, key.w, key.h, key.halfDegrees, key.flips, key.crop.x,
                                   key.crop.y, key.crop.w, key.crop.h);
  const size_t bytes = img.pixels.size() * 4;
  cacheBacklogPeak_ = std::max(cacheBacklogPeak_, *cacheBacklog_ += bytes);
  engine_.files().run(cachePath_,
                      [out = cacheOut_, backlog = cacheBacklog_, k, img = std::move(img), bytes] {
                        out->picture(k, img.width, img.height, img.pixels.data());
                        *backlog -= bytes;
                        return std::string();
                      });
}

void SdlRenderer::endCachedFrame() {
  cacheFrame_ = false;
  takenFirst_.clear();
  dropCached();  // a frame unlike the one kept: what it did not show goes
  if (!cacheOut_) return;
  std::vector<CachedProbe> probes;
  for (const auto& [name, p] : pictures_)
    if (!p.tex && p.w > 0 && p.h > 0) probes.push_back({name, p.w, p.h, p.solid, p.color});
  eng::Log& log = engine_.log();
  const std::string path = cachePath_;
  std::shared_ptr<bool> failed = cacheFailed_;
  engine_.files().run(
      cachePath_,
      [out = std::move(cacheOut_), probes = std::move(probes)] {
        for (const CachedProbe& p : probes) out->probe(p);
        return out->finish();
      },
      [&log, path, failed](bool ok, const std::string& error) {
        if (ok) return;
        // Drawing goes on as before; a folder that takes nothing is not asked again.
        log.info("Picture cache " + path + " " + error + "; pictures are no longer kept");
        *failed = true;
      });
  cacheOut_.reset();
}

}  // namespace platform
