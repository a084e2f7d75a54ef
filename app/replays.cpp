/*
 * Captures game screens as replays, keeps the finished ones, and plays replays back in the window
 * or without one. A start state in JSON (ads, settings, flags, custom levels) is taken as a game
 * opens and restored before playback, so the recorded input meets the same conditions. In the
 * window, Recording is the engine's replay tap and routes its calls to the recorder or, while a
 * replay is on, to Theater, which sets the player's live state aside in begin() and puts it back
 * in finish(). Headless playback boots a run of its own and steps the player directly. Both ways
 * turn the player's outcome into one verdict of line, message and exit code.
 */
#include "app/replays.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/ad_sdk.h"
#include "engine/file_io.h"
#include "engine/host.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "platform/house_ad_sdk.h"
#include "screens/game_over_controller.h"
#include "sound/sound_controller.h"

#ifndef MORVANE_VERSION
#define MORVANE_VERSION "dev"
#endif
// The sources' identity, written by the build (app/source_id.cmake); a build
// made some other way names its version only.
#if __has_include("source_id.h")
#include "source_id.h"
#endif
#ifndef MORVANE_SOURCE_ID
#define MORVANE_SOURCE_ID "unknown"
#endif

namespace app {

namespace {

using mode::GameMode;

// Decides what is recorded: a screen missing from the variant table, such as a menu, starts no
// recording.
bool isGameScreen(const std::string& name) {
  for (const mode::VariantInfo& v : mode::variantTable())
    if (name == v.screen) return true;
  return false;
}

// The process-wide flags a game screen reads as it starts, by name.
struct Flag {
  const char* name;
  bool* value;
};
// One table serves both capture and restore. The names are keys in stored replays, and
// canWatchBest() looks up the difficulty by them, so a renamed entry reads as false in files
// written before.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> all = {
      {"vorovuv", &GameMode::Global_VorovUv_Game_Bool},
      {"block", &GameMode::Global_Block_Game_Bool},
      {"breaker", &GameMode::Global_Breaker_Game_Bool},
      {"bomb", &GameMode::Global_Block_Bomb_Game_Bool},
      {"match3", &GameMode::Global_Match3_Bool},
      {"classic", &GameMode::Global_Classic_Bool},
      {"easy", &GameMode::Global_Easy_Bool},
      {"hard", &GameMode::Global_Hard_Bool},
      {"resume", &mode::LoadGame_bool},
      {"sound", &sound::SoundController::isSound},
  };
  return all;
}

constexpr double kSettleSeconds = 3;
constexpr double kMessageSeconds = 4;  // a replay's message stays up this long

// The levels a start state names, or the shipped ones when it names none
// (also every file from before levels were carried). False for levels that
// do not read.
bool restoreLevels(const nlohmann::json& state) {
  const auto it = state.find("levels");
  // Clearing matters: levels still set from an earlier game would otherwise be played in place of
  // the shipped ones.
  if (it == state.end()) {
    mode::clearCustomLevels();
    return true;
  }
  const nlohmann::json& l = *it;
  // Gives a pointer into the JSON, or null when the key is missing or not a string. The check
  // below must pass before any of the three is dereferenced.
  auto text = [&l](const char* key) {
    const auto f = l.find(key);
    return f != l.end() && f->is_string() ? &f->get_ref<const std::string&>() : nullptr;
  };
  if (!l.is_object() || !text("text") || !text("id") || !text("title")) return false;
  // The id names the pack's save file and keys: only as the app makes ids.
  const std::string& id = *text("id");
  // An id passes only if customLevelsId() would leave it unchanged; an empty id is let through
  // too.
  if (!id.empty() && mode::customLevelsId(id) != id) return false;
  mode::CustomLevels levels;
  levels.packText = *text("text");
  levels.id = id;
  levels.title = *text("title");
  // Optional, unlike the three texts: when missing or not a boolean it counts as false.
  const auto after = l.find("afterTerms");
  levels.afterTerms = after != l.end() && after->is_boolean() && after->get<bool>();
  mode::setCustomLevels(std::move(levels));
  return true;
}

