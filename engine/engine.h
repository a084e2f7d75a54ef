#pragma once
// The engine: process-wide services and the frame loop. One per process (tests
// make one per case). Owns the current screen; screen changes happen at the end
// of a frame.
//
// One frame runs the phases of engine/frame_phase.h in order: time, physics,
// events, updates, routines, render, end of frame, removals, screen change;
// then stored settings are written if the frame changed them.

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/camera.h"
#include "engine/data_folder.h"
#include "engine/file_writer.h"
#include "engine/focus.h"
#include "engine/frame_phase.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/services.h"
#include "engine/settings.h"
#include "engine/write_policy.h"

namespace eng {

class AdSdk;
class ReplayTap;

struct Time {
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;           // process-wide; survives screen changes
  double time = 0;               // the screen's game clock
  double realtimeSinceStartup = 0;
  long frameCount = 0;
};

// Screens by name and templates by resource path, each built in code.
class Registry {
 public:
  using ScreenBuilder = std::function<void(Screen&)>;
  // Builds the template's object tree under parent and returns its root.
  using TemplateBuilder = std::function<Object*(Screen&, Object* parent)>;

  void addScreen(const std::string& name, ScreenBuilder b);
  void addTemplate(const std::string& path, TemplateBuilder b);
  const ScreenBuilder* screen(const std::string& name) const;
  const TemplateBuilder* templ(const std::string& path) const;
  bool hasScreen(const std::string& name) const { return screen(name) != nullptr; }
  // Names in registration order; the first is the one the app opens.
  const std::vector<std::string>& screenNames() const { return screenOrder_; }

 private:
  std::map<std::string, ScreenBuilder> screens_;
  std::vector<std::string> screenOrder_;
  std::map<std::string, TemplateBuilder> templates_;
};

struct EngineConfig {
  std::string profileDir;  // settings file and data folder; empty keeps both in memory/temp
  uint64_t seed = 1;
  Display display{};
  bool echoLog = false;   // error lines to standard error
  bool echoInfo = false;  // and the info lines too (MORVANE_LOG=1 on the desktop)
  // Settings and save writes on a writer thread (the desktop); without it each
  // write finishes before the call returns (headless runs, tests, the web).
  bool writerThread = false;
};

struct PlayedSound {
  std::string clip;  // what the audio output plays
  float volume;
  long frame;
  std::string effect;  // the app's name for the effect (the clip when none is given)
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {});
  ~Engine();

  Registry& registry() { return registry_; }
  Log& log() { return log_; }
  Settings& settings() { return *settings_; }
  WritePolicy& writes() { return writes_; }
  // The small line the player sees while progress cannot be stored, or empty.
  // A replay's mark ("REPLAY") takes its place while one plays.
  std::string notice() const;
  // Shown in the notice's place until realSeconds from now (infinity: until
  // changed); empty clears it.
  void setMark(std::string text, double realSeconds = std::numeric_limits<double>::infinity());
  // Writes the settings now if they changed and a retry is due (the frame
  // loop does at the end of every frame). False when the write failed.
  bool flushSettings();
  // Writes the settings and waits for the result (the first-launch clean-up,
  // which must not run before its mark is on disk). True when stored.
  bool storeSettingsNow();
  // Writes a game's save file and stores its last-write time under dateKey,
  // the pair the start screen checks before it offers to resume. While the
  // settings cannot be stored that pair could not be completed, so nothing is
  // written and an earlier save keeps its date. True when the write was
  // asked for; its result, and the date, come on the frame loop.
  bool storeSave(const std::string& what, const std::string& path, std::vector<uint8_t> bytes,
                 const std::string& dateKey);
  // A save file deleted (the game ended): a newer state still waiting for its
  // turn is dropped, and a new file not yet in place goes too.
  void dropSave(const std::string& path);
  // True while a save and its date are on their way to disk.
  bool savesInFlight() const;
  DataFolder& data() { return *data_; }
  FileWriter& files() { return *files_; }
  Random& random() { return random_; }
  Time& time() { return time_; }
  const Input& input() const { return input_; }
  // Keyboard and pad navigation over the current screen's buttons.
  const Focus& focus() const { return focus_; }
  // Forgets every key, button and pointer held.
  void resetInput();
  // Between frames: holds exactly what a recording started with, and the
  // focus goes on in the mode it was in (keys or pointer).
  void setHeldInput(const HeldInput& held, bool focusByKeys);
  // Events phase, for layers over the screen (the ad pump): see Input::consumeKeyDown.
  void consumeKeyDown(Key k) { input_.consumeKeyDown(k); }
  // The display size in pixels. The platform may change it at any time between
  // frames; the next frame tells the screen (Component::onDisplayChanged).
  Display& display() { return display_; }
  const EngineConfig& config() const { return cfg_; }

