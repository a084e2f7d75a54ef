/*
 * Gives the drawable components their behaviour and their state dumps; nothing is drawn here. A
 * particle burst takes a seed in start(), then each update() emits what is due, moves and ages the
 * particles, and drops the dead ones. What the dumpFields methods write is also hashed into the
 * replay checksum, so changing a key or value can make existing recordings diverge.
 */
#include "engine/render.h"

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace eng {

namespace {
nlohmann::json colorJson(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

void SpriteRenderer::dumpFields(nlohmann::json& out) const {
  out["sprite"] = sprite;
  out["color"] = colorJson(color);
  out["size"] = {size.x, size.y};
  out["sortingOrder"] = sortingOrder;
  if (coversScreen) out["coversScreen"] = true;
}

void TextLabel::dumpFields(nlohmann::json& out) const {
  out["text"] = text;
  out["fontSize"] = fontSize;
  if (maxWidth > 0) out["maxWidth"] = maxWidth;
}

void ParticleBurst::start() {
  // Each burst draws from its own generator, seeded once from the process source,
  // so effects never shift the game's own random sequence by more than one draw.
  seed_ = static_cast<uint64_t>(engine().random().range(0, 1 << 30));
}

void ParticleBurst::emit(int n) {
  // Seeding with the count emitted so far gives each batch its own sequence, while the same seed_
  // and frame times still yield the same burst.
  std::mt19937_64 gen(seed_ + emitted_);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float a = u(gen) * 6.2831853f;
    const float sp = speed * (0.4f + 0.6f * u(gen));
    Particle p;
    p.vel = {std::cos(a) * sp, std::sin(a) * sp};
    p.life = lifetime * (0.6f + 0.4f * u(gen));
    p.size = startSize * (0.6f + 0.4f * u(gen));
    particles_.push_back(p);
    ++emitted_;
  }
}

void ParticleBurst::update() {
  const float dt = static_cast<float>(time().deltaTime);
  if (emitting_) {
    // Emission spread evenly over the duration; a zero duration emits all at once.
    elapsed_ += dt;
    const float f = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    // With 30 particles over 0.1 s, a first frame of 0.016 s gives f = 0.16 and ceil(4.8) = 5 due;
    // later frames subtract what is already out.
    const int due = static_cast<int>(std::ceil(f * maxParticles)) - emitted_;
    if (due > 0) emit(due);
    if (f >= 1.0f || emitted_ >= maxParticles) emitting_ = false;
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y -= gravity * dt;
    p.pos = p.pos + p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Tested after the dead are erased, so the object goes in the same update as its last particle.
  if (!emitting_ && particles_.empty() && destroyWhenDone) screen().destroy(&object());
}

void ParticleBurst::dumpFields(nlohmann::json& out) const {
  out["startColor"] = colorJson(startColor);
  out["startSize"] = startSize;
  out["maxParticles"] = maxParticles;
  out["emitting"] = emitting_;
  out["alive"] = particles_.size();
}

void Animator::setBool(const std::string& name, bool v) {
  auto it = params_.find(name);
  const bool changed = it == params_.end() || it->second != v;
  params_[name] = v;
  // The value is stored first, so getBool() inside the callback reads the new one. A first set to
  // false counts as a change too.
  if (changed && onChange) onChange(name, v);
}

bool Animator::getBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void Animator::dumpFields(nlohmann::json& out) const {
  for (auto& [k, v] : params_) out[k] = v;
}

}  // namespace eng
