#pragma once
// What the renderer draws. These components hold data only; the platform's
// Renderer walks the screen and draws them (UI layer over the world).

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Screen;

// Marks the root of the UI layer: its descendants are laid out in canvas units
// and drawn over the world, in hierarchy order (later siblings on top).
class Canvas : public Component {
 public:
  std::string typeName() const override { return "Canvas"; }
};

// World pictures at this sorting order or above are drawn over the UI layer
// too (a piece lifted over the score panel); below it, under the UI.
inline constexpr int kOverUiOrder = 1000;

class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(std::string sprite = {}, Vec2 size = {1, 1})
      : sprite(std::move(sprite)), size(size) {}
  std::string sprite;  // picture name; empty draws nothing
  Color color{};       // tint
  Vec2 size{1, 1};     // drawn size before the object's scale (world or canvas units)
  int sortingOrder = 0;
  // A screen's backdrop: where the drawn size falls short of the display (a
  // window wider than the column the screen is laid out for), the picture is
  // stretched about its centre to cover the whole display, so no edge of the
  // window shows the clear colour.
  bool coversScreen = false;
  void dumpFields(nlohmann::json& out) const override;
};

class TextLabel : public Component {
 public:
  enum class Align { Left, Center, Right };
  explicit TextLabel(std::string text = {}, float fontSize = 60)
      : text(std::move(text)), fontSize(fontSize) {}
  std::string text;
  float fontSize = 60;  // line height in the object's units
  Color color{};
  Align align = Align::Center;
  float wrapWidth = 0;  // 0: one line per '\n'
  // The widest the text may be drawn, in the object's units (0: no limit). A
  // wider text is drawn at a smaller font size, so a caption always keeps its
  // margin inside its box, whatever the font and the display.
  float maxWidth = 0;
  int sortingOrder = 0;
  void dumpFields(nlohmann::json& out) const override;
};

// A burst of particles simulated by the engine (so headless and desktop draw the
// same thing). Stops emitting after duration; removes its object when the last
// particle is gone if destroyWhenDone.
class ParticleBurst : public Component {
 public:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 1;
  };
  Color startColor{};
  float startSize = 0.3f;
  int maxParticles = 30;
  float duration = 0.1f;  // seconds of emission
  float lifetime = 0.6f;  // seconds each particle lives
  float speed = 4.0f;     // units per second
  float gravity = 0;      // units per second squared, downwards
  std::string sprite = "particle";
  int sortingOrder = 10;
  bool destroyWhenDone = true;

  void stopEmitting() { emitting_ = false; }
  bool emitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  void start() override;
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void emit(int n);
  std::vector<Particle> particles_;
  bool emitting_ = true;
  float elapsed_ = 0;
  int emitted_ = 0;
  uint64_t seed_ = 0;
};

// Boolean parameters only; onChange lets the owner drive what the state shows.
class Animator : public Component {
 public:
  void setBool(const std::string& name, bool v);
  bool getBool(const std::string& name) const;
  std::function<void(const std::string&, bool)> onChange;
  void dumpFields(nlohmann::json& out) const override;

 private:
  std::map<std::string, bool> params_;
};

// Platform service: draws a screen, writes screenshots.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(Screen& screen) = 0;
  // Writes the last rendered frame as PNG; false on failure.
  virtual bool screenshot(const std::string& path) = 0;
};

}  // namespace eng
