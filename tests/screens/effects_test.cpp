// The self-removing effects and the game-over fireworks.

#include <gtest/gtest.h>

#include "engine/render.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "screens/particle_destroy.h"
#include "screens/salut_destroy.h"
#include "screens/screens.h"
#include "screens/self_destroy_2.h"
#include "tests/support/test_host.h"

using eng::Object;
using eng::Screen;
using testing_support::TestWorld;

namespace {

// The screens keep process-wide state and the tests alter the time scale, so both are reset before
// and after each test to make the result independent of test order.
struct EffectsWorld : ::testing::Test {
  void SetUp() override {
    screens::resetProcessState();
    w.engine->time().timeScale = 1;
  }
  void TearDown() override {
    w.engine->time().timeScale = 1;
    screens::resetProcessState();
  }
  TestWorld w;
};

// Brackets the removal time by 0.05 s on each side. For a lifetime of 0.91 the effect must be
// there after 0.86 s, survive 5 s with time stopped, and be gone at 0.96 s. The reference turns
// false once the object is removed, so it can be tested afterwards where a raw pointer would
// dangle.
template <class Effect>
void expectRemovedAfter(TestWorld& w, double lifetime) {
  eng::Ref<Object> effect;
  w.open("S", [&](Screen& s) {
    effect = s.createObject("effect");
    effect->addComponent<Effect>();
  });
  w.step();  // its first frame starts the wait
  w.host->runSeconds(lifetime - 0.05);
  EXPECT_TRUE(effect) << lifetime;
  // Frozen time does not count.
  w.engine->time().timeScale = 0;
  w.host->runSeconds(5);
  EXPECT_TRUE(effect) << lifetime;
  w.engine->time().timeScale = 1;
  w.host->runSeconds(0.1);
  EXPECT_FALSE(effect) << lifetime;
}

TEST_F(EffectsWorld, SelfRemovingEffectsGoAfterTheirGameTime) {
  expectRemovedAfter<screens::SelfDestroy_2>(w, 0.91);
  expectRemovedAfter<screens::ParticleDestroy>(w, 0.8);
}

TEST_F(EffectsWorld, AFireworkStopsEmittingNinetySecondsAfterItBecameActiveAndStays) {
  eng::Ref<Object> salut;
  eng::ParticleBurst* child = nullptr;
  w.open("S", [&](Screen& s) {
    salut = s.createObject("salut");
    auto* p = salut->addComponent<eng::ParticleBurst>();
    // The long duration and destroyWhenDone = false keep both bursts from ending by themselves, so
    // only SalutDestroy can stop them near 90 s.
    p->duration = 1000;
    p->maxParticles = 1000;
    p->destroyWhenDone = false;
    child = s.createObject("trail", salut.get())->addComponent<eng::ParticleBurst>();
    child->duration = 1000;
    child->maxParticles = 1000;
    child->destroyWhenDone = false;
    salut->addComponent<screens::SalutDestroy>();
    salut->setActive(false);
  });
  // If this time counted, emission would end after 60 active seconds and the check at 89.9 would
  // fail.
  w.host->runSeconds(30);  // inactive time does not count
  salut->setActive(true);
  w.step();
  auto* own = salut->getComponent<screens::SalutDestroy>()->system();
  ASSERT_EQ(own, salut->getComponent<eng::ParticleBurst>());
  w.host->runSeconds(89.9);
  EXPECT_TRUE(own->emitting());
  EXPECT_TRUE(child->emitting());
  w.host->runSeconds(0.2);
  EXPECT_FALSE(own->emitting());
  EXPECT_FALSE(child->emitting());
  w.host->runSeconds(5);
  EXPECT_TRUE(salut);
}

TEST_F(EffectsWorld, GameOverFireworksBurstWhileEmittingAndTheirBurstsRemoveThemselves) {
  screens::registerAll(w.engine->registry());
  mode::GameMode::Set_Block_Game_Global_State();
  // A positive score with no stored best is a new best, which is what makes the fireworks appear.
  w.engine->settings().setInt(mode::keys::ScoreTmp, 10);
  w.engine->openScreen("GameOver");
  w.host->runSeconds(5);
  Object* salut = w.screen().find("salut_01");
  ASSERT_NE(salut, nullptr);
  const size_t bursts = salut->childCount();
  EXPECT_GE(bursts, 1u);
  EXPECT_LE(bursts, 2u);  // each burst is gone well before the next but one

  // This brings the total to about 95 s, past the 90 s limit. The 3 s that follow let the last
  // bursts run out.
  w.host->runSeconds(90);
  EXPECT_FALSE(salut->getComponent<eng::ParticleBurst>()->emitting());
  w.host->runSeconds(3);
  EXPECT_EQ(salut->childCount(), 0u);  // no new bursts, the old ones removed
  EXPECT_TRUE(salut->activeSelf());
}

}  // namespace
