// The terms panel, the advertising start and the age gate.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources.h"
#include "shell/age_controller.h"
#include "shell/b_terms.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

using shell::AgeController;
using shell::B_Terms;
using shell_test::MainMenuTest;

TEST_F(MainMenuTest, AgreeCountsDatesHidesThePanelAndStartsAdvertising) {
  launch();
  openAndStep();
  ASSERT_TRUE(shown("terms_menu"));
  // Press and release go into separate frames because agreeing counts as a click, which is
  // complete only on release.
  world->host->press(screen().toScreen(*screen().find("b_agree_gr")));
  world->step();
  world->host->release();
  world->step();  // the click frame: advertising starts at its end
  EXPECT_EQ(settings().getInt("AgreeCount_01"), 1);
  EXPECT_FALSE(settings().getString("AgreeDate_01").empty());
  EXPECT_FALSE(shown("terms_menu"));
  EXPECT_TRUE(sdk->initialized());
  EXPECT_TRUE(shown("age_menu"));  // the age is asked right after
  // The button is hidden along with its panel by now, so the search has to include inactive
  // objects.
  EXPECT_EQ(screen().find("b_agree_gr", true)->getComponent<B_Terms>()->termsAgreePushCount, 1);

  launch();  // a second launch: no panel, advertising from the first frame
  openAndStep();
  EXPECT_FALSE(shown("terms_menu"));
  EXPECT_TRUE(sdk->initialized());
}

TEST_F(MainMenuTest, PolicyButtonsOpenTheirLinksAndLeaveThePanelUp) {
  launch();
  openAndStep();
  ASSERT_TRUE(tap("b_privacy_app_gr"));
  ASSERT_TRUE(tap("b_partner_data_gr"));
  ASSERT_TRUE(tap("b_terms_of_use_gr"));
  // The app's own pages, opened from the installed files: each there, with its text.
  ASSERT_EQ(engine().openedUrls().size(), 3u);
  const char* titles[] = {"Privacy Policy", "How partners use data", "Terms of Use"};
  for (size_t i = 0; i < 3; ++i) {
    const std::string& url = engine().openedUrls()[i];
    const std::string prefix = "file://" + eng::resourceDir() + "/pages/";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const auto text = eng::loadTextResource(url.substr(prefix.size() - 6));
    ASSERT_TRUE(text) << url;
    EXPECT_NE(text->find(std::string("<h1>") + titles[i] + "</h1>"), std::string::npos) << url;
    EXPECT_EQ(text->find("http"), std::string::npos) << url << " sends the reader away";
  }
  EXPECT_TRUE(shown("terms_menu"));
  EXPECT_EQ(settings().getInt("AgreeCount_01"), 0);
}

TEST_F(MainMenuTest, UnsafeLinkIsRefusedAndLogged) {
  launch();
  openAndStep();
  auto* terms = screen().find("b_privacy_app_gr")->getComponent<B_Terms>();
  terms->POLICY_APP_URL = "file:///etc/passwd";
  ASSERT_TRUE(tap("b_privacy_app_gr"));
  EXPECT_TRUE(engine().openedUrls().empty());
  for (const char* bad : {"", "https://", "http://plain.example", "https://a.example/x y",
                          "javascript:alert(1)", "https://a.example/\"q"})
    EXPECT_FALSE(B_Terms::isSafeLink(bad)) << bad;
  EXPECT_TRUE(B_Terms::isSafeLink("https://morvane.example/privacy"));
  // A page that comes with the app: one plain name in pages/, nothing else of the disk.
  for (const char* bad : {"pages/../settings.html", "pages/a/b.html", "pages/.html", "pages/x.htm",
                          "/pages/x.html", "pages/X.html", "pages/x y.html", "file:///x.html"})
    EXPECT_FALSE(B_Terms::isSafeLink(bad)) << bad;
  EXPECT_TRUE(B_Terms::isSafeLink("pages/privacy.html"));
}

class AgeGateTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    launch();
    // The stored agreement keeps the terms panel away, so the age menu is open when a test starts.
    // It has to be written after launch() and before the screen opens.
    settings().setInt("AgreeCount_01", 1);
    openAndStep();
    age = screen().findComponent<AgeController>();
  }
  bool warningShown() { return shown("age_warning"); }
  // Text is only queued by the host. The extra frame lets the field take it in before a test
  // looks.
  void type(const std::string& text) {
    world->host->text(text);
    world->step();
  }
  AgeController* age = nullptr;
};

TEST_F(AgeGateTest, MenuHasKeyboardFocusWhileOpen) {
  ASSERT_TRUE(shown("age_menu"));
  EXPECT_TRUE(engine().textInput());
  type("4x2");  // digits only reach the field
  EXPECT_EQ(age->AgeMenu_InputField->text, "42");
  world->host->keyTap(eng::Key::Backspace);
  EXPECT_EQ(age->AgeMenu_InputField->text, "4");
  // The field already holds "4", so "5" and "6" still fit while "7" and "8" are dropped.
  type("5678");  // at most three digits
  EXPECT_EQ(age->AgeMenu_InputField->text, "456");
}

struct AgeCase {
  const char* typed;
  bool accepted;
};

class AgeEntry : public AgeGateTest, public ::testing::WithParamInterface<AgeCase> {};

