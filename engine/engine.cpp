#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/ad_sdk.h"
#include "engine/collider.h"
#include "engine/config.h"
#include "engine/file_io.h"
#include "engine/physics.h"
#include "engine/replay.h"

namespace eng {

void Registry::addScreen(const std::string& name, ScreenBuilder b) {
  // Registering a name again replaces its builder but keeps its place in the order, so the app's
  // first screen stays first.
  if (!screens_.count(name)) screenOrder_.push_back(name);
  screens_[name] = std::move(b);
}

void Registry::addTemplate(const std::string& path, TemplateBuilder b) {
  templates_[path] = std::move(b);
}

// The pointer leads into the map. Adding other names leaves it valid, because map nodes do not
// move.
const Registry::ScreenBuilder* Registry::screen(const std::string& name) const {
  auto it = screens_.find(name);
  return it == screens_.end() ? nullptr : &it->second;
}

const Registry::TemplateBuilder* Registry::templ(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

Engine::Engine(EngineConfig cfg)
    : cfg_(std::move(cfg)), random_(cfg_.seed), display_(cfg_.display) {
  log_.setEcho(cfg_.echoLog);
  log_.setEchoInfo(cfg_.echoInfo);
  files_ = std::make_unique<FileWriter>(cfg_.writerThread);
  std::string dataDir;
  if (cfg_.profileDir.empty()) {
    // No profile: settings live in memory, the data folder in a private temporary folder.
    std::string tmpl = (std::filesystem::temp_directory_path() / "morvane-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) tempProfile_ = d;
    dataDir = tempProfile_ + "/data";
    settings_ = std::make_unique<Settings>(std::string{}, &log_);
  } else {
    std::error_code ec;
    std::filesystem::create_directories(cfg_.profileDir, ec);
    dataDir = cfg_.profileDir + "/data";
    settings_ = std::make_unique<Settings>(cfg_.profileDir + "/settings.json", &log_);
    settings_->load();
    writes_.setSettingsReadOnly(settings_->readOnly());
    // Written again at the end of the first frame, so a profile that cannot
    // take writes is known before any save is made.
    settings_->markDirty();
  }
  settings_->setWriter(files_.get());
  settings_->onWritten([this](bool ok, const std::string& error) {
    writes_.settingsWritten(ok, settings_->path(), error, time_.realtimeSinceStartup);
    if (ok) settingsStored();
  });
  data_ = std::make_unique<DataFolder>(dataDir, &log_);
  data_->setWriter(files_.get());
  // What writes cut short by an earlier run left behind.
  if (!cfg_.profileDir.empty()) removeStaleTemporaries(cfg_.profileDir, "settings.json");
  removeStaleTemporaries(dataDir, "");
}

Engine::~Engine() {
  screen_.reset();
  writes_.retryNow();  // one last try at exit, whatever the pause
  finishWrites();
  std::error_code ec;
  if (!tempProfile_.empty()) std::filesystem::remove_all(tempProfile_, ec);
  if (!replayDir_.empty()) std::filesystem::remove_all(replayDir_, ec);
}

bool Engine::openScreen(const std::string& name) {
  // Inside a frame a screen changes through loadScreen, at the frame's end.
  assert((phase_ == FramePhase::Idle || phase_ == FramePhase::ScreenChange) &&
         "openScreen inside a frame");
  const auto* builder = registry_.screen(name);
  if (!builder) {
    log_.error("Unknown screen: " + name);
    return false;
  }
  if (screen_ && tap_) tap_->screenClosing(name);
  screen_.reset();  // the old screen is torn down before the new one exists
  focus_.reset();
  if (tap_) tap_->screenOpening(name);
  screen_ = std::make_unique<Screen>(*this, name);
  screenFramed_ = false;
  ++screensOpened_;
  time_.time = 0;
  laidOutFor_ = display_;
  screen_->beginBuild();
  (*builder)(*screen_);
  screen_->endBuild();
  for (auto& hook : screenHooks_) hook(*screen_);
  return true;
}

void Engine::closeScreen() {
  if (screen_ && tap_) tap_->screenClosing({});
  screen_.reset();
}

void Engine::resetInput() {
  input_ = Input{};
  pressed_.reset();
  hovered_.reset();
}

void Engine::setHeldInput(const HeldInput& held, bool focusByKeys) {
  resetInput();
  input_.setHeld(held);
  focus_.setKeyMode(focusByKeys);
}

std::string Engine::notice() const {
  if (!mark_.empty() && time_.realtimeSinceStartup < markUntil_) return mark_;
  return writes_.notice();
}

void Engine::setMark(std::string text, double realSeconds) {
  mark_ = std::move(text);
  markUntil_ = time_.realtimeSinceStartup + realSeconds;
}

void Engine::setStoring(bool on) {
  if (on == storing_) return;
  storing_ = on;
  files_->finish();  // what was asked before the switch still goes to disk
  files_->setHeld(!on);
  std::error_code ec;
  if (!on) {
    // A data folder of the replay's own, for the saves it starts from.
    std::string tmpl = (std::filesystem::temp_directory_path() / "morvane-replay-XXXXXX").string();
    if (char* d = mkdtemp(tmpl.data())) replayDir_ = d;
    heldData_ = std::move(data_);
    data_ = std::make_unique<DataFolder>(replayDir_.empty() ? std::string() : replayDir_ + "/data",
                                         &log_);
    data_->setHeld(true);
  } else {
    data_ = std::move(heldData_);
    if (!replayDir_.empty()) std::filesystem::remove_all(replayDir_, ec);
    replayDir_.clear();
  }
}

void Engine::loadScreen(const std::string& name) {
  // Only the latest request counts: a second call before the change replaces the first.
  pendingScreen_ = name;
}

void Engine::changeScreen() {
  // The request is taken and cleared before the builder runs. A loadScreen() made while the new
  // screen is built or woken therefore survives and is handled at the end of the next frame.
  const std::string name = std::move(pendingScreen_);
  pendingScreen_.clear();
  if (!registry_.hasScreen(name)) {
    log_.error("Unknown screen: " + name);
    return;
  }
  openScreen(name);
}

void Engine::frame(double dt) {
  assert(phase_ == FramePhase::Idle && "frame() called from inside a frame");
  assert(dt >= 0 && "negative frame time");
  if (tap_ && !driven_ && tap_->drives()) {
    std::deque<InputEvent> platform;
    platform.swap(events_);
    driven_ = true;
    tap_->drive(dt, platform);  // runs the recorded frames through frame()
    driven_ = false;
    return;
  }
  ++time_.frameCount;
  phase_ = FramePhase::Time;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  realAccum_ += dt;
  time_.realtimeSinceStartup = realClock_ ? realClock_() : realAccum_;
  wakeWithin_ = std::numeric_limits<double>::infinity();
  if (screen_) {
    screen_->advanceClock(time_.deltaTime);
    time_.time = screen_->clock();
  }

  phase_ = FramePhase::Physics;
  if (screen_) screen_->physics().advance(time_.deltaTime);

  phase_ = FramePhase::Events;
  processEvents();
  if (adSdk_) adSdk_->pump(time_.unscaledDeltaTime);  // advertising events, after platform events

  if (screen_) {
    phase_ = FramePhase::Updates;
    screen_->runStartsAndUpdates();
    phase_ = FramePhase::Routines;
    screen_->runRoutines(FramePhase::Routines);
    screen_->runInvokes();
    phase_ = FramePhase::Render;
    if (renderer_) renderer_->render(*screen_);
    screenFramed_ = true;
    phase_ = FramePhase::EndOfFrame;
    screen_->runRoutines(FramePhase::EndOfFrame);
    phase_ = FramePhase::Removals;
    screen_->processRemovals();
    if (tap_) tap_->frameDone();
  }
  phase_ = FramePhase::ScreenChange;
  if (!pendingScreen_.empty()) changeScreen();
  files_->deliver();  // finished writes first: a save's date key goes into this flush
  flushSettings();
  if (pausedThisFrame_) finishWrites();  // the app may be stopped at any moment now
  pausedThisFrame_ = false;
  phase_ = FramePhase::Idle;
}

void Engine::finishWrites() {
  // A finished write may change a setting (a save's date key), which writes
  // again, and a stored date lets its save replace the old file.
  for (int round = 0; round < 8; ++round) {
    if (settings_) flushSettings();
    files_->finish();
    if (!settings_ || !writes_.settingsDue(time_.realtimeSinceStartup)) break;
    if (!settings_->dirty() && !savesInFlight()) break;
    if (!settings_->dirty() && !files_->busy()) break;  // a pair waits on a failing write
  }
}

bool Engine::flushSettings() {
  const double now = time_.realtimeSinceStartup;
  if (!settings_->dirty() || !writes_.settingsDue(now)) return !settings_->dirty();
  inSettingsFlush_ = true;
  const bool ok = settings_->flush();
  inSettingsFlush_ = false;
  return ok;
}

bool Engine::storeSettingsNow() {
  flushSettings();
  // The result callback must have run before the flags below mean anything, so the write is waited
  // for and delivered here.
  files_->waitFor(settings_->path());
  files_->deliver();
  return !settings_->dirty() && writes_.progressStorable();
}

bool Engine::storeSave(const std::string& what, const std::string& path, std::vector<uint8_t> bytes,
                       const std::string& dateKey) {
  if (!writes_.progressStorable()) {
    writes_.fileWritten(false, what, path, "the settings cannot be stored");
    return false;
  }
  if (path.empty()) {
    writes_.fileWritten(false, what, path, "no path");
    return false;
  }
  SavePair& pair = saves_[path];
  pair.what = what;
  pair.dateKey = dateKey;
  if (pair.step != SavePair::Step::Idle) {
    pair.held = std::move(bytes);  // the newest state follows once this pair is complete
    return true;
  }
  startSavePair(path, std::move(bytes));
  return true;
}

void Engine::wakeWithin(double realSeconds) {
  wakeWithin_ = std::min(wakeWithin_, std::max(0.0, realSeconds));
}

// A save and its date key go to disk as one: the new file is written beside
// the old one (DataFolder::nextPath), dated in the settings, and only once
// those settings are on disk does it replace the old file. Whenever the
// process stops, the old file with its old date or the new one with its new
// date is there to be offered (DataFolder::datedFile finds which).
void Engine::startSavePair(const std::string& path, std::vector<uint8_t> bytes) {
  SavePair& pair = saves_[path];
  const std::string next = DataFolder::nextPath(path);
  // A folder where the file goes: the new file could never be put in place.
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
    writes_.fileWritten(false, pair.what, path, "a folder stands in its place");
    return;
  }
  // A new file left beside the old by a run that stopped half-way: the one
  // the date names is the game to keep; the other goes.
  if (data_->exists(next)) {
    const std::string stored = settings_->getString(pair.dateKey);
    if (!stored.empty() && stored == data_->lastWriteText(next))
      promoteSave(path, [this, path](bool ok, const std::string& error) {
        writes_.fileWritten(ok, saves_[path].what, path, error);
      });
    else
      data_->remove(next);
  }
  pair.step = SavePair::Step::Writing;
  // The engine outlives every write it delivers; the game that asked may not.
  files_->write(next, std::move(bytes), [this, path, next](bool ok, const std::string& error) {
    SavePair& p = saves_[path];
    writes_.fileWritten(ok, p.what, path, error);
    // Not written, or gone again (the game ended meanwhile): nothing to date.
    const std::string written = ok ? data_->lastWriteText(next) : std::string();
    if (written.empty()) return endSavePair(path);
    settings_->setString(p.dateKey, written);
    settings_->markDirty();  // written even when the date text is the same
    p.step = SavePair::Step::Dating;
    p.datedBy = settings_->nextFlush();
    // Without a writer thread every step finishes here and now, so the save
    // is in place when the call returns (headless runs, tests, the page).
    if (!files_->threaded() && !inSettingsFlush_) flushSettings();
  });
}

void Engine::promoteSave(const std::string& path, FileWriter::Done done) {
  const std::string next = DataFolder::nextPath(path);
  files_->run(
      path,
      [path, next]() -> std::string {
        // Gone: the game ended meanwhile and its files were deleted.
        if (std::rename(next.c_str(), path.c_str()) != 0 && errno != ENOENT)
          return std::strerror(errno);
        syncFolderOf(path);
        return {};
      },
      std::move(done));
}

void Engine::settingsStored() {
  for (auto& [path, pair] : saves_) {
    if (pair.step != SavePair::Step::Dating || settings_->stored() < pair.datedBy) continue;
    pair.step = SavePair::Step::Replacing;
    const std::string p = path;
    promoteSave(p, [this, p](bool ok, const std::string& error) {
      writes_.fileWritten(ok, saves_[p].what, p, error);
      endSavePair(p);
    });
  }
}

void Engine::endSavePair(const std::string& path) {
  SavePair& pair = saves_[path];
  pair.step = SavePair::Step::Idle;
  if (!pair.held) return;
  std::vector<uint8_t> bytes = std::move(*pair.held);
  pair.held.reset();
  if (writes_.progressStorable()) startSavePair(path, std::move(bytes));
}

void Engine::dropSave(const std::string& path) {
  if (path.empty()) return;
  auto it = saves_.find(path);
  if (it != saves_.end()) it->second.held.reset();
  // A pair on its way finds its new file gone and ends there.
  data_->remove(DataFolder::nextPath(path), /*quiet=*/true);
}

bool Engine::savesInFlight() const {
  for (const auto& [path, pair] : saves_)
    if (pair.step != SavePair::Step::Idle) return true;
  return false;
}

double Engine::idleSeconds() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (tap_ && tap_->drives()) return 0;  // a replay runs every frame
  const double now = time_.realtimeSinceStartup;
  const double mark = !mark_.empty() && markUntil_ > now ? markUntil_ - now : kNever;
  if (!pendingScreen_.empty() || !events_.empty() || awaitsFirstFrame()) return 0;
  // A file write in flight delivers its result (a save's date key) on a frame.
  if (files_->busy()) return 0;
  // A settings write waiting for its retry wakes the loop when it is due.
  double real = settings_->dirty() ? writes_.secondsToRetry(time_.realtimeSinceStartup) : kNever;
  real = std::min({real, wakeWithin_, mark});
  if (adSdk_) real = std::min(real, adSdk_->secondsToNextEvent());
  if (real == 0 || !screen_) return real;
  if (screen_->physics().hasWorld() && time_.timeScale > 0) return 0;  // a world that moves
  const double game = screen_->secondsToNextTimedStep();
  if (game == 0) return 0;
  return std::min(real, time_.timeScale > 0 ? game / time_.timeScale : kNever);
}

void Engine::processEvents() {
  using T = InputEvent::Type;
  input_.beginFrame();
  std::deque<InputEvent> events;
  events.swap(events_);
  if (tap_) tap_->frameEvents(events);
  auto each = [&](auto&& fn) {
    if (!screen_) return;
    for (Component* c : screen_->findComponents<Component>())
      if (c->isActiveAndEnabled()) fn(*c);
  };
  // A new size first: app events and touches then meet the new layout.
  if (screen_ && (display_.width != laidOutFor_.width || display_.height != laidOutFor_.height)) {
    laidOutFor_ = display_;
    for (Component* c : screen_->findComponents<Component>()) c->onDisplayChanged();
  }
  // App events come first, then pointer and key state with the pointer events.
  for (auto& e : events) {
    if (e.type == T::AppPause) {
      pausedThisFrame_ = true;
      each([](Component& c) { c.onApplicationPause(true); });
    }
    if (e.type == T::AppResume) each([](Component& c) { c.onApplicationPause(false); });
    if (e.type == T::FocusLost) each([](Component& c) { c.onApplicationFocus(false); });
    if (e.type == T::FocusGained) each([](Component& c) { c.onApplicationFocus(true); });
  }
  for (auto& e : events) {
    if (e.type >= T::AppPause && e.type <= T::FocusGained) continue;  // app events: above
    input_.apply(e);
    if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove)
      routePointer(e);
  }
  if (input_.pointerHeld && !input_.pointerDown && pressed_)
    sendPointer(pressed_.get(), &Component::onDrag, input_.pointerPos);
  if (screen_) focus_.update(*this, *screen_);
}

