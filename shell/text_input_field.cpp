/*
 * Edits the text once per frame while focused, and redraws the label every frame, focused or not.
 * Typed characters go in first, then Backspace, then the number step, so both callbacks see the
 * frame's final text. The focus flag gates the editing, the claimed keys and the caret, and it
 * changes together with the engine's text input. A click only reports through onSelect; focus
 * comes from a setFocus call.
 */
#include "shell/text_input_field.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace shell {

namespace {
constexpr double kCaretBlinkSeconds = 0.5;

bool acceptable(unsigned char c, bool digitsOnly) {
  if (digitsOnly) return c >= '0' && c <= '9';
  return c >= 0x20 && c != 0x7f;  // printable; multi-byte UTF-8 passes whole
}
}  // namespace

void TextInputField::setFocus(bool on) {
  if (on == focused_) return;
  focused_ = on;
  engine().setTextInput(on);
  refreshLabel();
}

bool TextInputField::insert(const std::string& typed) {
  bool took = false;
  for (unsigned char c : typed) {
    if (text.size() >= maxLength || !acceptable(c, digitsOnly)) continue;
    text.push_back(static_cast<char>(c));
    took = true;
  }
  return took;
}

void TextInputField::update() {
  if (focused_) {
    const eng::Input& in = input();
    const std::string before = text;
    if (!in.text.empty()) insert(in.text);
    if (in.keyDown(eng::Key::Backspace) && !text.empty()) text.pop_back();
    if (digitsOnly && (in.keyDown(eng::Key::Up) || in.keyDown(eng::Key::Down)))
      step(in.keyDown(eng::Key::Up) ? 1 : -1);
    // Compared with the frame's starting text: several characters give one call, and a digit typed
    // and deleted in the same frame gives none.
    if (text != before && onChange) onChange();
    if (in.keyDown(eng::Key::Return) && onSubmit) onSubmit();
  }
  refreshLabel();
}

unsigned TextInputField::claimedNavigation() const {
  return focused_ ? eng::kClaimUp | eng::kClaimDown | eng::kClaimPress : eng::kClaimNone;
}

// With maxLength 3 top is 1000, so 999 stays put on Up and 0 on Down. Empty text counts as 0.
void TextInputField::step(int delta) {
  long value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  long top = 1;
  for (size_t i = 0; i < maxLength && top < 1000000000L; ++i) top *= 10;
  value = std::max(0L, std::min(top - 1, value + delta));
  text = std::to_string(value);
}

void TextInputField::onPointerClick(const eng::PointerEvent&) {
  if (onSelect) onSelect();
}

void TextInputField::onDestroy() {
  // A screen change with the field focused must not leave the keyboard up.
  if (focused_) engine().setTextInput(false);
  focused_ = false;
}

void TextInputField::refreshLabel() {
  if (!label) return;
  if (text.empty() && !placeholder.empty()) {
    label->text = placeholder;
    label->color = placeholderColor;
    return;
  }
  // phase runs from 0 up to 1 second; at 0.7 the caret is off and the next wake is due within 0.3.
  const double phase = std::fmod(time().realtimeSinceStartup, 2 * kCaretBlinkSeconds);
  const bool caretOn = focused_ && phase < kCaretBlinkSeconds;
  // The next blink needs a frame of its own, input or not.
  if (focused_) engine().wakeWithin(kCaretBlinkSeconds - std::fmod(phase, kCaretBlinkSeconds));
  label->text = text + (caretOn ? "|" : " ");
  label->color = textColor;
}

void TextInputField::dumpFields(nlohmann::json& out) const {
  out["text"] = text;
  out["focused"] = focused_;
}

}  // namespace shell
