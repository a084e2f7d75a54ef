#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    path_ = (dir_ / "profile" / "settings.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
  eng::Log log_;
};

TEST_F(SettingsFile, ValuesSurviveAReload) {
  {
    Settings s(path_, &log_);
    s.load();
    s.setInt("ScoreTmp", 120);
    s.setInt("low", std::numeric_limits<int32_t>::min());
    s.setInt("high", std::numeric_limits<int32_t>::max());
    s.setString("AgreeDate_01", "2024-03-01 09:15:00");
    s.setString("quoted", "a \"b\"\n\\ ü");
    s.setString("empty", "");
    ASSERT_TRUE(s.flush());  // also creates the missing profile folder
  }
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  Settings again(path_, &log_);
  again.load();
  EXPECT_EQ(again.getInt("ScoreTmp"), 120);
  EXPECT_EQ(again.getInt("low"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.getInt("high"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(again.getString("AgreeDate_01"), "2024-03-01 09:15:00");
  EXPECT_EQ(again.getString("quoted"), "a \"b\"\n\\ ü");
  EXPECT_TRUE(again.hasKey("empty"));
  EXPECT_FALSE(again.dirty());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsFile, UnwrittenKeysReadAsZeroAndEmpty) {
  Settings s(path_, &log_);
  s.load();  // no file yet: not damaged, nothing logged
  EXPECT_EQ(s.found(), Settings::Found::Nothing);
  EXPECT_FALSE(s.everStored());
  s.setString("text", "x");
  s.setInt("number", 5);
  EXPECT_EQ(s.getInt("RetryPushCount"), 0);
  EXPECT_EQ(s.getString("AgreeDate_01"), "");
  EXPECT_TRUE(log_.lines().empty());
  // A key of the other type reads as its default, and says so once.
  EXPECT_EQ(s.getInt("text"), 0);
  EXPECT_EQ(s.getInt("text"), 0);
  EXPECT_EQ(s.getString("number"), "");
  EXPECT_EQ(log_.lines().size(), 2u);
}

// A damaged file loses only its damaged values: every well-typed key read
// before the damage is kept and written back, the damaged text is kept aside,
// and the log says what was reset.
TEST_F(SettingsFile, DamagedFileKeepsEveryGoodValueAndItsTextAside) {
  struct Case {
    std::string text;
    std::map<std::string, Settings::Value> kept;
    std::vector<std::string> reset;  // named in the log line
  };
  using V = Settings::Value;
  const std::string good = "{\"BlockHiScore\": 900, \"AgreeDate_01\": \"x\", \"PlayerAge\": 30}";
  const Case cases[] = {
      {"", {}, {}},
      {"\x01\xff garbage", {}, {}},
      {"[1, 2]", {}, {}},
      {"\"text\"", {}, {}},
      {good + "x", {{"BlockHiScore", V(900)}, {"AgreeDate_01", V("x")}, {"PlayerAge", V(30)}}, {}},
      {good + "\n}",
       {{"BlockHiScore", V(900)}, {"AgreeDate_01", V("x")}, {"PlayerAge", V(30)}},
       {}},
      // Cut off mid-write: a number at the very end may be short, so it goes.
      {"{\"BlockHiScore\": 900, \"PlayerAge\": 3", {{"BlockHiScore", V(900)}}, {"PlayerAge"}},
      {"{\"BlockHiScore\": 900, \"PlayerAge\": 30,",
       {{"BlockHiScore", V(900)}, {"PlayerAge", V(30)}},
       {}},
      {"{\"BlockHiScore\": 900, \"AgreeDate_01\": \"2024-0",
       {{"BlockHiScore", V(900)}},
       {"AgreeDate_01"}},
      // Values of a type the store does not hold read as their defaults.
      {"{\"BlockHiScore\": 555.0, \"RateCount\": 2}", {{"RateCount", V(2)}}, {"BlockHiScore"}},
      {"{\"a\": true, \"b\": null, \"c\": [1], \"d\": {\"e\": 1}, \"f\": 4}",
       {{"f", V(4)}},
       {"a", "b", "c", "d"}},
      {"{\"a\": 2147483648, \"b\": -2147483649, \"c\": 18446744073709551616, \"d\": -1}",
       {{"d", V(-1)}},
       {"a", "b", "c"}},
      {"{\"a\": 1, \"b\": \"bad \xff utf-8\", \"c\": 2}", {{"a", V(1)}, {"c", V(2)}}, {"b"}},
      {std::string(5000, '[') + std::string(5000, ']'), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    fs::remove_all(dir_);
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary) << c.text;
    log_.clear();

    Settings s(path_, &log_);
    s.load();
    EXPECT_EQ(s.found(), Settings::Found::Damaged);
    EXPECT_TRUE(s.everStored());
    EXPECT_EQ(s.values(), c.kept);
    EXPECT_EQ(readAll(path_ + ".damaged"), c.text);
    ASSERT_EQ(log_.lines().size(), 1u);
    for (const auto& k : c.reset) EXPECT_NE(log_.lines()[0].find(k), std::string::npos) << k;
    // The kept values go back into a good file.
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.flush());
    Settings again(path_, &log_);
    again.load();
    EXPECT_EQ(again.found(), Settings::Found::File);
    EXPECT_EQ(again.values(), c.kept);
  }
}

// A file the app wrote, with one byte changed anywhere: every pair on a line
// the change did not touch still reads its value, whatever the change made of
// its own line (a huge number, a bad UTF-8 byte, a stray brace, junk before
// the object). The same file cut at every offset keeps every whole line.
// Without the last good copy beside it, this is the reader alone.
TEST_F(SettingsFile, EveryPairOnAnUntouchedLineSurvivesAnyOneChangedByteOrACut) {
  Settings writer(path_, &log_);
  for (int i = 0; i < 12; ++i) {
    writer.setInt("Best" + std::to_string(i), 1000 + i * 37);
    writer.setString("Date" + std::to_string(i),
                     "2027-01-0" + std::to_string(i % 9 + 1) + " 10:00:00");
  }
  writer.setInt("Negative", -5);
  writer.setString("Escapes", "a \"quoted\" caf\u00e9, tab\t");
  ASSERT_TRUE(writer.flush());
  const std::string text = readAll(path_);
  fs::remove(path_ + ".bak");  // the reader alone

  // Which pairs each line holds, and where each line starts.
  std::vector<std::pair<size_t, size_t>> lines;  // [start, end] with its '\n'
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    const size_t end = nl == std::string::npos ? text.size() - 1 : nl;
    lines.push_back({at, end});
    at = end + 1;
  }
  auto keyOfLine = [&](const std::pair<size_t, size_t>& l) -> std::string {
    for (const auto& [key, value] : writer.values())
      if (text.compare(l.first, key.size() + 4, "  \"" + key + "\"") == 0) return key;
    return {};
  };
  auto check = [&](const std::string& damaged, const std::string& what,
                   const std::function<bool(const std::pair<size_t, size_t>&)>& touched) -> int {
    SCOPED_TRACE(what);
    Settings s;
    s.parse(damaged);
    int intact = 0;
    for (const auto& l : lines) {
      const std::string key = keyOfLine(l);
      if (key.empty() || touched(l)) continue;
      // A change that turned another key into this one: the later pair wins.
      const std::string quoted = "\"" + key + "\":";
      if (damaged.find(quoted) != damaged.rfind(quoted)) continue;
      ++intact;
      const auto it = s.values().find(key);
      EXPECT_TRUE(it != s.values().end() && it->second == writer.values().at(key)) << key;
    }
    return intact;
  };

  // Changes that have cost whole files: each at a few places.
  const std::vector<std::string> swaps = {
      "1e400", std::string(5000, '9'), "\xff", "}", "{", "[", "\"", ",", "\n", "\\", "x"};
  uint32_t seed = 29;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % text.size(); };
  int cases = 0;
  for (int round = 0; round < 600; ++round) {
    const size_t at = next();
    const std::string by =
        round < 60 ? swaps[round % swaps.size()] : std::string(1, static_cast<char>(next() % 256));
    std::string damaged = text;
    damaged.replace(at, 1, by);
    // The line holding the change, and the one after when a line end was changed.
    auto touched = [&](const std::pair<size_t, size_t>& l) {
      return (at >= l.first && at <= l.second) || (text[at] == '\n' && l.first == at + 1);
    };
    check(damaged,
          "byte " + std::to_string(at) + " became " + std::to_string(by.size()) + " bytes from " +
              std::to_string(static_cast<unsigned char>(by[0])),
          touched);
    ++cases;
  }
  // Junk before the object.
  EXPECT_EQ(check("\x01\x02junk " + text, "junk first", [](const auto&) { return false; }),
            static_cast<int>(writer.values().size()));
  for (size_t cut = 0; cut < text.size(); ++cut)
    check(text.substr(0, cut), "cut at " + std::to_string(cut),
          [&](const std::pair<size_t, size_t>& l) { return l.second >= cut; });
  EXPECT_EQ(cases, 600);
}

