// The level editor's screen: a first visit makes a pack; pointer strokes and
// keys and pad paint on the lattice where play builds the bricks, every change
// is stored; a level that cannot be won is neither tested nor shared; TEST
// plays the level on the Breaker screen; a pasted code becomes a pack, a
// damaged one changes nothing; a damaged file is listed as damaged.

#include <gtest/gtest.h>

#include "breaker/breaker_screen.h"
#include "breaker/level_editor_screen.h"
#include "breaker/pack_store.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/focus.h"
#include "engine/host.h"
#include "gamekit/gamekit.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "tests/support/test_host.h"

namespace breaker {
namespace {

struct EditorWorld : ::testing::Test {
  EditorWorld() : world(dir.path) {
    breaker::registerAll(world.engine->registry());
    world.engine->registry().addScreen("MainMenu", [](eng::Screen& s) { s.createObject("menu"); });
  }
  void SetUp() override { gamekit::resetProcessState(); }
  void TearDown() override { gamekit::resetProcessState(); }

  LevelEditorController& open() {
    world.engine->openScreen(kLevelsScreenName);
    world.step(2);
    return *world.screen().findComponent<LevelEditorController>();
  }
  // The pixel at the centre of a cell of the level on show: play's lattice
  // position, in the field's own units.
  eng::Vec2 cellPx(int32_t row, int32_t col, bool small = false) {
    const float p = small ? 0.75f : 0.9f;
    eng::Object* lattice = world.screen().find("lattice_gr", true);
    EXPECT_TRUE(lattice);
    const eng::Vec3 local{p * static_cast<float>(col), 9.1f - p * static_cast<float>(row), 0};
    return eng::worldToScreen(world.screen().camera(), world.engine->display(),
                              lattice ? lattice->transformPoint(local) : local);
  }
  std::vector<StoredPack> stored() {
    world.engine->files().waitIdle();
    world.engine->files().deliver();
    return PackStore(*world.engine).list();
  }
  void tap(const char* name) {
    ASSERT_TRUE(world.host->tap(name)) << name;
    world.step();
  }

