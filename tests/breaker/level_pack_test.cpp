// Player level packs: the file text and its faults, the levels that cannot be
// won, and share codes (every shipped level through one, damaged codes).

#include <gtest/gtest.h>

#include <filesystem>

#include "breaker/brick_codes.h"
#include "breaker/level_pack.h"
#include "breaker/pack_store.h"
#include "engine/file_io.h"
#include "engine/resources.h"
#include "tests/support/test_host.h"

namespace breaker {
namespace {

// A level from row texts of comma-separated codes.
PackLevel level(std::vector<std::vector<int32_t>> rows, bool small = false) {
  PackLevel l;
  l.small = small;
  // Cells are stored row by row, kPackCols apart. A short row leaves the rest of its cells at
  // their default, but a row longer than kPackCols would run on into the next one.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) l.grid.cells[r * kPackCols + c] = rows[r][c];
  return l;
}

// A missing or faulty resource is recorded with EXPECT, since ASSERT needs a void function. The
// pack then comes back empty, so a caller has to check the number of levels before looping over
// them.
LevelPack shippedPack() {
  const auto text = eng::loadTextResource("prefab/Breaker/Breaker_Levels");
  EXPECT_TRUE(text);
  std::string error;
  const auto grids = parseLevelsData(text ? *text : "", kPackRows, kPackCols, error);
  EXPECT_TRUE(grids) << error;
  LevelPack pack;
  if (!grids) return pack;
  // Entry 0 holds whatever stands before the first separator and is no level, so grid 1 becomes
  // levels[0]. Grid 80 is the last on the large lattice and grid 81 the first on the small one.
  for (size_t n = 1; n < grids->size(); ++n) pack.levels.push_back({(*grids)[n], n > 80});
  return pack;
}

TEST(BreakerLevelPack, FileTextRoundTrip) {
  LevelPack pack;
  // The empty middle row has to keep its place, or the steel and the 22 below it would move up.
  // The 22 stands in column 11, the last of the large lattice; the 18 of the next level needs
  // column 13 and so the small one.
  pack.levels.push_back(level({{1, 2, 3}, {}, {0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 22}}));
  pack.levels.push_back(level({{}, {19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18}}, true));
  pack.levels.push_back(level({}));  // a draft: stored, though it cannot be played yet
  const std::string text = packText(pack);
  EXPECT_NE(text.find("-- level 2 small --"), std::string::npos) << text;
  std::string error;
  const auto back = readPackText(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, pack);
  // Reading accepts a draft that packFault refuses, so an unfinished level can be stored and
  // opened again.
  EXPECT_EQ(packFault(*back), "level 3: there is no brick to break");

  // By hand: "\r\n" ends, blanks, a caption of any case, a value below zero.
  const auto hand = readPackText("--\r\n 1 , -4\r\n\r\n-- Level One SMALL --\r\n", error);
  ASSERT_TRUE(hand) << error;
  // The separator that closes a level carries its lattice, so SMALL applies to the row above it.
  // The -4 comes back as 0, an empty cell.
  EXPECT_EQ(*hand, LevelPack{{level({{1, 0}}, true)}});
}

TEST(BreakerLevelPack, DamagedFilesNameTheLine) {
  std::string many = "--\n";
  for (int n = 0; n < 121; ++n) many += "1\n--\n";
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"--\n1,x\n--\n", "line 2: \"x\" is not a whole number"},
      {"--\n1\n--\n1\n2\n", "line 4: rows after the last separator"},
      {"--\n1\n", "line 2: rows after the last separator"},
      {"", "no level"},
      {"-- only a header --\n", "no level"},
      {many, "line 243: more than 120 levels"},
      {"--\n1\n--\n0\n0,23\n--\n", "line 5: level 2: row 2, column 2 holds 23, which is no brick"},
      {"--\n1,1,1,1,1,1,1,1,1,1,1,1\n--\n", "line 2: level 1: row 1, column 12 lies beyond the 11"},
      {"--\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n--\n", "line 16: more than 14 rows"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readPackText(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // Column 13 is accepted because the caption below the row says small. The width can therefore be
  // judged only once the closing separator is read, yet the fault for twelve values above still
  // names the row's own line.
  EXPECT_TRUE(readPackText("--\n0,0,0,0,0,0,0,0,0,0,0,0,7\n-- small --\n", error)) << error;
}

TEST(BreakerLevelPack, LevelsThatCannotBeWon) {
  struct Case {
    PackLevel level;
    const char* says;  // empty: it can be played
  } cases[] = {
      {level({{1}}), ""},
      {level({}), "there is no brick to break"},
      {level({{50, 50}}), "there is no brick to break"},
      {level({{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
              {50, 50, 50, 50, 50, 3, 50, 50, 50, 50, 50},
              {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}),
       "the brick at row 2, column 6 is sealed in by steel"},
      // Steel across the 11 columns seals the row between; the wider lattice
      // leaves a way round.
      {level({{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
              {0, 0, 0, 0, 0, 3},
              {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}),
       "the brick at row 2, column 6 is sealed in by steel"},
      {level({{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
              {0, 0, 0, 0, 0, 3},
              {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
             true),
       ""},
      {level({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}}), "column 13 lies beyond the 11 columns"},
      {level({{20}}), "holds 20, which is no brick"},
  };
  for (const Case& c : cases) {
    const std::string why = levelFault(c.level);
    // An empty text is found in every string, so the playable cases need an exact comparison;
    // find() would let any fault pass.
    if (*c.says)
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
    else
      EXPECT_EQ(why, "");
  }
  EXPECT_EQ(packFault({}), "the pack has no level");
}

TEST(BreakerLevelPack, EveryShippedLevelRoundTripsThroughACode) {
  const LevelPack shipped = shippedPack();
  // This must stop the test: with an empty pack the loop below would check nothing. At 120 levels
  // the shipped pack is also as large as a pack file may be.
  ASSERT_EQ(shipped.levels.size(), 120u);
  EXPECT_EQ(packFault(shipped), "");
  for (size_t n = 0; n < shipped.levels.size(); ++n) {
    // One level per code shows which level fails; the whole pack, after the loop, shows that many
    // levels in one code stay apart and in order.
    const LevelPack one{{shipped.levels[n]}};
    const std::string code = shareCode(one);
    for (char ch : code) ASSERT_TRUE(std::isupper(ch) || std::isdigit(ch)) << code;
    std::string error;
    const auto back = readShareCode(code, error);
    ASSERT_TRUE(back) << "level " << n + 1 << ": " << error;
    EXPECT_EQ(*back, one) << "level " << n + 1;
  }
  std::string error;
  const auto all = readShareCode(shareCode(shipped), error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(*all, shipped);
}

TEST(BreakerLevelPack, CodesAsPastedAndDamagedCodes) {
  const LevelPack pack{{level({{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 50, 22}}),
                        level({{19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}}, true)}};
  const std::string code = shareCode(pack);
  std::string error;

  // Chat apps wrap, space and change case; none of it matters.
  std::string pasted = "  ";
  for (size_t i = 0; i < code.size(); ++i) {
    pasted += static_cast<char>(std::tolower(code[i]));
    // A dash follows the 5th character (i = 4), a line break the 10th (i = 9), and so on in turn.
    if (i % 5 == 4) pasted += i % 10 == 9 ? "\r\n" : "-";
  }
  const auto back = readShareCode(pasted, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, pack);

  // Any one character changed, and every cut, is noticed.
  for (size_t i = 4; i < code.size(); ++i) {
    std::string changed = code;
    // A 'Z' becomes 'Y', so the character really differs at every position.
    changed[i] = changed[i] == 'Z' ? 'Y' : 'Z';
    EXPECT_FALSE(readShareCode(changed, error)) << i;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  }
  // Only the refusal is checked here, because the reason depends on the cut: with nothing left it
  // is "not a level code".
  for (size_t len = 0; len < code.size(); ++len)
    EXPECT_FALSE(readShareCode(code.substr(0, len), error)) << len;

  // The added zeros belong to the code's alphabet, so only the check of the content can notice
  // them, while "!" is refused as a character. The last code is intact but holds only steel:
  // unlike readPackText, readShareCode refuses a pack that cannot be played.
  struct Case {
    std::string code;
    const char* says;
  } cases[] = {
      {"", "not a level code"},
      {"hello there", "not a level code"},
      {"MVL2" + code.substr(4), "newer version"},
      {code + "!", "a character it cannot have"},
      {code + "0", "damaged"},
      {code + "00", "damaged"},
      {std::string(70000, 'A'), "too long"},
      {shareCode({{level({{50}})}}), "level 1: there is no brick to break"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(readShareCode(c.code, error)) << c.code;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.code << " -> " << error;
  }
}

// Packs in the profile's "levels" folder: saved through the writer, listed by
// name, read back whole; a damaged file is listed with its reason and the
// others still load.
TEST(BreakerPackStore, SavedListedAndDamaged) {
  // Locals are destroyed in reverse order, so the store goes before the engine it uses, and the
  // world before its folder.
  testing_support::TempDir dir;
  testing_support::TestWorld world(dir.path);
  PackStore store(*world.engine);
  EXPECT_EQ(store.folder(), dir.path + "/levels");
  EXPECT_EQ(store.freshName(), "pack-1");
  const LevelPack pack{{level({{1, 50, 22}})}};
  bool written = false;
  // The return value says only that the save was accepted; the outcome comes later through the
  // callback. It holds a reference to written, which must still exist by then.
  ASSERT_TRUE(store.save("pack-1", pack, [&](bool ok, const std::string&) { written = ok; }));
  for (const char* bad : {"", "../x", "a/b", ".hidden"}) EXPECT_FALSE(store.save(bad, pack)) << bad;
  // waitIdle() lets the queued write finish, and deliver() then hands its result to the callback.
  // Without both, written could still be false below.
  world.engine->files().waitIdle();
  world.engine->files().deliver();
  EXPECT_TRUE(written);
  EXPECT_EQ(store.freshName(), "pack-2");

  const std::string damaged = "--\n1,2\n--\n9,x\n--\n";
  // Written past the store, since save() takes a LevelPack and could not produce the "x". The
  // first level is sound, yet one bad line leaves the whole file without a pack.
  ASSERT_TRUE(eng::writeFilePlain(store.pathOf("broken"), damaged.data(), damaged.size()));
  const std::vector<StoredPack> packs = store.list();
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].name, "broken");
  EXPECT_FALSE(packs[0].pack);
  EXPECT_EQ(packs[0].fault, "line 4: \"x\" is not a whole number");
  EXPECT_EQ(packs[1].name, "pack-1");
  ASSERT_TRUE(packs[1].pack) << packs[1].fault;
  EXPECT_EQ(*packs[1].pack, pack);
}

// A pack file a player named (any script, any signs a file name takes) opens,
// and an edit is saved back to that very file; a name that is no file of the
// folder still is refused.
TEST(BreakerPackStore, APackNamedByThePlayerIsSavedBackToItsOwnFile) {
  testing_support::TempDir dir;
  testing_support::TestWorld world(dir.path);
  PackStore store(*world.engine);
  const LevelPack first{{level({{1}})}}, edited{{level({{1, 2}})}};
  const std::vector<std::string> names = {"\u5173\u5361", "\u0401\u043b\u043a\u0430 \u00e9t\u00e9",
                                          "my levels (2)", "pack-1"};
  // The files are put there before the store has saved anything, so the folder has to be made
  // first.
  std::filesystem::create_directories(store.folder());
  for (const std::string& name : names) {
    // The path is put together by hand, so the pathOf() check below is measured against the real
    // file and not against itself.
    ASSERT_TRUE(eng::writeFilePlain(dir.path + "/levels/" + name + ".txt", packText(first).data(),
                                    packText(first).size()))
        << name;
  }
  for (const StoredPack& p : store.list()) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.pack) << p.fault;
    // If the two paths differed, the edit would go to a second file and the player's own would
    // keep the old levels.
    EXPECT_EQ(store.pathOf(p.name), p.path);
    EXPECT_TRUE(store.save(p.name, edited));
  }
  world.engine->files().waitIdle();
  const std::vector<StoredPack> again = store.list();
  // An equal count shows that no save made a second file beside the first.
  ASSERT_EQ(again.size(), names.size());
  // The optional itself is compared, so a file that failed to load counts as unequal and is never
  // dereferenced.
  for (const StoredPack& p : again) EXPECT_EQ(p.pack, edited) << p.name;
  for (const char* bad : {"a\\b", "..", "./x"}) EXPECT_FALSE(store.save(bad, edited)) << bad;
}

// The list counts as a player does: pack-2 before pack-10.
TEST(BreakerPackStore, ListedInCountedOrder) {
  testing_support::TempDir dir;
  testing_support::TestWorld world(dir.path);
  PackStore store(*world.engine);
  const LevelPack pack{{level({{1}})}};
  for (const char* name : {"pack-10", "pack-2", "pack-1", "b", "pack-02x", "a9", "a10"})
    ASSERT_TRUE(store.save(name, pack)) << name;
  world.engine->files().waitIdle();
  std::vector<std::string> names;
  for (const StoredPack& p : store.list()) names.push_back(p.name);
  // Runs of digits compare by value, so a9 precedes a10, which plain text order would reverse. In
  // pack-02x the 02 equals 2, and the x left over puts it after pack-2 but still before pack-10.
  EXPECT_EQ(names, (std::vector<std::string>{"a9", "a10", "b", "pack-1", "pack-2", "pack-02x",
                                             "pack-10"}));
}

}  // namespace
}  // namespace breaker