// With the last good copy beside it, a file damaged or cut from outside loses
// nothing that was stored; the damaged text is still kept aside.
TEST_F(SettingsFile, TheLastGoodCopyFillsInWhatADamagedOrCutFileLost) {
  Settings writer(path_, &log_);
  for (int i = 0; i < 8; ++i) writer.setInt("Best" + std::to_string(i), 100 + i);
  writer.setString("AgreeDate_01", "2027-01-02 12:00:00");
  ASSERT_TRUE(writer.flush());
  const std::string text = readAll(path_);
  ASSERT_EQ(readAll(path_ + ".bak"), text);
  const std::string bak = text;
  for (size_t cut = 0; cut <= text.size(); cut += 7) {
    SCOPED_TRACE(cut);
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text.substr(0, cut) << "\xff\xff";
    std::ofstream(path_ + ".bak", std::ios::binary | std::ios::trunc) << bak;
    Settings s(path_, &log_);
    s.load();
    EXPECT_EQ(s.found(), Settings::Found::Damaged);
    EXPECT_EQ(s.values(), writer.values());
    EXPECT_TRUE(s.dirty()) << "written back whole";
  }
  // The file gone altogether: the copy brings it back, and this is no first launch.
  fs::remove(path_);
  Settings s(path_, &log_);
  s.load();
  EXPECT_EQ(s.values(), writer.values());
  EXPECT_TRUE(s.everStored());
  ASSERT_TRUE(s.flush());
  Settings again(path_, &log_);
  again.load();
  EXPECT_EQ(again.found(), Settings::Found::File);
  EXPECT_EQ(again.values(), writer.values());
}