  testing_support::TempDir dir;
  testing_support::TestWorld world;
};

TEST_F(EditorWorld, PointerStrokesPaintAndEraseWherePlayBuildsTheBricks) {
  auto& c = open();
  ASSERT_TRUE(c.editor());
  EXPECT_EQ(c.packName(), "pack-1");
  tap("brush_12");
  eng::Host& h = *world.host;
  h.press(cellPx(2, 1));
  world.step();
  h.move(cellPx(2, 5));  // one frame: the cells between are painted too
  world.step();
  h.release();
  world.step();
  for (int32_t col = 1; col <= 5; ++col) EXPECT_EQ(c.editor()->level().grid.at(2, col), 12) << col;
  EXPECT_EQ(c.editor()->level().grid.at(2, 6), 0);
  // The brick is drawn with play's picture at play's place in the field.
  eng::Object* cell = world.screen().find("cell_2_3", true);
  ASSERT_TRUE(cell && cell->activeSelf());
  EXPECT_EQ(cell->getComponent<eng::SpriteRenderer>()->sprite, "brick_11");
  EXPECT_NEAR(cell->localPosition.x, 2.7f, 1e-4);
  EXPECT_NEAR(cell->localPosition.y, 9.1f - 1.8f, 1e-4);
  // A tap on a painted cell erases it.
  h.press(cellPx(2, 3));
  world.step();
  h.release();
  world.step();
  EXPECT_EQ(c.editor()->level().grid.at(2, 3), 0);
  EXPECT_FALSE(cell->activeSelf());
  tap("b_levels_undo");
  EXPECT_EQ(c.editor()->level().grid.at(2, 3), 12);
  tap("b_levels_redo");
  EXPECT_EQ(c.editor()->level().grid.at(2, 3), 0);
  // Every change is on disk.
  const auto packs = stored();
  ASSERT_EQ(packs.size(), 1u);
  ASSERT_TRUE(packs[0].pack);
  EXPECT_EQ(packs[0].pack->levels[0], c.editor()->level());
}

TEST_F(EditorWorld, KeysAndPadMoveTheCursorAndPaint) {
  auto& c = open();
  eng::Host& h = *world.host;
  for (int i = 0; i < 3; ++i) h.keyTap(eng::Key::Down);
  h.keyTap(eng::Key::Right);
  world.step();
  h.keyTap(eng::Key::Space);
  world.step();
  EXPECT_EQ(c.editor()->cursor(), (Cell{3, 1}));
  EXPECT_EQ(c.editor()->level().grid.at(3, 1), 1);
  // Pad: D-pad right, Y for the next brush, X paints; X again erases.
  h.padTap(eng::PadButton::DpadRight);
  world.step();
  h.padTap(eng::PadButton::Y);
  world.step();
  h.padTap(eng::PadButton::X);
  world.step();
  EXPECT_EQ(c.editor()->level().grid.at(3, 2), 2);
  h.padTap(eng::PadButton::X);
  world.step();
  EXPECT_EQ(c.editor()->level().grid.at(3, 2), 0);
  // The lattice of 13 columns: the cursor goes to the far column.
  tap("b_levels_lattice");
  EXPECT_TRUE(c.editor()->level().small);
  for (int i = 0; i < 12; ++i) h.keyTap(eng::Key::Right);
  world.step();
  EXPECT_EQ(c.editor()->cursor().col, 12);
}

// A sprite's rectangle in screen pixels (y down): left, top, right, bottom.
struct PxRect {
  float l, t, r, b;
};
PxRect pxRect(eng::Screen& screen, const eng::Object& o) {
  const eng::Vec2 size = o.getComponent<eng::SpriteRenderer>()->size;
  const eng::Vec3 sc = o.lossyScale(), at = o.position();
  const eng::Display& d = screen.engine().display();
  const eng::Vec2 lo = eng::worldToScreen(screen.camera(), d,
                                          {at.x - size.x * sc.x / 2, at.y - size.y * sc.y / 2, 0});
  const eng::Vec2 hi = eng::worldToScreen(screen.camera(), d,
                                          {at.x + size.x * sc.x / 2, at.y + size.y * sc.y / 2, 0});
  return {lo.x, hi.y, hi.x, lo.y};
}

// At every band and in landscape, on both lattices: every cell lies inside the
// frame's rim (the frame picture's rim takes 4.5% of its size on each side),
// and the frame and the palette lie on the display between the button bars.
TEST_F(EditorWorld, EveryCellFitsInsideTheFrameAtEveryBand) {
  open();
  const eng::Display sizes[] = {{540, 960},   {1080, 1920}, {1080, 2160}, {1080, 2340},
                                {1536, 2048}, {1280, 720},  {720, 1600}};
  for (const eng::Display& d : sizes)
    for (bool small : {false, true}) {
      world.host->window(d.width, d.height);
      world.step(2);
      auto& c = *world.screen().findComponent<LevelEditorController>();
      if (c.editor()->level().small != small) tap("b_levels_lattice");
      SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height) +
                   (small ? " small" : ""));
      eng::Screen& s = world.screen();
      const PxRect frame = pxRect(s, *s.find("field_gr", true));
      const float rimX = (frame.r - frame.l) * 0.045f, rimY = (frame.b - frame.t) * 0.045f;
      int cells = 0;
      for (int32_t r = 0; r < kPackRows; ++r)
        for (int32_t col = 0; col < (small ? 13 : 11); ++col) {
          eng::Object* slot = s.find("slot_" + std::to_string(r) + "_" + std::to_string(col), true);
          ASSERT_TRUE(slot && slot->activeInHierarchy());
          const PxRect cell = pxRect(s, *slot);
          // Two empty cells side by side stay apart by a pixel or more.
          if (col > 0) {
            const PxRect left = pxRect(
                s, *s.find("slot_" + std::to_string(r) + "_" + std::to_string(col - 1), true));
            EXPECT_GE(cell.l - left.r, 1.0f) << r << "," << col;
          }
          EXPECT_GE(cell.l, frame.l + rimX) << r << "," << col;
          EXPECT_LE(cell.r, frame.r - rimX) << r << "," << col;
          EXPECT_GE(cell.t, frame.t + rimY) << r << "," << col;
          EXPECT_LE(cell.b, frame.b - rimY) << r << "," << col;
          ++cells;
        }
      EXPECT_EQ(cells, kPackRows * (small ? 13 : 11));
      const auto back = eng::Focus::rectOf(s, *s.find("b_levels_back", true));
      const auto undo = eng::Focus::rectOf(s, *s.find("b_levels_undo", true));
      ASSERT_TRUE(back && undo);
      EXPECT_GE(frame.t, back->centre.y + back->size.y / 2);
      const PxRect steel = pxRect(s, *s.find("brush_50", true));
      EXPECT_LE(steel.b, undo->centre.y - undo->size.y / 2);
      EXPECT_GE(frame.l, 0);
      EXPECT_LE(frame.r, static_cast<float>(d.width));
    }
}

