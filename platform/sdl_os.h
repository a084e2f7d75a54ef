#pragma once
// The desktop's Os service: links open in the system browser; a shared text goes
// to the clipboard and a short notice says so.

#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/services.h"

namespace platform {

class SdlOs : public eng::Os {
 public:
  // notice shows a line of text on screen for a moment (the renderer's notice).
  SdlOs(eng::Log& log, std::function<void(const std::string&)> notice)
      : log_(log), notice_(std::move(notice)) {}

  void openUrl(const std::string& url) override;
  // The desktop has no share sheet: the text (not the subject) is copied.
  void shareText(const std::string& subject, const std::string& text) override;
  void setTextInput(bool on) override;

  static constexpr const char* kCopiedNotice = "Copied to the clipboard";

 private:
  eng::Log& log_;
  std::function<void(const std::string&)> notice_;
};

}  // namespace platform