// Pads to 16 digits so checksums line up and compare as text: 255 gives 00000000000000ff. The
// buffer holds those 16 and the closing zero.
std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

// Goes into each recording, and replayVerdict() compares it when a replay diverges: the same id
// means a damaged file is reported, a different one another version.
std::string buildId() {
  return "morvane " MORVANE_VERSION " src " MORVANE_SOURCE_ID;
}

// Serves two uses: the start stored in a recording, and the snapshot Theater takes of the player's
// own state. The settings go in as one serialized string, not as nested JSON, and the restore
// insists on a string there.
std::string replayStartState(eng::Engine& engine, const std::string& adsMode) {
  nlohmann::json j;
  // The advertising layer as the screen found it: the run's ads mode, the SDK
  // started or not, the rewarded video loaded or not.
  nlohmann::json ads = {{"mode", adsMode}};
  if (eng::AdSdk* sdk = engine.adSdk()) {
    ads["initialized"] = sdk->initialized();
    const eng::RewardedVideoAd& video = sdk->rewardedVideo();
    // Written only when a video is loaded; the restore takes a missing key as nothing to load.
    if (video.isLoaded()) ads["rewarded"] = video.unitId();
  }
  j["ads"] = std::move(ads);
  j["settings"] = engine.settings().serialize();
  nlohmann::json f = nlohmann::json::object();
  for (const Flag& flag : flags()) f[flag.name] = *flag.value;
  j["flags"] = std::move(f);
  // The player's own Breaker levels, whole: the game plays them in place of
  // the shipped ones, and the replay has to as well.
  if (const mode::CustomLevels* levels = mode::customLevels())
    j["levels"] = {{"text", levels->packText},
                   {"id", levels->id},
                   {"title", levels->title},
                   {"afterTerms", levels->afterTerms}};
  return j.dump();
}

// Restores settings, flags, levels and then ads, in that order. A false return can come after
// settings and flags have already changed, so a caller must put its own snapshot back, as Theater
// does, or give the run up, as the headless run does.
bool restoreReplayStartState(eng::Engine& engine, const std::string& text, bool restoreAds) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object() || !j.contains("settings") || !j["settings"].is_string() ||
      !j.contains("flags") || !j["flags"].is_object())
    return false;
  // Emptied first so that no key of the current settings stays beside the recorded ones.
  engine.settings().deleteAll();
  if (!engine.settings().parse(j["settings"].get<std::string>())) return false;
  // Each flag in the table is written, also those the file lacks, which become false; no flag
  // keeps its value from before.
  for (const Flag& flag : flags()) {
    const auto it = j["flags"].find(flag.name);
    *flag.value = it != j["flags"].end() && it->is_boolean() && it->get<bool>();
  }
  if (!restoreLevels(j)) return false;
  const nlohmann::json ads = j.value("ads", nlohmann::json::object());
  eng::AdSdk* sdk = engine.adSdk();
  // Past this point nothing fails the restore: a start without ads, or with no SDK to put them in,
  // still counts as restored.
  if (!restoreAds || !sdk || !ads.is_object()) return true;
  if (ads.value("initialized", false)) {
    sdk->initialize([] {});
    sdk->pump(0);
  }
  if (const auto it = ads.find("rewarded"); it != ads.end() && it->is_string()) {
    // Loaded before the screen opened: loaded again here, before it opens.
    sdk->rewardedVideo().load(eng::AdRequestBuilder().build(), it->get<std::string>());
    // Waits at most 600 steps of 1/60 s, ten seconds of the SDK's time, and then goes on without
    // the video.
    for (int i = 0; i < 600 && !sdk->rewardedVideo().isLoaded(); ++i) sdk->pump(1.0 / 60);
  }
  return true;
}

// Falls back to "house" when the text does not parse or has no ads object, and for a mode other
// than "fail" and "off".
std::string replayAdsMode(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object() || !j.contains("ads") || !j["ads"].is_object()) return "house";
  const std::string mode = j["ads"].value("mode", "house");
  return mode == "fail" || mode == "off" ? mode : "house";
}

