/*
 * Builds the house ads' banner strip and full-screen panel as scene objects under a root the
 * caller gives, out of flat pictures, text lines and push buttons. Positions are offsets from the
 * parent's centre with y pointing up, and sort orders from kSortOverlay upwards stack the layers.
 * buildOverlay returns refs to the countdown's line and bar, which go back into showCountdown as
 * time runs; no clock or other state is kept here. The panel's buttons only run the close callback
 * they were given, so what a press leads to is decided by the caller.
 */
#include "art/house_ad_look.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/push_button.h"
#include "engine/render.h"
#include "engine/ui_kit.h"

namespace art::house_ad {

namespace {

// Layout in canvas units (1080 × 1920 reference, origin at the display centre).
constexpr float kBannerHeight = 170;
constexpr float kPanelWidth = 900, kPanelHeight = 1240;
constexpr float kPanelTextRoom = kPanelWidth - 2 * 80;  // inside the panel's rim, with a margin
// The banner's line sits between the logo and the "Ad" tag.
constexpr float kBannerLogoX = -330, kBannerLogoHeight = 106;
constexpr float kBannerTagX = 500, kBannerTagWidth = 60;
constexpr float kBannerTextGap = 40;
constexpr float kCloseSize = 120;
constexpr float kProgressWidth = 700, kProgressHeight = 40;
// Logo widths are the height times this, so the picture is never stretched: 150 high gives 480
// wide, and 240 gives 768, still inside the 900 of the panel.
constexpr float kLogoAspect = 3.2f;  // the "logo" picture is 1024 × 320
// The overlay's layers count up from here: backdrop 100, panel 101, its pictures and text 102, the
// progress bar and the close button 103, the cross on that button 104. A new part needs an order
// above whatever it lies on.
constexpr int kSortOverlay = 100;    // over anything the screens draw

const eng::Color kBannerColour = eng::Color::rgb(92, 58, 168);
const eng::Color kAccent = eng::Color::rgb(255, 196, 64);
const eng::Color kBackdrop = eng::Color::rgb(8, 10, 20, 215);
const eng::Color kInk = eng::Color::rgb(40, 34, 70);
const eng::Color kWhite = eng::Color::rgb(255, 255, 255);

// The close (and play) button of the full-screen ads.
class HouseAdButton : public eng::PushButton {
 public:
  std::function<void()> action;
  std::string typeName() const override { return "HouseAdButton"; }