void Engine::sendPointer(Object* obj, void (Component::*fn)(const PointerEvent&), Vec2 px) {
  if (!obj || !screen_) return;
  const PointerEvent ev{px, screen_->fromScreen(*obj, px)};
  // A list of its own, holding shared pointers, lets handlers add or remove components without
  // upsetting the loop or freeing the one being called.
  std::vector<std::shared_ptr<Component>> comps = obj->components();
  for (auto& c : comps)
    if (c->isActiveAndEnabled()) ((*c).*fn)(ev);
}

void Engine::routePointer(const InputEvent& e) {
  using T = InputEvent::Type;
  if (!screen_) return;
  Collider* hit = screen_->hitTest(e.pos);
  Object* under = hit ? &hit->object() : nullptr;
  // hovered_ changes before the handlers run, and the old object hears of the exit before the new
  // one hears of the enter.
  auto hover = [&](Object* now) {
    Object* was = hovered_.get();
    if (now == was) return;
    hovered_ = now;
    if (was) sendPointer(was, &Component::onPointerExit, e.pos);
    if (now) sendPointer(now, &Component::onPointerEnter, e.pos);
  };
  switch (e.type) {
    case T::PointerDown:
      hover(under);
      pressed_ = under;
      sendPointer(under, &Component::onPointerDown, e.pos);
      break;
    case T::PointerMove:
      // A touch that is not held down has no hover, unlike a mouse.
      if (!e.touch || input_.pointerHeld) hover(under);
      break;
    case T::PointerUp: {
      Object* p = pressed_.get();
      // Cleared before the handlers run, so the press is already over for them. Pressing A and
      // releasing over B sends onPointerUp to A and no click to either.
      pressed_.reset();
      if (p) {
        sendPointer(p, &Component::onPointerUp, e.pos);
        if (under == p) sendPointer(p, &Component::onPointerClick, e.pos);
      }
      // A lifted finger is over nothing, so its hover ends, while a mouse goes on hovering over
      // what lies under it.
      hover(e.touch ? nullptr : under);
      break;
    }
    default:
      break;
  }
}