TEST_F(SettingsFile, EveryDamagedCopyIsKeptUnderItsOwnName) {
  fs::create_directories(fs::path(path_).parent_path());
  for (int i = 0; i < 3; ++i) {
    std::ofstream(path_, std::ios::binary) << "damage " << i;
    Settings s(path_, &log_);
    s.load();
  }
  EXPECT_EQ(readAll(path_ + ".damaged"), "damage 0");
  EXPECT_EQ(readAll(path_ + ".damaged.1"), "damage 1");
  EXPECT_EQ(readAll(path_ + ".damaged.2"), "damage 2");
  // A run that ended after moving the file aside, before writing a new one,
  // still counts as a profile that had settings.
  Settings s(path_, &log_);
  s.load();
  EXPECT_TRUE(s.everStored());
}

TEST_F(SettingsFile, OversizedFileIsSetAsideUnread) {
  fs::create_directories(fs::path(path_).parent_path());
  {
    std::ofstream out(path_, std::ios::binary);
    out << "{\"RateCount\": 1, \"pad\": \"" << std::string(5 * 1024 * 1024, 'x') << "\"}";
  }
  Settings s(path_, &log_);
  s.load();
  EXPECT_EQ(s.found(), Settings::Found::Damaged);
  EXPECT_TRUE(s.values().empty());
  EXPECT_GT(fs::file_size(path_ + ".damaged"), 5u * 1024 * 1024);
}