  // Real time since start: injectable so headless runs and tests are deterministic.
  // Default: the sum of unscaled frame times.
  void setRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }

  // Builds and wakes a screen at once (start-up, tests). Ends any current screen.
  bool openScreen(const std::string& name);
  // Tears the current screen down now (every onDestroy runs), while the services
  // it may still call are alive; the app calls it before they go.
  void closeScreen();
  // Asks for a screen change at the end of the current frame.
  void loadScreen(const std::string& name);
  Screen* screen() { return screen_.get(); }
  const std::string& pendingScreen() const { return pendingScreen_; }

  void pushEvent(InputEvent e) { events_.push_back(std::move(e)); }
  // Runs one frame of dt unscaled seconds.
  void frame(double dt);
  // Real seconds the loop may wait for input before the next frame has anything
  // timed to do: 0 while physics, a pending screen change or a per-frame routine
  // needs every frame; infinity when only input can change anything. An update()
  // that shows something later by itself asks for its frame with wakeWithin.
  double idleSeconds() const;
  // From update(): this frame's owner needs another frame within realSeconds
  // (a caret's next blink), asked again each frame it still does.
  void wakeWithin(double realSeconds);
  // True while the current screen has not run its first frame: the loop runs
  // it at once, with no wait.
  bool awaitsFirstFrame() const { return screen_ && !screenFramed_; }
  // Screens opened so far: a new count is a new screen, even at the old one's address.
  long screensOpened() const { return screensOpened_; }
  // The phase the frame loop is in (Idle outside a frame).
  FramePhase phase() const { return phase_; }

  // Services. Recorded here always; forwarded to the platform when it set one.
  void playSound(const std::string& clip, float volume, const std::string& effect = {});
  // Sound was switched on: plays may follow (the output readies its device).
  void prepareSound();
  const std::vector<PlayedSound>& sounds() const { return sounds_; }
  void openUrl(const std::string& url);
  // The address a link from the config leads to: an https address as it is, a
  // page that comes with the app where the platform keeps it.
  std::string linkAddress(const std::string& link) const;
  void shareText(const std::string& subject, const std::string& text);
  const std::vector<std::string>& openedUrls() const { return urls_; }
  // Text fields call this when they gain or lose focus; off at start-up.
  // kind says what the field takes (the keyboard a phone shows for it).
  void setTextInput(bool on, TextKind kind = TextKind::Digits);
  bool textInput() const { return textInput_; }
  const std::vector<std::pair<std::string, std::string>>& shared() const { return shares_; }
  void setAudio(AudioOut* a) { audio_ = a; }
  void setOs(Os* o) { os_ = o; }
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() { return renderer_; }
  // The advertising SDK (see engine/ad_sdk.h); null until the app installs one.
  // Its pump runs every frame in the events phase, after the platform events.
  void setAdSdk(AdSdk* sdk) { adSdk_ = sdk; }
  AdSdk* adSdk() { return adSdk_; }

  // A recorder or player told of every screen and frame (see engine/replay.h);
  // null for none. The caller keeps it alive while it is set.
  void setReplayTap(ReplayTap* tap) { tap_ = tap; }
  ReplayTap* replayTap() { return tap_; }
  // Off while a replay plays: nothing reaches the profile (settings, saves,
  // best scores, the replays folder); every write and removal of the app's
  // files is answered as done and leaves the disk as it was, and data()
  // is a scratch folder of the replay's own (the saves it starts from).
  void setStoring(bool on);
  bool storing() const { return storing_; }

  // Called after each screen is built and woken (start-up and every change), so
  // process-wide layers such as advertising can put their objects on it.
  void addScreenOpenedHook(std::function<void(Screen&)> fn) {
    screenHooks_.push_back(std::move(fn));
  }

  // Extra process-wide state for dumps (the app's flags), by section name.
  void addDumpSection(const std::string& key, std::function<nlohmann::json()> fn);
  const std::map<std::string, std::function<nlohmann::json()>>& dumpSections() const {
    return dumpSections_;
  }

 private:
  friend class Focus;  // presses the focused button through its pointer handlers
  void processEvents();
  void routePointer(const InputEvent& e);
  void sendPointer(Object* obj, void (Component::*fn)(const PointerEvent&), Vec2 px);
  void changeScreen();
  // Waits for every pending write, settings included.
  void finishWrites();
  // One save on its way: written beside the old file, then dated, then in place.
  struct SavePair {
    enum class Step { Idle, Writing, Dating, Replacing } step = Step::Idle;
    std::string what, dateKey;
    uint64_t datedBy = 0;                      // the settings write that holds the new date
    std::optional<std::vector<uint8_t>> held;  // a newer state asked for meanwhile
  };
  void startSavePair(const std::string& path, std::vector<uint8_t> bytes);
  void promoteSave(const std::string& path, FileWriter::Done done);
  void settingsStored();
  void endSavePair(const std::string& path);
  std::map<std::string, SavePair> saves_;
  bool inSettingsFlush_ = false;

  EngineConfig cfg_;
  Registry registry_;
  Log log_;
  std::unique_ptr<FileWriter> files_;  // before the settings and data folder that use it
  WritePolicy writes_{log_};
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<DataFolder> data_;
  Random random_;
  Time time_;
  Input input_;
  Focus focus_;
  Display display_;
  Display laidOutFor_;  // the size the current screen was last laid out for
  std::function<double()> realClock_;
  double realAccum_ = 0;
  double wakeWithin_ = std::numeric_limits<double>::infinity();  // asked for this frame
  bool screenFramed_ = false;  // the current screen has run a frame
  long screensOpened_ = 0;
  std::unique_ptr<Screen> screen_;
  std::string pendingScreen_;
  std::deque<InputEvent> events_;
  FramePhase phase_ = FramePhase::Idle;
  bool pausedThisFrame_ = false;
  Ref<Object> pressed_, hovered_;
  std::vector<PlayedSound> sounds_;
  std::vector<std::string> urls_;
  std::vector<std::pair<std::string, std::string>> shares_;
  AudioOut* audio_ = nullptr;
  Os* os_ = nullptr;
  bool textInput_ = false;
  Renderer* renderer_ = nullptr;
  AdSdk* adSdk_ = nullptr;
  ReplayTap* tap_ = nullptr;
  bool driven_ = false;  // inside the tap's drive()
  bool storing_ = true;
  std::string mark_;
  double markUntil_ = 0;
  std::unique_ptr<DataFolder> heldData_;  // the profile's, while a replay plays
  std::string replayDir_;
  std::map<std::string, std::function<nlohmann::json()>> dumpSections_;
  std::string tempProfile_;
  std::vector<std::function<void(Screen&)>> screenHooks_;
};

}  // namespace eng
