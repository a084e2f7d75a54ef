#pragma once
// The desktop's Os service: links open in the system browser; a shared text goes
// to the clipboard and a short notice says so; pasting reads the clipboard.

#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/services.h"

namespace platform {

class SdlOs : public eng::Os {
 public:
  // Hands a link to the system's browser: false, with the reason, when it could not.
  using Opener = std::function<bool(const std::string& url, std::string& why)>;
  static bool openWithSystem(const std::string& url, std::string& why);

  // notice shows a line of text on screen for a moment (the renderer's notice).
  SdlOs(eng::Log& log, std::function<void(const std::string&)> notice,
        Opener opener = openWithSystem)
      : log_(log), notice_(std::move(notice)), opener_(std::move(opener)) {}

  void openUrl(const std::string& url) override;
  // The desktop has no share sheet: the text (not the subject) is copied.
  void shareText(const std::string& subject, const std::string& text) override;
  void setTextInput(bool on) override;
  // SDL's clipboard text (empty when there is none or it cannot be read).
  std::string clipboardText() override;

  static constexpr const char* kCopiedNotice = "Copied to the clipboard";

 private:
  eng::Log& log_;
  std::function<void(const std::string&)> notice_;
  Opener opener_;
};

}  // namespace platform
