#pragma once
// A one-line text field drawn with a TextLabel. While it has focus the
// system's text input is on, typed characters are added (digits only when
// asked), Backspace deletes the last one and Return submits; in a digits-only
// field Up and Down step the number by one.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace shell {

class TextInputField : public eng::Component {
 public:
  std::string text;
  size_t maxLength = 3;
  bool digitsOnly = true;
  std::string placeholder;  // shown while the text is empty
  eng::Ref<eng::TextLabel> label;
  eng::Color textColor = eng::Color::rgb(40, 44, 70);
  eng::Color placeholderColor = eng::Color::rgb(150, 156, 180);

  // Called when Return is pressed, when the field is tapped, and when typing
  // (a character, Backspace, Up or Down) changed the text.
  std::function<void()> onSubmit;
  std::function<void()> onSelect;
  std::function<void()> onChange;

  bool focused() const { return focused_; }
  // Turns the system's text input on or off with the focus.
  void setFocus(bool on);
  // Adds typed text as the field's rules allow; false when nothing was taken.
  bool insert(const std::string& typed);

  void update() override;
  // Focused, it keeps Return (submit) and Up and Down: with a pad and no keys,
  // they step a number field's value.
  bool focusable() const override { return true; }
  unsigned claimedNavigation() const override;
  void onPointerClick(const eng::PointerEvent&) override;
  void onDestroy() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void refreshLabel();
  void step(int delta);  // digits only: the number one up or down, within maxLength digits
  bool focused_ = false;
};

}  // namespace shell
