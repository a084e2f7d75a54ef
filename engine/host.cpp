#include "engine/host.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/render.h"

namespace eng {

void Host::step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.frame(dt_);
}

void Host::runSeconds(double s) {
  step(static_cast<int>(std::llround(s / dt_)));
}

void Host::press(Vec2 px) {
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

void Host::app(InputEvent::Type t) {
  engine_.pushEvent(InputEvent{t});
}

bool Host::runScript(const std::string& script, std::string& error) {
  std::istringstream in(script);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (!runLine(line.substr(first), error)) {
      error = "script line " + std::to_string(n) + ": " + error;
      return false;
    }
  }
  return true;
}

bool Host::runLine(const std::string& line, std::string& error) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  auto rest = [&]() {
    std::string r;
    std::getline(in, r);
    const size_t f = r.find_first_not_of(" \t");
    return f == std::string::npos ? std::string{} : r.substr(f);
  };
  auto number = [&](double& v) { return static_cast<bool>(in >> v) && std::isfinite(v); };
  double a = 0, b = 0;
  if (cmd == "frames") {
    if (!number(a) || a < 0 || a > 1e7) return error = "frames needs a count", false;
    step(static_cast<int>(a));
  } else if (cmd == "seconds") {
    if (!number(a) || a < 0 || a > 1e6) return error = "seconds needs a duration", false;
    runSeconds(a);
  } else if (cmd == "tap") {
    const std::string name = rest();
    if (!tap(name)) return error = "no active object named \"" + name + "\"", false;
  } else if (cmd == "press" || cmd == "move") {
    if (!number(a) || !number(b)) return error = cmd + " needs X Y", false;
    cmd == "press" ? press({float(a), float(b)}) : move({float(a), float(b)});
    step();
  } else if (cmd == "release") {
    release();
    step();
  } else if (cmd == "key") {
    std::string mode, name;
    in >> mode;
    name = rest();
    auto k = keyFromName(name);
    if (!k) return error = "unknown key \"" + name + "\"", false;
    if (mode == "tap") {
      keyTap(*k);
    } else if (mode == "down" || mode == "up") {
      key(*k, mode == "down");
      step();
    } else {
      return error = "key needs down, up or tap", false;
    }
  } else if (cmd == "pad") {
    std::string mode, name;
    in >> mode >> name;
    if (mode == "axis") {
      auto axis = padAxisFromName(name);
      if (!axis) return error = "unknown pad axis \"" + name + "\"", false;
      if (!number(a) || a < -1 || a > 1 || !rest().empty())
        return error = "pad axis needs a value from -1 to 1", false;
      padAxis(*axis, static_cast<float>(a));
      step();
    } else if (mode == "down" || mode == "up" || mode == "tap") {
      auto button = padButtonFromName(name);
      if (!button || !rest().empty()) return error = "unknown pad button \"" + name + "\"", false;
      if (mode == "tap")
        padTap(*button);
      else
        pad(*button, mode == "down"), step();
    } else {
      return error = "pad needs down, up, tap or axis", false;
    }
  } else if (cmd == "text") {
    text(rest());
    step();
  } else if (cmd == "app") {
    std::string what;
    in >> what;
    using T = InputEvent::Type;
    if (what == "pause")
      app(T::AppPause);
    else if (what == "resume")
      app(T::AppResume);
    else if (what == "focus-lost")
      app(T::FocusLost);
    else if (what == "focus-gained")
      app(T::FocusGained);
    else
      return error = "app needs pause, resume, focus-lost or focus-gained", false;
    step();
  } else if (cmd == "dump") {
    const std::string path = rest();
    if (!writeDump(path)) return error = "cannot write dump " + path, false;
  } else if (cmd == "screenshot") {
    const std::string path = rest();
    if (!screenshot(path)) return error = "cannot write screenshot " + path, false;
  } else {
    return error = "unknown command \"" + cmd + "\"", false;
  }
  return true;
}

bool Host::writeDump(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << dumpState(engine_).dump(2) << "\n";
  return static_cast<bool>(out);
}

bool Host::screenshot(const std::string& path) {
  Renderer* r = engine_.renderer();
  if (!r) {
    engine_.log().error("No renderer: screenshot skipped");
    return false;
  }
  if (Screen* s = engine_.screen()) r->render(*s);
  return r->screenshot(path);
}

namespace {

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
    if (!c->enabled()) f["enabled"] = false;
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
  j["screen"] = s ? s->name() : "";
  j["frame"] = engine.time().frameCount;
  j["clock"] = s ? s->clock() : 0.0;
  j["timeScale"] = engine.time().timeScale;
  const Object* focused = engine.focus().focused();
  j["focus"] = {{"object", focused ? focused->name : ""}, {"visible", engine.focus().visible()}};
  nlohmann::json flags = nlohmann::json::object();
  for (auto& [key, fn] : engine.dumpSections()) flags[key] = fn();
  j["flags"] = std::move(flags);
  nlohmann::json settings = nlohmann::json::object();
  for (auto& [key, v] : engine.settings().values())
    std::visit([&](auto& x) { settings[key] = x; }, v);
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
