// HOW TO PLAY on the start screen: reached and turned by pointer, keys and pad;
// the back key closes it and nothing under it; every page fits its panel.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collider.h"
#include "engine/focus.h"
#include "engine/render.h"
#include "shell/how_to_play.h"
#include "tests/shell/main_menu_fixture.h"

namespace shell_test {
namespace {

using mode::GameMode;
using shell::HelpPage;
using shell::HowToPlay;

// Drives the HOW TO PLAY panel through a started start screen and checks what is open, which page
// is active and what can take the highlight. Settings can only be written once launch() has made
// an engine, and the player's earlier consent and age must be stored before the first step, so
// that no other panel covers the buttons. The tests then act through simulated taps, keys and pad
// buttons, and read the state back from the panel's component. A last test needs no screen: it
// sets the process-wide game flags and asks which page they lead to.
class HowToPlayTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    launch();
    agreedBefore();
    openAndStep();
  }
  HowToPlay& help() { return *screen().findComponent<HowToPlay>(); }
  // Collects every page that is active, not just the first, so comparing with a one-element list
  // also proves that the page turned away from was hidden.
  std::vector<std::string> activePages() {
    std::vector<std::string> out;
    for (auto& p : help().pages)
      if (p && p->activeInHierarchy()) out.push_back(p->name);
    return out;
  }
  // No highlight gives an empty name, so callers can compare without a null check.
  std::string focused() {
    eng::Object* f = engine().focus().focused();
    return f ? f->name : "";
  }
  // Tabs until the named button has the highlight (false when it never does).
  bool tabTo(const std::string& name) {
    // The highlight is looked at before each Tab, so a button that already has it costs no key
    // press. The limit of 30 ends the loop when the name can't be reached.
    for (int i = 0; i < 30 && focused() != name; ++i) world->host->keyTap(eng::Key::Tab);
    return focused() == name;
  }
};

TEST_F(HowToPlayTest, PointerOpensTurnsRoundAndClosesThePages) {
  EXPECT_FALSE(help().isOpen());
  ASSERT_TRUE(tap(shell::kHelpOpenName));
  ASSERT_TRUE(help().isOpen());
  EXPECT_EQ(activePages(), std::vector<std::string>{"help_page_vorovuv"});
  EXPECT_EQ(help().pageNumber->text, "1 / 4");

  // Four steps forward from the first page: the fourth goes past the last page and must come round
  // to the first. The single step back after the loop then wraps the other way, to "4 / 4".
  const char* forward[] = {"help_page_block", "help_page_breaker", "help_page_power_ups",
                           "help_page_vorovuv"};
  for (const char* page : forward) {
    ASSERT_TRUE(tap(shell::kHelpNextName));
    EXPECT_EQ(activePages(), std::vector<std::string>{page});
  }
  ASSERT_TRUE(tap(shell::kHelpPrevName));
  EXPECT_EQ(activePages(), std::vector<std::string>{"help_page_power_ups"});
  EXPECT_EQ(help().pageNumber->text, "4 / 4");

  // The panel takes every touch: a play button under it starts nothing.
  tap("b_play_block_gr");
  // A screen change may only be pending after the tap, so one frame runs before the name is
  // checked, and the pending name must be empty as well.
  world->step();
  EXPECT_EQ(screen().name(), "MainMenu");
  EXPECT_TRUE(engine().pendingScreen().empty());

  ASSERT_TRUE(tap(shell::kHelpCloseName));
  EXPECT_FALSE(help().isOpen());
  // Opened again, it starts on the first page.
  ASSERT_TRUE(tap(shell::kHelpOpenName));
  // The panel was closed on page four, so this also shows that closing doesn't keep the page.
  EXPECT_EQ(help().page(), HelpPage::VorovUv);
}

TEST_F(HowToPlayTest, KeysAndPadReachItAndOnlyItsButtonsWhileOpen) {
  ASSERT_TRUE(tabTo(shell::kHelpOpenName));
  world->host->keyTap(eng::Key::Return);
  ASSERT_TRUE(help().isOpen());

  // Only the panel's own buttons can take the highlight now.
  std::vector<std::string> reachable;
  for (eng::Object* o : eng::Focus::candidates(screen())) reachable.push_back(o->name);
  // Sorting makes the comparison independent of the order of the candidates; the expected names
  // must therefore be listed in alphabetical order.
  std::sort(reachable.begin(), reachable.end());
  EXPECT_EQ(reachable, (std::vector<std::string>{shell::kHelpCloseName, shell::kHelpNextName,
                                                 shell::kHelpPrevName}));
  ASSERT_TRUE(tabTo(shell::kHelpNextName));
  world->host->keyTap(eng::Key::Return);
  EXPECT_EQ(help().page(), HelpPage::Block);
  // The highlight is still on the next button after Return, so pad A presses it again and turns
  // from Block to Breaker.
  world->host->padTap(eng::PadButton::A);
  EXPECT_EQ(help().page(), HelpPage::Breaker);

  // The back key closes the panel and leaves the start screen as it was.
  world->host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(help().isOpen());
  EXPECT_FALSE(shown("mode_menu"));
  EXPECT_EQ(screen().name(), "MainMenu");

  ASSERT_TRUE(tap(shell::kHelpOpenName));
  world->host->padTap(eng::PadButton::B);
  EXPECT_FALSE(help().isOpen());
}