void Engine::prepareSound() {
  if (audio_) audio_->prepare();
}

void Engine::playSound(const std::string& clip, float volume, const std::string& effect) {
  // At 10000 entries the oldest half goes in one step, so the costly shift of the remaining
  // entries happens only once per 5000 plays. Positions in the list are not stable across calls.
  if (sounds_.size() >= 10000) sounds_.erase(sounds_.begin(), sounds_.begin() + 5000);
  sounds_.push_back({clip, volume, time_.frameCount, effect.empty() ? clip : effect});
  if (audio_) audio_->play(clip, volume);
}

std::string Engine::linkAddress(const std::string& link) const {
  if (!isShippedPage(link)) return link;
  return os_ ? os_->shippedPageUrl(link) : resourceFileUrl(link);
}

void Engine::openUrl(const std::string& url) {
  urls_.push_back(url);
  if (os_) os_->openUrl(url);
}

void Engine::shareText(const std::string& subject, const std::string& text) {
  shares_.emplace_back(subject, text);
  if (os_) os_->shareText(subject, text);
}

void Engine::setTextInput(bool on, TextKind kind) {
  textInput_ = on;
  if (os_ && on) os_->setTextKind(kind);
  if (os_) os_->setTextInput(on);
}

void Engine::addDumpSection(const std::string& key, std::function<nlohmann::json()> fn) {
  // A key that is added again replaces the earlier function.
  dumpSections_[key] = std::move(fn);
}

}  // namespace eng