namespace {

// A pack of the player's own keeps slots of its own ("breaker-pack-my-pack"),
// so its games never stand in for the shipped levels' best game; a test of
// levels keeps none. Empty when the game is not one of them.
std::optional<std::string> packSlot() {
  const mode::CustomLevels* levels = mode::customLevels();
  // Two different answers mean nothing here: no value tells the caller to use the variant's
  // ordinary slot, while an empty string, for a test, tells it to store nowhere.
  if (!GameMode::Global_Breaker_Game_Bool || !levels) return std::nullopt;
  if (levels->test()) return std::string();
  std::string slot = std::string(mode::replayName(mode::Variant::Breaker)) + "-pack-" + levels->id;
  // Slot names use hyphens only: an id of my_pack ends the slot with -pack-my-pack.
  std::replace(slot.begin(), slot.end(), '_', '-');
  return slot;
}

}  // namespace

// The last game is kept per variant and difficulty, so the difficulty's name ends the slot. Empty
// means there is no slot: the flags name no variant or difficulty, or the levels are a test.
std::string lastSlotFromFlags() {
  mode::Variant v;
  mode::Difficulty d;
  if (!mode::currentVariant(v) || !mode::currentDifficulty(d)) return {};
  const std::optional<std::string> pack = packSlot();
  if (pack && pack->empty()) return {};
  return (pack ? *pack : std::string(mode::replayName(v))) + "-" + mode::replayName(d);
}

// The best game has one slot per variant or pack with no difficulty in its name, which is why
// canWatchBest() has to look inside the recording for it.
std::string bestSlotFromFlags() {
  mode::Variant v;
  if (!mode::currentVariant(v)) return {};
  return packSlot().value_or(mode::replayName(v));
}

// The recorder's callbacks hold this object and read the engine's settings when called, not now.
// Without a profile folder the store gets an empty path.
Recording::Recording(eng::Engine& engine, const Options& options)
    : engine_(engine),
      recordFile_(options.record),
      adsMode_(options.ads),
      store_(engine.config().profileDir.empty()
                 ? std::string()
                 : engine.config().profileDir + "/" + eng::ReplayStore::kFolder,
             engine.files(), engine.log()),
      recorder_(
          engine, buildId(),
          {.records =
               [this](const std::string& screen) {
                 // Runs as a game screen opens. The best score is noted now because finished() can
                 // tell a new best only by comparing with the value from before the game.
                 if (!isGameScreen(screen)) return false;
                 bestKey_ = screens::GameOverController::bestScoreKeyFromFlags();
                 bestAtStart_ = bestKey_.empty() ? 0 : engine_.settings().getInt(bestKey_);
                 return true;
               },
           .startState = [this] { return replayStartState(engine_, adsMode_); },
           .score = [this] { return int64_t{engine_.settings().getInt(mode::keys::ScoreTmp)}; },
           .finished = [this](const std::string&, const std::string& next,
                              std::vector<uint8_t> bytes) { finished(next, std::move(bytes)); }}),
      theater_(engine, options.ads) {
  // Last, once the members the tap's calls reach have been built.
  engine.setReplayTap(this);
}

Recording::~Recording() {
  // Takes off only its own tap; one that someone else has set since stays in place.
  if (engine_.replayTap() == this) engine_.setReplayTap(nullptr);
}

// The screens a replay opens pass through here as well. Without this test, watching a game would
// record it again as a new one.
void Recording::screenOpening(const std::string& name) {
  if (!theater_.active()) recorder_.screenOpening(name);
}

void Recording::frameEvents(const std::deque<eng::InputEvent>& events) {
  if (!theater_.active()) recorder_.frameEvents(events);
}

void Recording::frameDone() {
  if (theater_.active())
    theater_.frameDone();
  else
    recorder_.frameDone();
}

void Recording::screenClosing(const std::string& next) {
  if (!theater_.active()) recorder_.screenClosing(next);
}

