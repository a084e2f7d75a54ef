#pragma once
// The page's Os service: links open in a new tab; a shared text goes to the
// browser's share sheet where there is one, else to the clipboard with a short
// notice; text fields raise the on-screen keyboard through a hidden text box.
// The browser answers asynchronously; poll() brings the answers to the frame loop.

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/services.h"

namespace platform::web {

class WebOs : public eng::Os {
 public:
  // notice shows a line of text on screen for a moment (the renderer's notice).
  WebOs(eng::Log& log, std::function<void(const std::string&)> notice);

  void openUrl(const std::string& url) override;
  // The app's pages lie beside the game's page: an address relative to it.
  std::string shippedPageUrl(const std::string& page) const override;
  void shareText(const std::string& subject, const std::string& text) override;
  void setTextKind(eng::TextKind kind) override;
  void setTextInput(bool on) override;

  // Frame loop, before the frame: shows the notices and logs the failures the
  // browser reported since the last call, and returns the text typed into the
  // hidden text box.
  std::string poll();

  static constexpr const char* kCopiedNotice = "Copied to the clipboard";

 private:
  eng::Log& log_;
  std::function<void(const std::string&)> notice_;
  eng::TextKind kind_ = eng::TextKind::Digits;
};

}  // namespace platform::web