TEST_F(EditorWorld, UnwinnableLevelsAreRefusedAndTestPlaysTheLevel) {
  auto& c = open();
  tap("brush_50");
  tap("b_levels_share");
  EXPECT_EQ(world.engine->shared().size(), 0u);
  tap("b_levels_test");
  EXPECT_EQ(world.screen().name(), kLevelsScreenName);
  EXPECT_NE(c.status->text.find("NO BRICK"), std::string::npos) << c.status->text;
  // Steel around a brick: still refused, with the reason.
  eng::Host& h = *world.host;
  for (auto [r, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
    h.press(cellPx(r, col));
    world.step();
    h.release();
    world.step();
  }
  tap("brush_3");
  h.press(cellPx(1, 1));
  world.step();
  h.release();
  world.step();
  tap("b_levels_test");
  EXPECT_NE(c.status->text.find("SEALED IN BY STEEL"), std::string::npos) << c.status->text;
  // Once it can be won: shared as a code, and TEST opens Breaker on it at Hard.
  h.press(cellPx(0, 1));
  world.step();
  h.release();
  world.step();
  tap("b_levels_share");
  ASSERT_EQ(world.engine->shared().size(), 1u);
  std::string error;
  const auto code = readShareCode(world.engine->shared().back().second, error);
  ASSERT_TRUE(code) << error;
  EXPECT_EQ(code->levels[0], c.editor()->level());
  tap("b_levels_difficulty");
  tap("b_levels_difficulty");
  tap("b_levels_test");
  world.step(2);
  EXPECT_EQ(world.screen().name(), kScreenName);
  ASSERT_TRUE(mode::customLevels());
  EXPECT_TRUE(mode::customLevels()->test());
  EXPECT_TRUE(mode::GameMode::Global_Hard_Bool);
}

TEST_F(EditorWorld, PastedCodesAddAPackAndDamagedFilesAndCodesChangeNothing) {
  const std::string damaged = "--\n1,x\n--\n";
  PackStore store(*world.engine);
  LevelPack one;
  one.levels.emplace_back();
  one.levels[0].grid.cells[0] = 7;
  store.save("pack-1", one);
  world.engine->files().waitIdle();
  ASSERT_TRUE(eng::writeFilePlain(store.pathOf("broken"), damaged.data(), damaged.size()));
  auto& c = open();
  EXPECT_EQ(c.packName(), "broken");
  EXPECT_FALSE(c.editor());
  EXPECT_NE(c.status->text.find("LINE 2"), std::string::npos) << c.status->text;
  tap("b_levels_packs");
  world.host->keyTap(eng::Key::Down);
  world.host->keyTap(eng::Key::Return);
  world.step();
  ASSERT_TRUE(c.editor());
  EXPECT_EQ(c.editor()->level().grid.at(0, 0), 7);

  tap("b_levels_paste");
  world.host->text("MVL1 not a code");
  world.step();
  tap("b_paste_add");
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_TRUE(c.pastePanel->activeSelf());
  EXPECT_NE(c.pasteStatus->text.find("DAMAGED"), std::string::npos) << c.pasteStatus->text;
  tap("b_paste_cancel");
  tap("b_levels_paste");
  world.host->text(shareCode(one));
  world.step();
  tap("b_paste_add");
  EXPECT_FALSE(c.pastePanel->activeSelf());
  EXPECT_EQ(c.packName(), "pack-2");
  const auto packs = stored();
  ASSERT_EQ(packs.size(), 3u);
  ASSERT_TRUE(packs[2].pack);
  EXPECT_EQ(*packs[2].pack, one);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(eng::readFileBytes(store.pathOf("broken"), 1024, bytes, error));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), damaged);
}