void Recording::drive(double realDt, std::deque<eng::InputEvent>& events) {
  theater_.drive(realDt, events);
}

// Empty until a game has reached GameOver with storing on, and then there is nothing to watch.
void Recording::watchLast() {
  if (!lastGame_.empty()) theater_.watch(lastGame_, "GameOver");
}

// Gives an empty vector for each failure alike: no path for the slot, an unreadable file, or one
// over the size limit.
std::vector<uint8_t> Recording::readBest(const std::string& game) const {
  const std::string path = store_.bestPath(game);
  std::vector<uint8_t> bytes;
  std::string error;
  if (path.empty()) return bytes;
  // The store works through this same files object, so the wait comes before the read: a best game
  // stored a moment ago should be found.
  engine_.files().waitFor(path);
  if (!eng::readFileBytes(path, eng::kReplayMaxBytes, bytes, error)) bytes.clear();
  return bytes;
}

// Reads and decodes the whole file, so a damaged recording is not offered. The difficulty is one
// of the flag names, such as "hard", and must have been set when the game was recorded.
bool Recording::canWatchBest(const std::string& game, const std::string& difficulty) {
  if (theater_.active()) return false;
  // The table it stands first in: the difficulty it was played at.
  const std::vector<uint8_t> bytes = readBest(game);
  eng::Replay r;
  if (bytes.empty() || eng::readReplay(bytes.data(), bytes.size(), r) != eng::ReplayReadError::None)
    return false;
  const nlohmann::json j =
      nlohmann::json::parse(r.header.startState, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object() || !j.contains("flags") || !j["flags"].is_object()) return false;
  return j["flags"].value(difficulty, false);
}

void Recording::watchBest(const std::string& game) {
  const std::vector<uint8_t> bytes = readBest(game);
  if (!bytes.empty()) theater_.watch(bytes, "MainMenu");
}

void Recording::finished(const std::string& next, std::vector<uint8_t> bytes) {
  if (!recordFile_.empty()) {
    // A run can hold several games: the first goes to the named file, the second to that name with
    // .2 added, the third with .3.
    ++written_;
    const std::string path =
        written_ == 1 ? recordFile_ : recordFile_ + "." + std::to_string(written_);
    std::string error;
    if (!eng::writeFileAtomically(path, bytes.data(), bytes.size(), &error))
      engine_.log().error("Recording " + path + " could not be written: " + error);
  }
  // Only a game that ended is kept in the profile; a game left for the menu
  // goes on from its save and is recorded again from there.
  if (next != "GameOver" || !engine_.storing()) return;
  // Kept before the slot is checked, so that watchLast() also works for a test of levels.
  lastGame_ = bytes;
  const std::string last = lastSlotFromFlags();
  if (last.empty()) return;  // a test of levels: watched once, kept nowhere
  // Strictly higher: with 1200 at the start, a game that leaves 1200 is no new best. The store
  // then gets an empty best slot beside the last one.
  const bool best = !bestKey_.empty() && engine_.settings().getInt(bestKey_) > bestAtStart_;
  store_.store(last, best ? bestSlotFromFlags() : std::string(), bytes);
}

// Destroyed in mid-replay, finish() never runs, and the engine would be left with storing off.
Theater::~Theater() {
  if (active()) engine_.setStoring(true);
}

// Decodes the file at once, so a bad one is refused here with a message on screen, and onEnd is
// not called. Playback itself starts in the next drive(), because the caller may be inside a
// screen's own handler.
bool Theater::watch(const std::vector<uint8_t>& bytes, const std::string& returnTo,
                    std::function<void(const ReplayVerdict&)> onEnd) {
  if (active()) return false;
  returnTo_ = returnTo;
  onEnd_ = std::move(onEnd);
  if (const eng::ReplayReadError e = eng::readReplay(bytes.data(), bytes.size(), replay_);
      e != eng::ReplayReadError::None) {
    engine_.setMark(replayReadMessage(e), kMessageSeconds);
    return false;
  }
  state_ = State::Starting;  // at the next frame, outside any phase
  return true;
}

