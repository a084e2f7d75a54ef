#pragma once
// The headless host: steps frames with a fixed dt, injects input and app events
// and runs automation scripts. Tests and the command line use the same host.
//
// Script: one command per line, '#' starts a comment.
//   frames N | seconds S | tap NAME | press X Y | move X Y | release
//   key down|up|tap KEY | pad down|up|tap BUTTON | pad axis NAME VALUE
//   text STRING | app pause|resume|focus-lost|focus-gained
//   dump FILE | screenshot FILE

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/engine.h"

namespace eng {

class Host {
 public:
  explicit Host(Engine& engine, double dt = 1.0 / 60.0) : engine_(engine), dt_(dt) {}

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
  void app(InputEvent::Type t);

  // Runs a script; false with a message naming the line on the first bad command.
  bool runScript(const std::string& script, std::string& error);
  bool writeDump(const std::string& path);
  bool screenshot(const std::string& path);

 private:
  bool runLine(const std::string& line, std::string& error);
  Engine& engine_;
  double dt_;
  Vec2 pointer_{};
};

// The state dump: screen, frame, clock, time scale, process-wide flags, every
// stored setting, sounds played, log lines and the scene tree.
nlohmann::json dumpState(Engine& engine);

}  // namespace eng