 protected:
  void onButtonClick() override {
    // A button without an action ignores the click; calling an empty std::function would throw.
    if (action) action();
  }
};

// The kit's pictures and lines, flat on the canvas and over the screen's own.
eng::Object* sprite(eng::Screen& s, eng::Object* parent, const std::string& name,
                    const std::string& picture, eng::Vec2 pos, eng::Vec2 size, eng::Color tint = {},
                    int order = kSortOverlay) {
  return eng::ui::picture(s, parent, name, picture, {pos.x, pos.y, 0}, size, tint, order);
}

eng::TextLabel* label(eng::Screen& s, eng::Object* parent, const std::string& name,
                      const std::string& text, eng::Vec2 pos, float fontSize, eng::Color colour,
                      float maxWidth = 0) {
  return eng::ui::text(s, parent, name, text, {pos.x, pos.y, 0}, fontSize, colour, kSortOverlay + 2,
                       maxWidth);
}

std::string countdownText(double left) {
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is over. The tiny
  // subtraction keeps a rounding error such as 3.0000000001 from reading 4, and max holds a time
  // past the end at 0.
  return "Reward in " + std::to_string(std::max(0, static_cast<int>(std::ceil(left - 1e-9))));
}

// Makes `at` a push button of that picture family that runs action.
void addButton(eng::Object& at, const std::string& family, eng::Vec2 size, int order,
               std::function<void()> action) {
  eng::Screen& s = at.screen();
  at.addComponent<eng::BoxCollider>(size);
  sprite(s, &at, "idle", family + "_idle", {0, 0}, size, {}, order);
  // Starts inactive, so that only the idle picture shows on a button nobody has pressed yet.
  sprite(s, &at, "push", family + "_push", {0, 0}, size, {}, order)->setActive(false);
  auto* button = eng::ui::addPushButton<HouseAdButton>(&at);
  button->action = std::move(action);
}

}  // namespace

void buildBanner(eng::Object& root, const eng::Display& display) {
  eng::Screen& s = root.screen();
  const eng::Vec2 extent = eng::canvasExtent(display);
  eng::Object* b = s.createObject("house_ad_banner", &root);
  // Puts the strip's lower edge on the canvas's: with an extent 1920 high the centre is at -960 +
  // 85 = -875, and the strip reaches from -960 up to -790.
  b->localPosition = {0, -extent.y / 2 + kBannerHeight / 2, 0};
  // A real banner is a view of its own: touches on it never reach the game.
  b->addComponent<eng::BoxCollider>(eng::Vec2{extent.x, kBannerHeight});
  sprite(s, b, "strip", "white", {0, 0}, {extent.x, kBannerHeight}, kBannerColour);
  sprite(s, b, "edge", "white", {0, kBannerHeight / 2 - 4}, {extent.x, 8}, kAccent,
         kSortOverlay + 1);
  // The logo is the brick-built name itself, so the line beside it is the pitch.
  sprite(s, b, "logo", "logo", {kBannerLogoX, 0},
         {kLogoAspect * kBannerLogoHeight, kBannerLogoHeight}, {}, kSortOverlay + 1);
  // The line gets what the logo and the tag leave free, less a gap on each side: from -330 + 169.6
  // + 40 = -120.4 to 500 - 30 - 40 = 430, so it is centred at 154.8 with 550.4 of room. Moving or
  // resizing either neighbour moves the line along.
  const float textLeft = kBannerLogoX + kLogoAspect * kBannerLogoHeight / 2 + kBannerTextGap;
  const float textRight = kBannerTagX - kBannerTagWidth / 2 - kBannerTextGap;
  label(s, b, "text", "Three brick games in one", {(textLeft + textRight) / 2, 4}, 46, kWhite,
        textRight - textLeft);
  sprite(s, b, "ad_tag", "white", {kBannerTagX, 50}, {kBannerTagWidth, 36}, kAccent,
         kSortOverlay + 1);
  label(s, b, "ad_tag_text", "Ad", {kBannerTagX, 50}, 26, kInk);
}

Countdown buildOverlay(eng::Object& root, const eng::Display& display, bool rewarded,
                       double secondsLeft, double totalSeconds, std::function<void()> close) {
  // Stays unset for an interstitial, which has no countdown to move.
  Countdown countdown;
  eng::Screen& s = root.screen();
  const eng::Vec2 extent = eng::canvasExtent(display);
  eng::Object* o = s.createObject(rewarded ? "house_ad_rewarded" : "house_ad_interstitial", &root);
  // The backdrop swallows every touch while the ad is up.
  sprite(s, o, "backdrop", "white", {0, 0}, extent, kBackdrop);
  o->addComponent<eng::BoxCollider>(extent);
  sprite(s, o, "panel", "panel", {0, 0}, {kPanelWidth, kPanelHeight}, {}, kSortOverlay + 1);

  if (rewarded) {
    label(s, o, "title", "Rewarded video", {0, 430}, 84, kInk, kPanelTextRoom);
    sprite(s, o, "icon", "icon_video", {0, 250}, {240, 240}, kBannerColour, kSortOverlay + 2);
    sprite(s, o, "logo", "logo", {0, 40}, {kLogoAspect * 150, 150}, {}, kSortOverlay + 2);
    countdown.text = label(s, o, "countdown", countdownText(secondsLeft), {0, -120}, 96, kInk);
    sprite(s, o, "progress_back", "white", {0, -270}, {kProgressWidth, kProgressHeight},
           eng::Color::rgb(200, 200, 210), kSortOverlay + 2);
    // Begins with no width at the left end of its track; showCountdown sets both the width and the
    // centre from then on.
    countdown.bar = sprite(s, o, "progress", "white", {-kProgressWidth / 2, -270},
                           {0, kProgressHeight}, eng::Color::rgb(80, 190, 90), kSortOverlay + 3);
    label(s, o, "hint", "Close early and there is no reward", {0, -380}, 40, kInk, kPanelTextRoom);
    // Brings the bar in line at once, for a panel built with part of the time already gone.
    showCountdown(countdown, secondsLeft, totalSeconds);
  } else {
    sprite(s, o, "logo", "logo", {0, 300}, {kLogoAspect * 240, 240}, {}, kSortOverlay + 2);
    label(s, o, "subtitle", "Three brick games in one", {0, 60}, 62, kInk, kPanelTextRoom);
    label(s, o, "games", "VorovUv \u00b7 Block \u00b7 Breaker", {0, -60}, 52, kInk, kPanelTextRoom);
    label(s, o, "difficulty", "Classic, Easy or Hard", {0, -160}, 44, kInk, kPanelTextRoom);
    // The game it shows is the one being played: its button goes back to it.
    eng::Object* play = s.createObject(kPlayButton, o);
    play->localPosition = {0, -400, 0};
    // close is copied here, not moved, because the close button below needs it too.
    addButton(*play, "button_green", {520, 150}, kSortOverlay + 2, close);
    label(s, play, "play_text", "Free to play", {0, 0}, 56, kWhite);
  }
  sprite(s, o, "ad_tag", "white", {-kPanelWidth / 2 + 100, kPanelHeight / 2 - 85}, {70, 40},
         kAccent, kSortOverlay + 2);
  label(s, o, "ad_tag_text", "Ad", {-kPanelWidth / 2 + 100, kPanelHeight / 2 - 85}, 28, kInk);

  eng::Object* closeButton = s.createObject(kCloseButton, o);
  // The centre is 40 in from the panel's top right corner and the button reaches 60 each way, so
  // it overhangs both edges by 20.
  closeButton->localPosition = {kPanelWidth / 2 - 40, kPanelHeight / 2 - 40, 0};
  addButton(*closeButton, "round_red", {kCloseSize, kCloseSize}, kSortOverlay + 3, close);
  sprite(s, closeButton, "icon", "icon_close", {0, 0}, {kCloseSize * 0.55f, kCloseSize * 0.55f}, {},
         kSortOverlay + 4);
  return countdown;
}

void showCountdown(const Countdown& countdown, double secondsLeft, double totalSeconds) {
  if (auto* t = countdown.text.get()) t->text = countdownText(secondsLeft);
  if (auto* p = countdown.bar.get()) {
    // The share of the time that has passed, held within 0 to 1 so that the bar never leaves its
    // track.
    const float done = static_cast<float>(std::clamp(1.0 - secondsLeft / totalSeconds, 0.0, 1.0));
    const float w = kProgressWidth * done;
    // The bar is placed by its centre, so it has to shift by half its width for the left end to
    // stay put. With 5 of 20 seconds left, done is 0.75, the width 525 and x -350 + 262.5 = -87.5:
    // the bar covers -350 to 175.
    p->localPosition.x = -kProgressWidth / 2 + w / 2;
    if (auto* r = p->getComponent<eng::SpriteRenderer>()) r->size = {w, kProgressHeight};
  }
}

}  // namespace art::house_ad
