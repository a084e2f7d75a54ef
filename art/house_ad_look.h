#pragma once
// How the house ads look: the bottom banner strip and the full-screen panels
// (interstitial and rewarded video), built as scene objects on a canvas root.
// What they do (loading, showing, the reward) is the ad SDK's.

#include <functional>

#include "engine/camera.h"
#include "engine/ref.h"

namespace eng {
class Object;
class TextLabel;
}  // namespace eng

namespace art::house_ad {

inline constexpr const char* kCloseButton = "house_ad_close_gr";
// The interstitial's "Free to play" button: back to the game, as close does.
inline constexpr const char* kPlayButton = "house_ad_play_gr";

// The rewarded panel's parts that move while the video runs.
struct Countdown {
  eng::Ref<eng::TextLabel> text;
  eng::Ref<eng::Object> bar;
};

// The strip across the bottom of the canvas, swallowing touches on it.
void buildBanner(eng::Object& root, const eng::Display& display);

// The full-screen panel over everything; its buttons call close. The rewarded
// panel's countdown starts at secondsLeft of totalSeconds.
Countdown buildOverlay(eng::Object& root, const eng::Display& display, bool rewarded,
                       double secondsLeft, double totalSeconds, std::function<void()> close);

// Shows secondsLeft of totalSeconds on the countdown's line and bar.
void showCountdown(const Countdown& countdown, double secondsLeft, double totalSeconds);

}  // namespace art::house_ad