// Sets aside what the replay will overwrite. finish() puts the same things back, so state added to
// one needs its counterpart in the other.
void Theater::begin() {
  snapshot_ = replayStartState(engine_, adsMode_);
  levels_.reset();
  // A copy of the object beside the snapshot's JSON; finish() sets it over the levels rebuilt from
  // that text.
  if (const mode::CustomLevels* levels = mode::customLevels()) levels_ = *levels;
  committed_ = screens::GameOverController::committedBest();
  // Noted before the replay touches the settings, since swapping them would hide whether the
  // player's had changes waiting to be written.
  settingsClean_ = !engine_.settings().dirty();
  random_ = engine_.random().state();
  display_ = engine_.display();
  focusByKeys_ = engine_.focus().keyMode();
  speed_ = 1;
  paused_ = false;
  // Must come before start() replaces the settings, or the replay's values could be written to the
  // player's profile.
  engine_.setStoring(false);
  // Adverts of the replay's own: the recorded game's house ads show as they
  // did, and nothing is asked of the app's advertising.
  realAds_ = engine_.adSdk();
  ads_ = std::make_shared<platform::HouseAdSdk>(
      engine_, platform::HouseAdSdk::modeFromName(replayAdsMode(replay_.header.startState))
                   .value_or(platform::HouseAdSdk::Mode::House));
  engine_.setAdSdk(ads_.get());
  player_ = std::make_unique<eng::ReplayPlayer>(engine_, replay_);
  player_->setScore([this] { return int64_t{engine_.settings().getInt(mode::keys::ScoreTmp)}; });
  state_ = State::Playing;
  if (!player_->start(
          [this](const std::string& s) { return restoreReplayStartState(engine_, s); })) {
    // Taken out first so that it runs once, after the player's own state is back.
    auto onEnd = std::move(onEnd_);
    finish(kReplayDamaged);
    if (onEnd) onEnd({3, kReplayDamaged, "the replay's start does not hold up"});
    return;
  }
  mark();
}

// The order matters: the replay's screen closes while its ads and player still exist, the player's
// state returns next, and the screen to return to opens last, on restored state.
void Theater::finish(const std::string& message) {
  engine_.closeScreen();
  // The engine gets its own SDK back before the replay's is destroyed, so it never points at a
  // freed one.
  engine_.setAdSdk(realAds_);
  ads_.reset();
  player_.reset();
  // Ads are left out because the app's SDK was only unhooked during the replay, not used.
  restoreReplayStartState(engine_, snapshot_, /*ads=*/false);
  if (levels_) mode::setCustomLevels(*levels_);
  screens::GameOverController::restoreCommittedBest(committed_);
  if (settingsClean_) engine_.settings().markClean();  // as on disk: written again for nothing
  engine_.random().setState(random_);
  engine_.display() = display_;
  engine_.setHeldInput({}, focusByKeys_);  // nothing the replay held stays held
  // Only now, with the player's settings back, may anything be stored again.
  engine_.setStoring(true);
  // Idle before the screen opens, so that Recording passes the opening to the recorder again.
  state_ = State::Idle;
  engine_.setMark(message, message.empty() ? 0 : kMessageSeconds);
  engine_.openScreen(returnTo_);
}

// At speed 2 and paused this reads "REPLAY ×2  ·  PAUSED".
void Theater::mark() {
  std::string m = "REPLAY \u00d7" + std::to_string(speed_);
  m += paused_ ? "  \u00b7  PAUSED" : "";
  engine_.setMark(m);
}

