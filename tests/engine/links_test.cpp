// Links from the config: the app's own pages and where they open.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/services.h"

namespace {

TEST(Links, ShippedPagesOpenAsInstalledFilesWithTheirNamesEscaped) {
  const char* before = std::getenv("MORVANE_RESOURCES");
  const std::string kept = before ? before : "";
  struct Case {
    const char* dir;
    const char* want;
  };
  const Case cases[] = {
      {"/usr/share/morvane", "file:///usr/share/morvane/pages/privacy.html"},
      {"/opt/my games/mörvane", "file:///opt/my%20games/m%C3%B6rvane/pages/privacy.html"},
      {"/a/./b/../c", "file:///a/c/pages/privacy.html"},
  };
  for (const Case& c : cases) {
    setenv("MORVANE_RESOURCES", c.dir, 1);
    EXPECT_EQ(eng::resourceFileUrl("pages/privacy.html"), c.want) << c.dir;
  }
  if (before)
    setenv("MORVANE_RESOURCES", kept.c_str(), 1);
  else
    unsetenv("MORVANE_RESOURCES");
}

// A platform that serves the app's pages itself (the web page) gives their address.
class ServedPages : public eng::Os {
 public:
  void openUrl(const std::string&) override {}
  void shareText(const std::string&, const std::string&) override {}
  std::string shippedPageUrl(const std::string& page) const override {
    return "https://game.example/" + page.substr(page.find('/') + 1);
  }
};

TEST(Links, AnAddressStaysAsItIsAndAPageGoesWhereThePlatformKeepsIt) {
  eng::EngineConfig cfg;
  eng::Engine engine(cfg);
  EXPECT_EQ(engine.linkAddress("https://a.example/x"), "https://a.example/x");
  EXPECT_EQ(engine.linkAddress("pages/terms.html"), eng::resourceFileUrl("pages/terms.html"));
  ServedPages os;
  engine.setOs(&os);
  EXPECT_EQ(engine.linkAddress("pages/terms.html"), "https://game.example/terms.html");
  EXPECT_EQ(engine.linkAddress("pages/../terms.html"),
            "pages/../terms.html");  // not a page: left to the caller's check
}

}  // namespace
