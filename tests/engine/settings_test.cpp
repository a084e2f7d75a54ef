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