// Live input steers the playback and never reaches the replayed game: the queue is emptied at the
// end. It may call finish(), so the caller has to check the state again afterwards.
void Theater::controls(std::deque<eng::InputEvent>& events) {
  using T = eng::InputEvent::Type;
  const int before = speed_;
  const bool wasPaused = paused_;
  bool leave = false;
  auto faster = [this](int step) {
    static constexpr int kSpeeds[] = {1, 2, 4};
    // Moves through the list by position and stops at its ends: one step up from 2 gives 4, and
    // another stays at 4.
    int i = speed_ == 4 ? 2 : speed_ == 2 ? 1 : 0;
    i = std::clamp(i + step, 0, 2);
    speed_ = kSpeeds[i];
  };
  for (const eng::InputEvent& e : events) {
    if (e.type == T::KeyDown) {
      switch (e.key) {
        case eng::Key::Escape:
        case eng::Key::Back:
          leave = true;
          break;
        case eng::Key::Space:
        case eng::Key::Return:
          paused_ = !paused_;
          break;
        case eng::Key::Right:
          faster(1);
          break;
        case eng::Key::Left:
          faster(-1);
          break;
        case eng::Key::D1:
        case eng::Key::D2:
        case eng::Key::D4:
          speed_ = e.key == eng::Key::D1 ? 1 : e.key == eng::Key::D2 ? 2 : 4;
          break;
        default:
          break;
      }
    } else if (e.type == T::PadDown) {
      if (e.button == eng::PadButton::B || e.button == eng::PadButton::Back) leave = true;
      if (e.button == eng::PadButton::A || e.button == eng::PadButton::Start) paused_ = !paused_;
      if (e.button == eng::PadButton::DpadRight) faster(1);
      if (e.button == eng::PadButton::DpadLeft) faster(-1);
    } else if (e.type == T::PointerUp) {
      // A tap on the mark's band goes through speeds 1, 2, 4 and back to 1, or leaves when paused;
      // a tap elsewhere pauses or resumes.
      const bool onMark = e.pos.y < kMarkBand * engine_.display().height;
      if (onMark && paused_)
        leave = true;
      else if (onMark)
        speed_ = speed_ == 4 ? 1 : speed_ * 2;
      else
        paused_ = !paused_;
    } else if (e.type == T::AppPause || e.type == T::FocusLost) {
      paused_ = true;  // the app goes to the background: the replay waits
    }
  }
  events.clear();
  // Acted on after the loop because finish() destroys the player. Leaving gives no verdict: onEnd
  // is not called, and endWindowReplay() reports such a run as stopped.
  if (leave) {
    engine_.log().info("Replay left after " + std::to_string(player_->framesPlayed()) + " frames");
    return finish({});
  }
  if (speed_ != before || paused_ != wasPaused) mark();
}

// Ignores real time: each call plays up to as many recorded frames as the speed says, so the game
// sees the recorded steps whatever the display's rate. The first call after watch() only begins,
// and drops the input that came with it.
void Theater::drive(double /*realDt*/, std::deque<eng::InputEvent>& events) {
  if (state_ == State::Starting) {
    events.clear();
    begin();
    return;
  }
  if (state_ != State::Playing) return;
  controls(events);
  if (state_ != State::Playing) return;
  if (paused_) {
    // No step runs while paused, so the standing screen is drawn again here.
    if (engine_.renderer() && engine_.screen()) engine_.renderer()->render(*engine_.screen());
    return;
  }
  for (int i = 0; i < speed_ && player_->step(); ++i) {
  }
  using O = eng::ReplayPlayer::Outcome;
  const O outcome = player_->outcome();
  if (outcome == O::Playing) return;
  // A recording that ended with its run (mid-game) or was cut names no next
  // screen: the one it stopped on is told, as a replay without a window does.
  std::string screen = replay_.end ? replay_.end->screen : std::string();
  if (screen.empty() && engine_.screen()) screen = engine_.screen()->name();
  // Built before finish(), which destroys the player it reads.
  const ReplayVerdict v = replayVerdict(*player_, screen, player_->finalCheck());
  engine_.log().info("Replay watched: " + v.line);
  auto onEnd = std::move(onEnd_);
  finish(v.message);
  if (onEnd) onEnd(v);
}

void Theater::frameDone() {
  // The player exists only between begin() and finish().
  if (player_) player_->frameDone();
}

// Only a newer format is put down to the version; other read errors count as damage.
const char* replayReadMessage(eng::ReplayReadError e) {
  return e == eng::ReplayReadError::NewerFormat ? kReplayOtherVersion : kReplayDamaged;
}

