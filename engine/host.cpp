/*
 * Drives an engine from code or from a text script: it pushes input events, steps frames and
 * writes out the resulting state. Script text goes through parseScript(), which turns lines into
 * checked ScriptCommands, and then through run(), which maps each command to methods such as
 * press(), key() and step(). run() relies on the parser's checks and does not repeat them. Methods
 * that push a single event leave the stepping to their caller, while tap(), keyTap() and padTap()
 * step frames themselves. dumpState() gathers the engine, its screen and the object tree into one
 * JSON value.
 */
#include "engine/host.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/file_io.h"
#include "engine/render.h"

namespace eng {

// The stop request is looked at before each frame, so a stop raised during one frame prevents the
// next, and a count of 0 runs nothing.
void Host::step(int frames) {
  for (int i = 0; i < frames && !stopRequested(); ++i) engine_.frame(dt_);
}

void Host::runSeconds(double s) {
  // Rounded to the nearest frame, not cut off: with a dt_ of 0.02, 0.035 seconds is 1.75 frames
  // and runs 2.
  step(static_cast<int>(std::llround(s / dt_)));
}

void Host::press(Vec2 px) {
  // Remembered because release() takes no position and lets go where the last press or move was.
  pointer_ = px;
  InputEvent e{InputEvent::Type::PointerDown, px};
  e.touch = true;
  engine_.pushEvent(e);
}

void Host::move(Vec2 px) {
  pointer_ = px;
  InputEvent e{InputEvent::Type::PointerMove, px};
  e.touch = true;
  engine_.pushEvent(e);
}

void Host::release() {
  InputEvent e{InputEvent::Type::PointerUp, pointer_};
  e.touch = true;
  engine_.pushEvent(e);
}

// Presses the named object where it stands now and lets go one frame later at that same point,
// even if the object moved in between. False, with no event pushed and no frame run, when there is
// no screen or no such object.
bool Host::tap(const std::string& name) {
  Screen* s = engine_.screen();
  Object* obj = s ? s->find(name) : nullptr;
  if (!obj) return false;
  press(s->toScreen(*obj));
  step();
  release();
  step();
  return true;
}

void Host::key(Key k, bool down) {
  InputEvent e{down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
  e.key = k;
  engine_.pushEvent(e);
}

// Down and up go into separate frames, so code that looks at the key's state sees it held for one
// whole frame.
void Host::keyTap(Key k) {
  key(k, true);
  step();
  key(k, false);
  step();
}

void Host::pad(PadButton b, bool down) {
  InputEvent e{down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp};
  e.button = b;
  engine_.pushEvent(e);
}

void Host::padTap(PadButton b) {
  pad(b, true);
  step();
  pad(b, false);
  step();
}

void Host::padAxis(PadAxis a, float value) {
  InputEvent e{InputEvent::Type::PadAxis};
  e.axis = a;
  e.value = value;
  engine_.pushEvent(e);
}

void Host::text(const std::string& s) {
  InputEvent e{InputEvent::Type::Text};
  e.text = s;
  engine_.pushEvent(e);
}

void Host::wheel(float notches) {
  InputEvent e{InputEvent::Type::Wheel};
  e.value = notches;
  engine_.pushEvent(e);
}

void Host::paste() {
  // pastedText() may give no event for the current text input and clipboard; then nothing is
  // pushed.
  if (auto e = pastedText(engine_.textInput(), clipboard_)) engine_.pushEvent(*e);
}

void Host::app(InputEvent::Type t) {
  engine_.pushEvent(InputEvent{t});
}

namespace {

constexpr double kMaxWindowSide = 16384;  // pixels; a window larger is a typo

// A whole token as a finite number: "5abc", "0x10" and "1e6x" are refused.
bool wholeNumber(const std::string& token, double& out) {
  if (token.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // refuse a good number. "1e999" sets it and is refused; "inf" and "nan" parse without error and
  // are stopped by isfinite.
  errno = 0;
  out = std::strtod(token.c_str(), &end);
  return errno == 0 && end == token.c_str() + token.size() && std::isfinite(out) &&
         token.find_first_of("xXpP") == std::string::npos;  // no hex forms
}

// A whole token as a count of at most max.
bool wholeCount(const std::string& token, long max, long& out) {
  const char* end = token.data() + token.size();
  // from_chars skips no blanks and takes no plus sign, so "+5" is refused. "-1" does parse and
  // falls to the range test, and a number too large for long comes back as an error code.
  const auto r = std::from_chars(token.data(), end, out);
  return !token.empty() && r.ec == std::errc() && r.ptr == end && out >= 0 && out <= max;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The text after the command word (and after a mode word when skip is 2).
std::string restOf(const std::string& line, int skip) {
  // Each pass steps over blanks and then one word; what follows is returned with its inner spacing
  // kept, which words() would lose. With skip 1, "text a  b" gives "a  b". A line that ends too
  // early gives an empty string.
  size_t at = 0;
  for (int i = 0; i < skip; ++i) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return {};
  }
  const size_t f = line.find_first_not_of(" \t", at);
  return f == std::string::npos ? std::string{} : line.substr(f);
}

}  // namespace

// Splits the line into words, looks the first up in scriptCommands(), then checks the arguments by
// command. Numbers land in count, a and b, words in mode and name. c is reset first, so nothing
// from an earlier command remains; after a failure it may be partly filled and must not be run.
bool parseScriptLine(const std::string& line, ScriptCommand& c, std::string& error) {
  const std::vector<std::string> w = words(line);
  c = ScriptCommand{};
  if (w.empty()) return error = "empty command", false;
  c.cmd = w[0];
  const auto& known = scriptCommands();
  if (std::none_of(known.begin(), known.end(),
                   [&](const ScriptCommandInfo& i) { return c.cmd == i.word; }))
    return error = "unknown command \"" + c.cmd + "\"", false;
  const size_t args = w.size() - 1;
  auto fail = [&error](const std::string& why) {
    error = why;
    return false;
  };
  if (c.cmd == "frames") {
    // The argument count is tested first: w[1] exists only once args is known to be 1. The other
    // branches keep the same order.
    if (args != 1 || !wholeCount(w[1], Host::kMaxFrames, c.count))
      return fail("frames needs a count from 0 to " + std::to_string(Host::kMaxFrames));
  } else if (c.cmd == "seconds") {
    if (args != 1 || !wholeNumber(w[1], c.a) || c.a < 0 || c.a > Host::kMaxSeconds)
      return fail("seconds needs a duration from 0 to " +
                  std::to_string(static_cast<long>(Host::kMaxSeconds)));
  } else if (c.cmd == "tap" || c.cmd == "text" || c.cmd == "dump" || c.cmd == "screenshot") {
    // The name is the rest of the line, so object names and paths may contain spaces. Only text
    // may be empty.
    c.name = restOf(line, 1);
    if (c.cmd != "text" && c.name.empty()) return fail(c.cmd + " needs a name");
  } else if (c.cmd == "press" || c.cmd == "move") {
    if (args != 2 || !wholeNumber(w[1], c.a) || !wholeNumber(w[2], c.b))
      return fail(c.cmd + " needs X Y");
  } else if (c.cmd == "release" || c.cmd == "paste") {
    if (args != 0) return fail(c.cmd + " takes nothing");
  } else if (c.cmd == "wheel") {
    if (args != 1 || !wholeNumber(w[1], c.a) || c.a < -100 || c.a > 100)
      return fail("wheel needs notches from -100 to 100");
  } else if (c.cmd == "clipboard") {
    // No check here: a bare "clipboard" is valid and empties the clipboard.
    c.name = restOf(line, 1);
  } else if (c.cmd == "key") {
    c.mode = args >= 1 ? w[1] : "";
    // The key name is everything after the mode, so a name of several words stays whole.
    c.name = restOf(line, 2);
    if (!keyFromName(c.name)) return fail("unknown key \"" + c.name + "\"");
    if (c.mode != "tap" && c.mode != "down" && c.mode != "up")
      return fail("key needs down, up or tap");
  } else if (c.cmd == "pad") {
    c.mode = args >= 1 ? w[1] : "";
    c.name = args >= 2 ? w[2] : "";
    if (c.mode == "axis") {
      // An axis takes a name and a value, three arguments in all, where a button takes two.
      // Checking the name here lets run() dereference the lookup without a test.
      if (!padAxisFromName(c.name)) return fail("unknown pad axis \"" + c.name + "\"");
      if (args != 3 || !wholeNumber(w[3], c.a) || c.a < -1 || c.a > 1)
        return fail("pad axis needs a value from -1 to 1");
    } else if (c.mode == "down" || c.mode == "up" || c.mode == "tap") {
      if (!padButtonFromName(c.name) || args != 2)
        return fail("unknown pad button \"" + c.name + "\"");
    } else {
      return fail("pad needs down, up, tap or axis");
    }
  } else if (c.cmd == "app") {
    // A missing or extra word leaves mode empty, which the test below refuses with the same
    // message as a wrong mode.
    c.mode = args == 1 ? w[1] : "";
    if (c.mode != "pause" && c.mode != "resume" && c.mode != "focus-lost" &&
        c.mode != "focus-gained")
      return fail("app needs pause, resume, focus-lost or focus-gained");
  } else if (c.cmd == "window") {
    // Comparing with floor refuses fractions such as 800.5, so the cast to int in run() loses
    // nothing.
    if (args != 2 || !wholeNumber(w[1], c.a) || !wholeNumber(w[2], c.b) || c.a < 1 || c.b < 1 ||
        c.a > kMaxWindowSide || c.b > kMaxWindowSide || c.a != std::floor(c.a) ||
        c.b != std::floor(c.b))
      return fail("window needs a width and a height in whole pixels");
  } else {
    // Reached by a word that scriptCommands() lists but no branch above handles; a new command
    // needs both.
    return fail("unknown command \"" + c.cmd + "\"");
  }
  return true;
}

namespace {
// One line of a script, numbered n: appended to out unless blank or a comment.
bool parseNumberedLine(std::string line, int n, std::vector<ScriptLine>& out, std::string& error) {
  // The first '#' ends the line wherever it stands, so "text a#b" types just "a". The trimming
  // after it also takes the carriage return of a CRLF line.
  if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return true;
  ScriptLine l{n, {}};
  if (!parseScriptLine(line.substr(first), l.command, error)) {
    error = "script line " + std::to_string(n) + ": " + error;
    return false;
  }
  out.push_back(std::move(l));
  return true;
}
}  // namespace

bool parseScript(const std::string& script, std::vector<ScriptLine>& out, std::string& error) {
  out.clear();
  size_t pos = 0;
  int n = 0;
  // With no newline left, nl becomes the size and pos goes one past it, which ends the loop. For
  // "a\nb" pos runs 0, 2, 4, so the last line counts without a closing newline. After a closing
  // newline one empty line is parsed and skipped.
  while (pos <= script.size()) {
    size_t nl = script.find('\n', pos);
    if (nl == std::string::npos) nl = script.size();
    const std::string line = script.substr(pos, nl - pos);
    pos = nl + 1;
    if (!parseNumberedLine(line, ++n, out, error)) return false;
  }
  return true;
}

bool Host::runScript(const std::string& script, std::string& error) {
  // Every line is checked before the first one runs.
  std::vector<ScriptLine> lines;
  if (!parseScript(script, lines, error)) return false;
  for (const ScriptLine& l : lines) {
    // A stop request ends the script early as a success; the remaining commands are dropped.
    if (stopRequested()) return true;
    if (!run(l.command, error)) {
      error = "script line " + std::to_string(l.number) + ": " + error;
      return false;
    }
  }
  return true;
}

// Parses and runs a single line, for scripts that arrive piece by piece: unlike in runScript(), a
// mistake in a later line shows up after earlier ones have run. The number serves the error
// messages alone. Blank and comment lines succeed without doing anything.
bool Host::runLine(const std::string& line, int number, std::string& error) {
  std::vector<ScriptLine> parsed;
  if (!parseNumberedLine(line, number, parsed, error)) return false;
  if (parsed.empty() || stopRequested()) return true;
  if (!run(parsed.front().command, error)) {
    error = "script line " + std::to_string(number) + ": " + error;
    return false;
  }
  return true;
}

// Carries out one command that parseScriptLine() accepted. Commands that push input or resize the
// window also step, so their effect is in place before the next command. clipboard, dump and
// screenshot run no frame, so a dump shows the state the previous command left.
bool Host::run(const ScriptCommand& c, std::string& error) {
  const std::string& cmd = c.cmd;
  if (cmd == "frames") {
    step(static_cast<int>(c.count));
  } else if (cmd == "seconds") {
    runSeconds(c.a);
  } else if (cmd == "tap") {
    if (!tap(c.name)) return error = "no active object named \"" + c.name + "\"", false;
  } else if (cmd == "press" || cmd == "move") {
    cmd == "press" ? press({float(c.a), float(c.b)}) : move({float(c.a), float(c.b)});
    step();
  } else if (cmd == "release") {
    release();
    step();
  } else if (cmd == "key") {
    // Dereferenced unchecked: the parser has already refused names that keyFromName() does not
    // know.
    const Key k = *keyFromName(c.name);
    if (c.mode == "tap") {
      keyTap(k);
    } else {
      key(k, c.mode == "down");
      step();
    }
  } else if (cmd == "pad") {
    if (c.mode == "axis") {
      padAxis(*padAxisFromName(c.name), static_cast<float>(c.a));
      step();
    } else if (c.mode == "tap") {
      padTap(*padButtonFromName(c.name));
    } else {
      pad(*padButtonFromName(c.name), c.mode == "down");
      step();
    }
  } else if (cmd == "text") {
    text(c.name);
    step();
  } else if (cmd == "clipboard") {
    clipboard_ = c.name;
  } else if (cmd == "paste") {
    paste();
    step();
  } else if (cmd == "wheel") {
    wheel(static_cast<float>(c.a));
    step();
  } else if (cmd == "app") {
    using T = InputEvent::Type;
    // The last case needs no test, as the parser lets only these four modes through.
    app(c.mode == "pause"        ? T::AppPause
        : c.mode == "resume"     ? T::AppResume
        : c.mode == "focus-lost" ? T::FocusLost
                                 : T::FocusGained);
    step();
  } else if (cmd == "window") {
    window(static_cast<int>(c.a), static_cast<int>(c.b));
    step();
  } else if (cmd == "dump") {
    if (!writeDump(c.name)) return error = "cannot write dump " + c.name, false;
  } else if (cmd == "screenshot") {
    if (!screenshot(c.name)) return error = "cannot write screenshot " + c.name, false;
  }
  return true;
}

bool Host::writeDump(const std::string& path) {
  // Names and texts from files may hold any bytes: bad UTF-8 is replaced, never thrown on.
  const std::string text =
      dumpState(engine_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (writeFilePlain(path, text.data(), text.size(), &error)) return true;
  // The system's reason goes to the log; the script error made in run() names just the path.
  engine_.log().error("Dump " + path + " could not be written: " + error);
  return false;
}

void Host::window(int w, int h) {
  engine_.display() = {w, h};
}

bool Host::screenshot(const std::string& path) {
  Renderer* r = engine_.renderer();
  if (!r) {
    engine_.log().error("No renderer: screenshot skipped");
    return false;
  }
  // Drawn again here because the command steps no frame: the picture then shows the screen's
  // current state.
  if (Screen* s = engine_.screen()) r->render(*s);
  return r->screenshot(path);
}

namespace {

// Describes one object and, by recursion, everything below it, with children in their tree order.
// The picture, text, components and children keys appear only when the object has such content, so
// a reader must allow for their absence.
nlohmann::json objectJson(const Object& o) {
  nlohmann::json j;
  j["name"] = o.name;
  j["tag"] = o.tag;
  j["active"] = o.activeSelf();
  const Vec3 p = o.position(), s = o.lossyScale();
  j["position"] = {p.x, p.y, p.z};
  j["rotation"] = o.rotation();
  j["scale"] = {s.x, s.y, s.z};
  if (auto* sr = o.getComponent<SpriteRenderer>()) j["picture"] = sr->sprite;
  if (auto* t = o.getComponent<TextLabel>()) j["text"] = t->text;
  nlohmann::json comps = nlohmann::json::object();
  for (auto& c : o.components()) {
    nlohmann::json f = nlohmann::json::object();
    c->dumpFields(f);
    // Written after dumpFields(), and only for a disabled component: a missing "enabled" means it
    // is on.
    if (!c->enabled()) f["enabled"] = false;
    // Keyed by type name, so of two components of one type the later one's fields remain.
    comps[c->typeName()] = std::move(f);
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  if (o.childCount() > 0) {
    nlohmann::json ch = nlohmann::json::array();
    for (size_t i = 0; i < o.childCount(); ++i) ch.push_back(objectJson(*o.child(i)));
    j["children"] = std::move(ch);
  }
  return j;
}

}  // namespace

nlohmann::json dumpState(Engine& engine) {
  nlohmann::json j;
  Screen* s = engine.screen();
  // Without a screen the name is empty, the clock 0 and the object list empty, but the keys are
  // still there, so the top level keeps its shape.
  j["screen"] = s ? s->name() : "";
  j["frame"] = engine.time().frameCount;
  j["clock"] = s ? s->clock() : 0.0;
  j["timeScale"] = engine.time().timeScale;
  const Object* focused = engine.focus().focused();
  j["focus"] = {{"object", focused ? focused->name : ""}, {"visible", engine.focus().visible()}};
  nlohmann::json flags = nlohmann::json::object();
  // Each section is a function called now, so its value is as fresh as the rest of the dump.
  for (auto& [key, fn] : engine.dumpSections()) flags[key] = fn();
  j["flags"] = std::move(flags);
  nlohmann::json settings = nlohmann::json::object();
  for (auto& kv : engine.settings().values())  // no captured binding: clang 14 refuses it
    std::visit([&](auto& x) { settings[kv.first] = x; }, kv.second);
  j["settings"] = std::move(settings);
  nlohmann::json sounds = nlohmann::json::array();
  for (auto& p : engine.sounds())
    sounds.push_back({{"name", p.effect}, {"clip", p.clip}, {"frame", p.frame}});
  j["sounds"] = std::move(sounds);
  j["notice"] = engine.notice();
  j["log"] = engine.log().lines();
  nlohmann::json objects = nlohmann::json::array();
  if (s)
    for (auto& r : s->roots()) objects.push_back(objectJson(*r));
  j["objects"] = std::move(objects);
  return j;
}

}  // namespace eng
