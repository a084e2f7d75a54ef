#include "engine/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  s.setString("text", "x");
  s.setInt("number", 5);
  EXPECT_EQ(s.getInt("RetryPushCount"), 0);
  EXPECT_EQ(s.getString("AgreeDate_01"), "");
  // A key of the other kind reads as never written.
  EXPECT_EQ(s.getInt("text"), 0);
  EXPECT_EQ(s.getString("number"), "");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsFile, DamagedFileIsSetAsideAndDefaultsAreRead) {
  struct Case {
    const char* text;
    bool damaged;
    size_t keys = 0;  // of a good file
  };
  const Case cases[] = {
      {"{\"a\": 2147483647, \"b\": -2147483648, \"c\": \"x\"}", false, 3},
      {"{}", false},
      {"", true},
      {"\x01\xff garbage", true},
      {"{\"a\": 1, \"b\": \"x", true},  // cut off mid-write
      {"{\"a\": 1.5}", true},
      {"{\"a\": true}", true},
      {"{\"a\": null}", true},
      {"{\"a\": [1]}", true},
      {"{\"a\": {\"b\": 1}}", true},
      {"[1, 2]", true},
      {"\"text\"", true},
      {"{\"a\": 2147483648}", true},
      {"{\"a\": -2147483649}", true},
      {"{\"a\": 18446744073709551616}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove_all(dir_);
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary) << c.text;
    log_.clear();

    Settings s(path_, &log_);
    s.load();
    if (!c.damaged) {
      EXPECT_EQ(s.values().size(), c.keys);
      EXPECT_FALSE(fs::exists(path_ + ".damaged"));
      EXPECT_TRUE(log_.lines().empty());
      continue;
    }
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(s.getInt("a"), 0);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(readAll(path_ + ".damaged"), c.text);
    EXPECT_FALSE(log_.lines().empty());

    // The app goes on and writes a good file again.
    s.setInt("a", 7);
    ASSERT_TRUE(s.flush());
    Settings again(path_, &log_);
    again.load();
    EXPECT_EQ(again.getInt("a"), 7);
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
  EXPECT_FALSE(log_.lines().empty());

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
  EXPECT_FALSE(t.parse("{\"a\": 1, \"b\": 1.0}"));
  EXPECT_TRUE(t.values().empty());  // a refused text leaves nothing half-read
}

}  // namespace