// Ctrl+V in the code panel pastes what the clipboard holds, after what was
// typed; outside the panel a paste types nothing anywhere.
TEST_F(EditorWorld, CtrlVPastesTheClipboardIntoTheCodePanel) {
  auto& c = open();
  LevelPack one;
  one.levels.emplace_back();
  one.levels[0].grid.cells[3] = 19;
  const std::string code = shareCode(one);
  eng::Host& h = *world.host;
  h.setClipboard(code.substr(4) + "\n");  // as copied from a chat, with its line end
  h.paste();
  world.step();
  EXPECT_FALSE(c.pastePanel->activeSelf());
  EXPECT_EQ(stored().size(), 1u);
  tap("b_levels_paste");
  EXPECT_TRUE(world.engine->textInput());
  h.text(code.substr(0, 4));
  world.step();
  h.paste();
  world.step();
  // The field shows the end of what it holds: the typed head, the pasted rest.
  const std::string shown = code.size() > 40 ? "..." + code.substr(code.size() - 40) : code;
  EXPECT_EQ(c.pasteText->text, shown + "|");
  tap("b_paste_add");
  EXPECT_FALSE(c.pastePanel->activeSelf());
  EXPECT_FALSE(world.engine->textInput());
  const auto packs = stored();
  ASSERT_EQ(packs.size(), 2u);
  ASSERT_TRUE(packs[1].pack);
  EXPECT_EQ(*packs[1].pack, one);
}