// The line starts with the same four values for each outcome, and the ending tells them apart.
// Only a divergence sets an exit code here, 4, and a message.
ReplayVerdict replayVerdict(const eng::ReplayPlayer& player, const std::string& screen,
                            uint64_t checksum) {
  using O = eng::ReplayPlayer::Outcome;
  ReplayVerdict v;
  const eng::Replay& r = player.replay();
  v.line = "screen " + screen + " score " + std::to_string(player.finalScore()) + " checksum " +
           hex(checksum) + " frames " + std::to_string(player.framesPlayed());
  switch (player.outcome()) {
    case O::Matched:
    case O::Playing:  // stopped at a frame asked for
      v.line += player.outcome() == O::Matched ? " matches" : " (stopped)";
      break;
    case O::CutShort:
      v.line += " (the recording stops there)";
      break;
    case O::Diverged:
      v.exitCode = 4;
      v.message = r.header.build == buildId() ? kReplayDamaged : kReplayOtherVersion;
      // A second of 0 means the run held until its final check; 12 gives "differs from second 12".
      v.line += player.divergedSecond() > 0
                    ? " differs from second " + std::to_string(player.divergedSecond())
                    : " differs at the end";
      break;
  }
  return v;
}

// Returns 3 for a replay that cannot be read or started, boot's own code if that fails, 128 plus
// the signal when stopped by one, and otherwise the verdict's code, or 1 if only an output file
// failed.
int runReplayHeadless(const Options& options) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!eng::readFileBytes(options.replay, eng::kReplayMaxBytes, bytes, error)) {
    std::cerr << "morvane: cannot read replay " << options.replay << ": " << error << "\n";
    return 3;
  }
  eng::Replay replay;
  if (const eng::ReplayReadError e = eng::readReplay(bytes.data(), bytes.size(), replay);
      e != eng::ReplayReadError::None) {
    std::cerr << "morvane: " << replayReadMessage(e) << " (" << eng::replayReadErrorText(e)
              << ")\n";
    return 3;
  }
  // The run's own start: a profile of its own with storing off, so the
  // player's profile is never opened; the display and ads the recording had.
  Options o = options;
  o.ads = replayAdsMode(replay.header.startState);
  // The recording's size wins over the options; a header without one leaves them as they are.
  o.width = replay.header.width > 0 ? replay.header.width : o.width;
  o.height = replay.header.height > 0 ? replay.header.height : o.height;
  Run run;
  if (const int rc = boot(run, o, RunKind::Replay, {o.width, o.height})) return rc;
  eng::Engine& engine = *run.engine;
  eng::ReplayPlayer player(engine, replay);
  player.setScore([&engine] { return int64_t{engine.settings().getInt(mode::keys::ScoreTmp)}; });
  // The player is declared after the run and so is destroyed first: each way out from here takes
  // it off the engine.
  engine.setReplayTap(&player);
  if (!player.start(
          [&engine](const std::string& s) { return restoreReplayStartState(engine, s); })) {
    std::cerr << "morvane: " << kReplayDamaged << " (its start does not hold up)\n";
    engine.setReplayTap(nullptr);
    return 3;
  }
  installStopSignals();
  // A negative count means no limit; 600 stops after 600 frames, and 0 plays none.
  const long stopAt = o.frames >= 0 ? o.frames : -1;
  while ((stopAt < 0 || player.framesPlayed() < static_cast<uint32_t>(stopAt)) &&
         stopSignal() == 0 && player.step()) {
  }
  engine.setReplayTap(nullptr);
  eng::Host host(engine);
  // The screen that follows the game settles (its score counted up) before
  // the screenshot or dump shows it.
  if (player.outcome() == eng::ReplayPlayer::Outcome::Matched && stopSignal() == 0)
    host.runSeconds(kSettleSeconds);
  const std::string shown = engine.screen() ? engine.screen()->name() : std::string();
  // At the end of a recording the checksum is the one from its final check, since settling has
  // moved a matched game on. A run stopped earlier has none, so the current state is summed.
  const bool atEnd =
      player.outcome() == eng::ReplayPlayer::Outcome::Matched ||
      (player.outcome() == eng::ReplayPlayer::Outcome::Diverged && player.divergedSecond() == 0);
  const ReplayVerdict v =
      replayVerdict(player, shown, atEnd ? player.finalCheck() : eng::stateChecksum(engine));
  std::cout << v.line << "\n";
  if (!v.message.empty()) std::cerr << "morvane: " << v.message << "\n";
  int rc = v.exitCode;
  // The shell's custom: an interrupt, signal 2, gives 130. It replaces the verdict's code.
  if (stopSignal() != 0) rc = 128 + stopSignal();
  if (!o.screenshot.empty() && !host.screenshot(o.screenshot)) {
    std::cerr << "morvane: cannot write screenshot " << o.screenshot << "\n";
    // An earlier failure keeps its code; 1 is used only if there was none.
    rc = rc ? rc : 1;
  }
  if (!o.dump.empty() && !host.writeDump(o.dump)) {
    std::cerr << "morvane: cannot write dump " << o.dump << "\n";
    rc = rc ? rc : 1;
  }
  return rc;  // the run's end closes the screen before its services go
}

