// The desktop's link opening: a link no browser took is said in a notice and
// logged with the reason; one that opened says nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl_os.h"

namespace {

TEST(SdlOs, ALinkNoBrowserTookGivesANoticeAndALogLine) {
  struct Case {
    const char* what;
    bool opens;
    const char* why;
    size_t notices;
  };
  const Case cases[] = {{"opened", true, "", 0},
                        {"refused", false, "no browser", 1},
                        {"refused without a reason", false, "", 1}};
  for (const Case& c : cases) {
    eng::Log log;
    std::vector<std::string> notices, asked;
    platform::SdlOs os(
        log, [&](const std::string& n) { notices.push_back(n); },
        [&](const std::string& url, std::string& why) {
          asked.push_back(url);
          why = c.why;
          return c.opens;
        });
    os.openUrl("https://example.invalid/terms");
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.invalid/terms"}) << c.what;
    ASSERT_EQ(notices.size(), c.notices) << c.what;
    if (c.notices) {
      EXPECT_EQ(notices[0], eng::Os::kNoBrowserNotice);
      ASSERT_FALSE(log.lines().empty()) << c.what;
      EXPECT_NE(log.lines().back().find("https://example.invalid/terms"), std::string::npos);
    }
  }
}

#if defined(__linux__)
// Without xdg-open on the PATH nothing could open the link: that is a failure,
// found before SDL is asked.
TEST(SdlOs, NoLinkOpenerOnThePathIsAFailure) {
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  setenv("PATH", "/nonexistent-morvane-dir", 1);
  std::string why;
  const bool opened = platform::SdlOs::openWithSystem("https://example.invalid/", why);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_NE(why.find("xdg-open"), std::string::npos);
}
#endif

}  // namespace