// The pack list: every pack with its levels, a damaged one with the reason;
// a tap picks a row, a drag and the wheel scroll, keys and pad choose and
// pick, the last row starts a new pack, Escape closes it as it was.
TEST_F(EditorWorld, ThePackListPicksAndScrollsByPointerWheelKeysAndPad) {
  PackStore store(*world.engine);
  for (int n = 1; n <= 11; ++n) {
    LevelPack p;
    p.levels.resize(static_cast<size_t>(n % 3 + 1));
    p.levels[0].grid.cells[0] = n;
    std::string name = n < 10 ? "p0" : "p";
    store.save(name.append(std::to_string(n)), p);
  }
  world.engine->files().waitIdle();
  const std::string damaged = "--\n1,x\n--\n";
  ASSERT_TRUE(eng::writeFilePlain(store.pathOf("broken"), damaged.data(), damaged.size()));
  auto& c = open();  // "broken" comes first
  eng::Host& h = *world.host;
  eng::Screen& s = world.screen();
  tap("b_levels_packs");
  ASSERT_TRUE(c.listOpen());
  EXPECT_EQ(c.packList().count(), 13u);  // the packs and the new-pack row
  auto rowText = [&](int row, const char* part) {
    return s.find("pack_row_" + std::to_string(row), true)
        ->findChild(part)
        ->getComponent<eng::TextLabel>()
        ->text;
  };
  EXPECT_EQ(rowText(0, "pack_row_name"), "BROKEN");
  EXPECT_NE(rowText(0, "pack_row_detail").find("DAMAGED: LINE 2"), std::string::npos);
  EXPECT_EQ(rowText(1, "pack_row_name"), "P01");
  EXPECT_EQ(rowText(1, "pack_row_detail"), "2 LEVELS");

  // The pointer: a tap on the third row opens p02.
  auto rowPx = [&](int row) {
    return eng::canvasToScreen(world.engine->display(),
                               s.find("pack_row_" + std::to_string(row), true)->position());
  };
  h.press(rowPx(2));
  world.step();
  h.release();
  world.step();
  EXPECT_FALSE(c.listOpen());
  EXPECT_EQ(c.packName(), "p02");
  ASSERT_TRUE(c.editor());
  EXPECT_EQ(c.editor()->level().grid.at(0, 0), 2);

  // A drag up by three rows shows three rows further on and picks nothing.
  tap("b_levels_packs");
  EXPECT_EQ(c.packList().chosen(), 2u);
  EXPECT_EQ(c.packList().first(), 0u);
  const eng::Vec2 from = rowPx(6), to = rowPx(3);
  h.press(from);
  world.step();
  for (int k = 1; k <= 4; ++k) {
    h.move(from + (to - from) * (static_cast<float>(k) / 4));
    world.step();
  }
  h.release();
  world.step();
  ASSERT_TRUE(c.listOpen());
  EXPECT_EQ(c.packName(), "p02");
  EXPECT_EQ(c.packList().first(), 3u);
  EXPECT_EQ(rowText(0, "pack_row_name"), "P03");
  // The wheel: a notch up shows a row above; past the end it stops there.
  h.wheel(1);
  world.step();
  EXPECT_EQ(c.packList().first(), 2u);
  h.wheel(-20);
  world.step();
  EXPECT_EQ(c.packList().first(), 4u);  // 13 entries, 9 rows
  EXPECT_EQ(rowText(8, "pack_row_name"), "+ NEW PACK");

  // Keys: Down to p04, Return opens it; the pad: D-pad down twice, A opens p06.
  h.keyTap(eng::Key::Down);
  h.keyTap(eng::Key::Down);
  h.keyTap(eng::Key::Return);
  world.step();
  EXPECT_EQ(c.packName(), "p04");
  tap("b_levels_packs");
  h.padTap(eng::PadButton::DpadDown);
  h.padTap(eng::PadButton::DpadDown);
  h.padTap(eng::PadButton::A);
  world.step();
  EXPECT_EQ(c.packName(), "p06");
  EXPECT_EQ(c.editor()->cursor(), (Cell{0, 0}));  // the arrows did not reach the lattice

  // Escape closes the list and leaves the pack on show; the pad's B too.
  tap("b_levels_packs");
  h.keyTap(eng::Key::Down);
  h.keyTap(eng::Key::Escape);
  world.step();
  EXPECT_FALSE(c.listOpen());
  EXPECT_EQ(world.screen().name(), kLevelsScreenName);
  EXPECT_EQ(c.packName(), "p06");
  tap("b_levels_packs");
  h.padTap(eng::PadButton::B);
  world.step();
  EXPECT_FALSE(c.listOpen());

  // The damaged pack: picked, it shows why, and nothing edits it.
  tap("b_levels_packs");
  for (int i = 0; i < 6; ++i) h.keyTap(eng::Key::Up);
  h.keyTap(eng::Key::Return);
  world.step();
  EXPECT_EQ(c.packName(), "broken");
  EXPECT_FALSE(c.editor());
  tap("b_levels_clear");
  EXPECT_NE(c.status->text.find("DAMAGED"), std::string::npos) << c.status->text;

  // The last row starts a new pack, stored at once.
  tap("b_levels_packs");
  for (int i = 0; i < 12; ++i) h.keyTap(eng::Key::Down);
  h.keyTap(eng::Key::Return);
  world.step();
  EXPECT_EQ(c.packName(), "pack-1");
  ASSERT_TRUE(c.editor());
  EXPECT_EQ(stored().size(), 13u);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(eng::readFileBytes(store.pathOf("broken"), 1024, bytes, error));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), damaged);
}

}  // namespace
}  // namespace breaker
