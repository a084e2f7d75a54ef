/*
 * Checks the sound output against SDL_mixer itself, with SDL's dummy driver standing in for a
 * sound card. A test builds an SdlAudio on the fixture's log, calls finishLoading so that the
 * clips are ready, then plays clips by name. The results are read from three places: lastPlay for
 * the channel and volume chosen, the mixer's own channel state, and the log's lines. Two tests
 * leave that path: one where the device opens only on prepare, one where no device can be opened.
 */
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/sound_synth.h"
#include "engine/log.h"

namespace {

using platform::SdlAudio;

class SdlAudioTest : public testing::Test {
 protected:
  // Set again before each test with overwrite on, so the driver name that the no-device test puts
  // in the environment does not reach the test after it.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  eng::Log log;
};

// A clip long enough (over two seconds) that earlier plays are still sounding.
const std::string kLong = "SoundGameOver";

TEST_F(SdlAudioTest, OverlappingPlaysMixOnTheirOwnChannelsAtTheirOwnVolume) {
  SdlAudio audio(log);
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().back());
  audio.finishLoading();
  const int master = Mix_MasterVolume(-1);

  struct Case {
    const char* clip;
    float scale;
    int volume;  // MIX_MAX_VOLUME x scale / the clip's own scale, at most MIX_MAX_VOLUME
  };
  // The volumes in the table are worked out from these two scales, so a change to either stops the
  // test here. With a clip scale of 5, a play at 2.3 gives 128 x 2.3 / 5 = 58.88, rounded to 59,
  // and a play at 9 would give 230.4 and is held at 128.
  ASSERT_EQ(art::effectPlayScale(kLong), 1.0f);
  ASSERT_EQ(art::effectPlayScale("Brick_SoundRotate"), 5.0f);
  const Case cases[] = {{kLong.c_str(), 1.0f, 128},      {kLong.c_str(), 0.6f, 77},
                        {kLong.c_str(), 9.0f, 128},      {"Brick_SoundRotate", 1.0f, 26},
                        {"Brick_SoundRotate", 2.3f, 59}, {"Brick_SoundRotate", 5.0f, 128},
                        {"Brick_SoundRotate", 9.0f, 128}};
  std::set<int> channels;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " " + std::to_string(c.scale));
    audio.play(c.clip, c.scale);
    ASSERT_TRUE(audio.lastPlay());
    const int ch = audio.lastPlay()->channel;
    // Only the long clip is surely still sounding on a slow machine.
    if (c.clip == kLong) {
      EXPECT_TRUE(channels.insert(ch).second) << "a new play took a busy channel";
    }
    // A volume of -1 only asks the mixer for the channel's volume and leaves it unchanged.
    EXPECT_EQ(Mix_Volume(ch, -1), c.volume);
    EXPECT_EQ(audio.lastPlay()->volume, c.volume);
  }
  for (int ch : channels) EXPECT_TRUE(Mix_Playing(ch)) << "channel " << ch << " was cut";
  EXPECT_EQ(Mix_MasterVolume(-1), master);
  EXPECT_EQ(master, MIX_MAX_VOLUME);

  const int playing = Mix_Playing(-1);
  audio.play(kLong, 0.0f);  // silent: takes no channel
  EXPECT_EQ(Mix_Playing(-1), playing);
}

TEST_F(SdlAudioTest, EveryClipHasAChunkAndUnknownClipsAreLoggedOnce) {
  SdlAudio audio(log);
  ASSERT_TRUE(audio.isOpen());
  audio.finishLoading();
  for (const std::string& name : art::effectClipNames()) {
    audio.play(name, 1.0f);
    ASSERT_TRUE(audio.lastPlay());
    EXPECT_EQ(audio.lastPlay()->clip, name);
  }
  const int playing = Mix_Playing(-1);
  const size_t lines = log.lines().size();
  audio.play("NoSuchClip", 1.0f);
  audio.play("NoSuchClip", 1.0f);
  EXPECT_EQ(log.lines().size(), lines + 1);
  EXPECT_NE(log.lines().back().find("NoSuchClip"), std::string::npos);
  // An unknown clip leaves lastPlay as it was, so it still names the last clip of the loop above.
  EXPECT_EQ(audio.lastPlay()->clip, art::effectClipNames().back());
  EXPECT_EQ(Mix_Playing(-1), playing);
}

TEST_F(SdlAudioTest, WhenEveryChannelIsBusyThePlayEndingFirstGivesWay) {
  SdlAudio audio(log);
  ASSERT_TRUE(audio.isOpen());
  audio.finishLoading();
  std::vector<int> order;
  for (int i = 0; i < SdlAudio::kChannels; ++i) {
    audio.play(kLong, 1.0f);
    order.push_back(audio.lastPlay()->channel);
  }
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
  EXPECT_EQ(Mix_Playing(-1), SdlAudio::kChannels);
  audio.play(kLong, 2.0f);
  // Every play is of the same clip, so the one started first is also the first to end, and its
  // channel is the one reused.
  EXPECT_EQ(audio.lastPlay()->channel, order.front());
  EXPECT_EQ(Mix_Playing(-1), SdlAudio::kChannels);
}

TEST_F(SdlAudioTest, TheDesktopOutputOpensNothingUntilSoundIsWanted) {
  SdlAudio audio(log, false);
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(log.lines().empty());
  audio.prepare();
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().back());
  audio.prepare();  // once is enough; the device stays as it is
  audio.finishLoading();
  audio.play(kLong, 1.0f);
  ASSERT_TRUE(audio.lastPlay());
  EXPECT_TRUE(Mix_Playing(audio.lastPlay()->channel));
}

TEST_F(SdlAudioTest, WithoutADeviceItLogsOnceAndPlaysNothing) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  SdlAudio audio(log);
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(log.lines().size(), 1u);
  audio.play(kLong, 1.0f);
  audio.play("NoSuchClip", 1.0f);
  EXPECT_FALSE(audio.lastPlay());
  // Still the one line from the failed opening: without a device even an unknown clip adds
  // nothing.
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