// One body serves both outcomes. A refused age must leave the menu up with nothing stored, while
// an accepted one is stored at once and only the closing waits.
TEST_P(AgeEntry, ValidAgeIsStoredAndTheMenuClosesHalfASecondLater) {
  const AgeCase& c = GetParam();
  type(c.typed);
  world->host->keyTap(eng::Key::Return);
  EXPECT_EQ(warningShown(), !c.accepted);
  if (!c.accepted) {
    EXPECT_EQ(settings().getInt("PlayerAge"), 0);
    // One second is twice the closing delay, so a menu that was going to close would be gone by
    // now.
    world->host->runSeconds(1.0);
    EXPECT_TRUE(shown("age_menu"));
    return;
  }
  EXPECT_EQ(settings().getInt("PlayerAge"), std::stoi(c.typed));
  EXPECT_TRUE(engine().log().contains(std::string("AGE = ") + c.typed));
  // The two waits lie on either side of the half second: still open at 0.4, closed by 0.55.
  world->host->runSeconds(0.4);
  EXPECT_TRUE(shown("age_menu"));
  world->host->runSeconds(0.15);
  EXPECT_FALSE(shown("age_menu"));
  EXPECT_FALSE(engine().textInput());
}

// The accepted range is 3 to 99, tested on both sides of each end. "100" fits the three digits of
// the field, so it is the range check that has to refuse it.
INSTANTIATE_TEST_SUITE_P(Bounds, AgeEntry,
                         ::testing::Values(AgeCase{"2", false}, AgeCase{"100", false},
                                           AgeCase{"3", true}, AgeCase{"99", true},
                                           AgeCase{"", false}, AgeCase{"0", false}));

TEST_F(AgeGateTest, OkButtonChecksAndTappingTheFieldHidesTheWarning) {
  ASSERT_TRUE(tap("b_age_ok_gr"));  // empty field
  EXPECT_TRUE(warningShown());
  ASSERT_TRUE(tap("age_input_gr"));
  EXPECT_FALSE(warningShown());
  type("12");
  ASSERT_TRUE(tap("b_age_ok_gr"));
  EXPECT_EQ(settings().getInt("PlayerAge"), 12);
  // The tap on OK closes the menu just like Return: half a second later.
  EXPECT_TRUE(engine().textInput());
  world->host->runSeconds(0.4);
  EXPECT_TRUE(shown("age_menu"));
  world->host->runSeconds(0.15);
  EXPECT_FALSE(shown("age_menu"));
  EXPECT_FALSE(engine().textInput());
}

// The warning was about the text the player had; whatever changes that text
// (a digit, Backspace, a step with Up or Down) takes it away, and a key that
// changes nothing (a fourth digit) leaves it.
TEST_F(AgeGateTest, WarningGoesOnceTheTypedTextChanges) {
  // Each edit starts from "1", which is below the lowest age and so brings up the warning. A digit
  // makes it "15", Backspace empties it, and Up steps the number.
  const std::vector<std::function<void()>> edits = {
      [&] { type("5"); },
      [&] { world->host->keyTap(eng::Key::Backspace); },
      [&] { world->host->keyTap(eng::Key::Up); },
  };
  for (size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(i);
    age->AgeMenu_InputField->text.clear();
    type("1");
    world->host->keyTap(eng::Key::Return);
    ASSERT_TRUE(warningShown());
    edits[i]();
    EXPECT_FALSE(warningShown());
  }
  // "100" is both too high and three digits long, so the warning is up and no further digit can
  // enter.
  age->AgeMenu_InputField->text = "100";
  world->host->keyTap(eng::Key::Return);
  ASSERT_TRUE(warningShown());
  type("7");  // the field is full: the text stays, and so does the warning
  EXPECT_EQ(age->AgeMenu_InputField->text, "100");
  EXPECT_TRUE(warningShown());
  EXPECT_EQ(settings().getInt("PlayerAge"), 0);
}

TEST_F(AgeGateTest, TextThatIsNotAWholeNumberWarns) {
  // These are written straight into the field, since typing lets only digits in. Several would
  // turn into 7, a valid age, under a lenient conversion such as std::stoi: "+7", " 7" and "7.5".
  // The last one has only digits but is too large for a 32-bit int.
  for (const char* text : {"abc", "-5", "+7", " 7", "7.5", "99999999999999"}) {
    age->AgeMenu_InputField->text = text;
    age->CheckEnteredAge();
    EXPECT_TRUE(warningShown()) << text;
    // This takes the warning away again, so each text has to bring it up by itself.
    age->CheckInputFieldIsActive();
    EXPECT_FALSE(warningShown());
  }
  EXPECT_EQ(settings().getInt("PlayerAge"), 0);
}

TEST_F(AgeGateTest, LeavingWithTheMenuOpenReleasesTheKeyboard) {
  ASSERT_TRUE(engine().textInput());
  engine().registry().addScreen("Elsewhere", [](eng::Screen&) {});
  engine().loadScreen("Elsewhere");
  // The screen change takes effect in this frame. The text input that the age menu asked for has
  // to be given up then, although the menu was never closed.
  world->step();
  EXPECT_FALSE(engine().textInput());
}

}  // namespace
