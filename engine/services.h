#pragma once
// Platform services other than rendering. The engine always records what was
// asked of them (for dumps and tests); a platform may also carry it out.

#include <string>

#include "engine/resources.h"

namespace eng {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Plays a one-shot clip at a per-play volume scale; overlapping plays mix.
  virtual void play(const std::string& clip, float volumeScale) = 0;
  // Sound may be asked for soon (it was switched on): a lazy output gets its
  // device ready now, so the first play after it is not lost to the opening.
  virtual void prepare() {}
};

// What a text field takes, so a phone shows the keyboard for it.
enum class TextKind { Digits, Code };

class Os {
 public:
  // Shown when a link could not be handed to a browser.
  static constexpr const char* kNoBrowserNotice = "No browser could be opened";

  virtual ~Os() = default;
  // Opens a link in the system's browser; where none could be opened the
  // player is told so in a notice, and the log says why.
  virtual void openUrl(const std::string& url) = 0;
  // The address of a page that comes with the app ("pages/NAME.html", see
  // isShippedPage): the installed file unless the platform serves it otherwise.
  virtual std::string shippedPageUrl(const std::string& page) const {
    return resourceFileUrl(page);
  }
  // Shares plain text (subject and body) through the system's share facility.
  virtual void shareText(const std::string& subject, const std::string& text) = 0;
  // Starts or stops the system's text input (on-screen keyboard, IME) while a text
  // field has focus; typed text then arrives as Text input events.
  virtual void setTextInput(bool /*on*/) {}
  // What the text input started next takes (digits unless told).
  virtual void setTextKind(TextKind /*kind*/) {}
  // The text on the system's clipboard, read when the player pastes into a
  // text field (see pastedText); empty when there is none, or where the
  // platform hands pasted text over by itself (the page's paste event).
  virtual std::string clipboardText() { return {}; }
};

}  // namespace eng