TEST_F(HowToPlayTest, EveryPageFitsInsideItsPanel) {
  ASSERT_TRUE(tap(shell::kHelpOpenName));
  eng::Object* panel = screen().find("help_panel", true);
  ASSERT_NE(panel, nullptr);
  const eng::Vec2 half = panel->getComponent<eng::SpriteRenderer>()->size * 0.5f;
  const eng::Vec3 c = panel->position();
  // Half a unit of slack is allowed on each side: with a half width of 4 and the centre at 0, x
  // may go up to 4.5.
  auto inside = [&](float x, float y) {
    return std::fabs(x - c.x) <= half.x + 0.5f && std::fabs(y - c.y) <= half.y + 0.5f;
  };
  for (int i = 0; i < static_cast<int>(HelpPage::Count); ++i) {
    // Opens each page directly by its number; the same number indexes pages, so the enum and that
    // list must keep the same order.
    help().open(static_cast<HelpPage>(i));
    int checked = 0;
    std::vector<eng::Object*> stack{help().pages[i].get()};
    // Walks the page's whole object tree with an explicit stack, so nested sprites and labels are
    // checked too.
    while (!stack.empty()) {
      eng::Object* o = stack.back();
      stack.pop_back();
      for (eng::Object* ch : o->children()) stack.push_back(ch);
      const eng::Vec3 p = o->position();
      if (auto* s = o->getComponent<eng::SpriteRenderer>()) {
        // The title's sign may ride on the panel's top edge, as on every panel.
        const float top = o->name == "help_sign" ? 0 : s->size.y * 0.5f;
        // Two opposite corners, top left and bottom right, are enough for an upright rectangle.
        // For the sign the top is taken at its centre height, which lets its upper half stick out.
        EXPECT_TRUE(inside(p.x - s->size.x * 0.5f, p.y + top) &&
                    inside(p.x + s->size.x * 0.5f, p.y - s->size.y * 0.5f))
            << o->name << " on page " << i;
        ++checked;
      }
      if (auto* t = o->getComponent<eng::TextLabel>()) {
        // A left-aligned label is taken to reach maxWidth to the right of its position, however
        // short its text is. For other alignments only the position itself is tested.
        const float right = t->align == eng::TextLabel::Align::Left ? p.x + t->maxWidth : p.x;
        EXPECT_TRUE(inside(p.x, p.y) && inside(right, p.y)) << t->text << " on page " << i;
        EXPECT_FALSE(t->text.empty());
        ++checked;
      }
    }
    // Guards against a pass that looked at nothing: at least nine sprites and labels must have
    // been checked on each page.
    EXPECT_GT(checked, 8) << "page " << i;
  }
}

TEST(HowToPlayPage, OpensOnThePageOfTheGameBeingPlayed) {
  struct Case {
    void (*flags)();
    HelpPage page;
  };
  // With no game flag set the first page is expected. The Bomb case sets its own flag on top of
  // the Block state and must still lead to the Block page.
  const Case cases[] = {
      {[] {}, HelpPage::VorovUv},
      {[] { GameMode::Set_VorovUv_Game_Global_State(); }, HelpPage::VorovUv},
      {[] { GameMode::Set_Block_Game_Global_State(); }, HelpPage::Block},
      {[] {
         GameMode::Set_Block_Game_Global_State();
         GameMode::Global_Block_Bomb_Game_Bool = true;
       },
       HelpPage::Block},
      {[] { GameMode::Set_Breaker_Game_Global_State(); }, HelpPage::Breaker},
  };
  for (const Case& c : cases) {
    resetFlags();
    c.flags();
    EXPECT_EQ(HowToPlay::pageForCurrentGame(), c.page);
  }
  // The flags outlive the test, so they are put back for whichever test runs next in this process.
  resetFlags();
}

}  // namespace
}  // namespace shell_test