// Plays the replay in an ordinary window run on a scratch profile, removed once the window has
// closed. The window's exit code is returned even if the removal fails.
int runReplayWindow(const Options& options, const std::function<int(const Options&)>& runWindow) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvane-watch-XXXXXX").string();
  // mkdtemp fills in the X's in place and returns a pointer into tmpl, so tmpl has to outlive dir.
  const char* dir = mkdtemp(tmpl.data());
  if (!dir) {
    std::cerr << "morvane: no scratch folder for the replay: " << std::strerror(errno) << "\n";
    return 1;
  }
  Options o = options;
  o.profile = dir;
  // As a player who agreed earlier: no panel stands over the start screen.
  {
    // Flushed and closed within this block, so the file is on disk before the window run opens the
    // same profile.
    eng::Settings s(o.profile + "/settings.json");
    s.setInt(mode::keys::AgreeCount, 1);
    s.setInt(mode::keys::CheckOldSavedFiles, 1);
    s.flush();
  }
  const int rc = runWindow(o);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}

// Needs Recording as the engine's tap, and returns null without it. The file is decoded here to
// report errors on the console, and again by watch(). The caller and the callback share the
// returned state, so it lasts as long as either holds it.
std::shared_ptr<WindowReplay> startWindowReplay(eng::Engine& engine, const Options& options) {
  auto* recording = dynamic_cast<Recording*>(engine.replayTap());
  std::vector<uint8_t> bytes;
  std::string error;
  if (!recording) return nullptr;
  if (!eng::readFileBytes(options.replay, eng::kReplayMaxBytes, bytes, error)) {
    std::cerr << "morvane: cannot read replay " << options.replay << ": " << error << "\n";
    return nullptr;
  }
  eng::Replay replay;
  if (const eng::ReplayReadError e = eng::readReplay(bytes.data(), bytes.size(), replay);
      e != eng::ReplayReadError::None) {
    std::cerr << "morvane: " << replayReadMessage(e) << " (" << eng::replayReadErrorText(e)
              << ")\n";
    return nullptr;
  }
  auto state = std::make_shared<WindowReplay>();
  recording->theater().watch(bytes, engine.registry().screenNames().front(),
                             [state](const ReplayVerdict& v) {
                               std::cout << v.line << std::endl;
                               if (!v.message.empty())
                                 std::cerr << "morvane: " << v.message << "\n";
                               state->ended = true;
                               state->exitCode = v.exitCode;
                             });
  return state;
}

// Without a verdict, the window was closed or the replay left early: that is no failure, so the
// code is 0.
int endWindowReplay(eng::Engine& engine, const WindowReplay& replay) {
  if (replay.ended) return replay.exitCode;
  std::cout << "screen " << (engine.screen() ? engine.screen()->name() : std::string())
            << " (stopped)" << std::endl;
  return 0;
}

}  // namespace app