// Something at the settings path that cannot be read as a file is left exactly
// as it is, nothing is ever written over it, and the run keeps its settings in
// memory.
TEST_F(SettingsFile, UnreadableFileIsLeftAloneAndTheStoreIsReadOnly) {
  const std::vector<std::function<void()>> makers = {
      [&] { fs::create_directories(path_); },
      [&] { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", path_); },
      [&] { fs::create_symlink(dir_ / "nowhere", path_); },
  };
  for (size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(i);
    fs::remove_all(dir_);
    fs::create_directories(fs::path(path_).parent_path());
    makers[i]();
    const auto before = fs::symlink_status(path_).type();
    log_.clear();

    Settings s(path_, &log_);
    s.load();
    EXPECT_EQ(s.found(), Settings::Found::Unreadable);
    EXPECT_TRUE(s.everStored());
    EXPECT_TRUE(s.readOnly());
    EXPECT_EQ(log_.lines().size(), 1u);
    s.setInt("BlockHiScore", 5);
    EXPECT_EQ(s.getInt("BlockHiScore"), 5);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(fs::symlink_status(path_).type(), before);
    EXPECT_FALSE(fs::exists(path_ + ".damaged"));
    EXPECT_EQ(log_.lines().size(), 1u);
  }
}

TEST_F(SettingsFile, FlushWritesOnlyWhenSomethingChanged) {
  Settings s(path_, &log_);
  s.load();
  EXPECT_TRUE(s.flush());
  EXPECT_FALSE(fs::exists(path_));

  s.setInt("RateCount", 1);
  EXPECT_TRUE(s.dirty());
  ASSERT_TRUE(s.flush());
  EXPECT_FALSE(s.dirty());
  ASSERT_TRUE(fs::exists(path_));

  // Unchanged values and missing keys change nothing, so nothing is written.
  fs::remove(path_);
  s.setInt("RateCount", 1);
  s.deleteKey("never");
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.flush());
  EXPECT_FALSE(fs::exists(path_));

  s.deleteKey("RateCount");
  EXPECT_TRUE(s.dirty());
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(readAll(path_).find("RateCount"), std::string::npos);
}

TEST_F(SettingsFile, FailedWriteKeepsValuesAndRetries) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "profile") << "a file where the folder should be";
  Settings s(path_, &log_);
  s.setInt("ScoreTmp", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.getInt("ScoreTmp"), 3);
  EXPECT_FALSE(s.lastError().empty());

  fs::remove(dir_ / "profile");
  EXPECT_TRUE(s.flush());
  Settings again(path_, &log_);
  again.load();
  EXPECT_EQ(again.getInt("ScoreTmp"), 3);
}

TEST(Settings, InMemoryStoreNeedsNoFile) {
  Settings s;
  s.load();
  s.setString("PlayerAge", "12");
  EXPECT_TRUE(s.flush());
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.getString("PlayerAge"), "12");
}

TEST(Settings, SerializeParsesBackToTheSameValues) {
  Settings s;
  s.setInt("a", -1);
  s.setString("b", "two");
  Settings t;
  ASSERT_TRUE(t.parse(s.serialize()));
  EXPECT_EQ(t.values(), s.values());
  std::set<std::string> dropped;
  EXPECT_FALSE(t.parse("{\"a\": 1, \"b\": 1.0}", &dropped));
  EXPECT_EQ(t.values(), (std::map<std::string, Settings::Value>{{"a", 1}}));
  EXPECT_EQ(dropped, std::set<std::string>{"b"});
}

}  // namespace
