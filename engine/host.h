#pragma once
// The headless host: steps frames with a fixed dt, injects input and app events
// and runs automation scripts. Tests and the command line use the same host.
//
// Script: one command per line, '#' starts a comment.
//   frames N | seconds S | tap NAME | press X Y | move X Y | release
//   key down|up|tap KEY | pad down|up|tap BUTTON | pad axis NAME VALUE
//   text STRING | clipboard STRING | paste | wheel NOTCHES
//   app pause|resume|focus-lost|focus-gained
//   window W H | dump FILE | screenshot FILE

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/engine.h"
#include "engine/script_commands.h"

namespace eng {

// One checked script command: its word, mode word, name or text, numbers.
struct ScriptCommand {
  std::string cmd, mode, name;
  double a = 0, b = 0;
  long count = 0;
};
struct ScriptLine {
  int number;
  ScriptCommand command;
};
// Checks a script's syntax without running anything: numbers are whole
// tokens (no trailing text), counts and durations bounded. False with the
// first bad line's number and reason.
bool parseScript(const std::string& script, std::vector<ScriptLine>& out, std::string& error);
bool parseScriptLine(const std::string& line, ScriptCommand& out, std::string& error);

class Host {
 public:
  // Bounds of a script's frames and seconds (and of the command line's --frames).
  static constexpr long kMaxFrames = 10'000'000;
  static constexpr double kMaxSeconds = 1'000'000;

  explicit Host(Engine& engine, double dt = 1.0 / 60.0) : engine_(engine), dt_(dt) {}
  // Asked before every frame and script line; true ends the run there (a signal).
  void setStopRequest(std::function<bool()> stop) { stop_ = std::move(stop); }
  bool stopRequested() const { return stop_ && stop_(); }

  Engine& engine() { return engine_; }
  double dt() const { return dt_; }
  void step(int frames = 1);
  void runSeconds(double s);

  // Pointer in screen pixels (y down), like a finger.
  void press(Vec2 px);
  void move(Vec2 px);
  void release();
  // Press and release at the centre of the first active object of that name,
  // over two frames. False (and nothing happens) when there is no such object.
  bool tap(const std::string& name);
  void key(Key k, bool down);
  void keyTap(Key k);
  // A game controller: buttons by SDL's names ("a", "dpup"...), axes in -1..1.
  void pad(PadButton b, bool down);
  void padTap(PadButton b);
  void padAxis(PadAxis a, float value);
  void text(const std::string& s);
  // The mouse wheel turned by notches (up positive).
  void wheel(float notches);
  // The system clipboard of the run, and Ctrl+V: while a text field has
  // focus, what the clipboard holds arrives as typed text.
  void setClipboard(const std::string& s) { clipboard_ = s; }
  void paste();
  void app(InputEvent::Type t);
  // The display becomes w x h pixels (a window resized); the next frame lays out again.
  void window(int w, int h);

  // Checks the whole script, then runs it; false with a message naming the
  // line of the first bad command. A stop request ends it early, as success.
  bool runScript(const std::string& script, std::string& error);
  // One line of a script that arrives a line at a time (from a pipe): checked,
  // then run at once; blank lines and comments do nothing. False with a
  // message naming the line's number.
  bool runLine(const std::string& line, int number, std::string& error);
  bool writeDump(const std::string& path);
  bool screenshot(const std::string& path);

 private:
  bool run(const ScriptCommand& c, std::string& error);
  std::function<bool()> stop_;
  Engine& engine_;
  double dt_;
  Vec2 pointer_{};
  std::string clipboard_;
};

// The state dump: screen, frame, clock, time scale, process-wide flags, every
// stored setting, sounds played, log lines and the scene tree.
nlohmann::json dumpState(Engine& engine);

}  // namespace eng
