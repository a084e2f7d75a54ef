/*
 * Exercises DataFolder against a real directory on disk, and dateTimeText under a controlled time
 * zone. SetUp chooses a path but leaves it uncreated: a test builds its DataFolder first, which
 * makes the directory, and then adds files with touch(). Names go through path(), and its empty
 * result for a refused name must be harmless when handed on to exists(), remove() and
 * lastWriteText(). The folder reports to log_, which the removal test reads back.
 */
#include "engine/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using eng::DataFolder;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs apart, and remove_all clears what an earlier
    // run with the same id may have left.
    root_ = fs::path(::testing::TempDir()) /
            ("data_folder_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    dir_ = (root_ / "profile" / "data").string();
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string touch(const std::string& name) {
    const std::string p = (fs::path(dir_) / name).string();
    // ofstream creates no directories, so the parent must exist or nothing is written, without any
    // error here.
    std::ofstream(p) << name;
    return p;
  }

  fs::path root_;
  std::string dir_;
  eng::Log log_;
};

TEST_F(DataFolderTest, ListsOnlyRegularFilesDirectlyInside) {
  DataFolder folder(dir_, &log_);
  ASSERT_TRUE(fs::is_directory(dir_));  // created on construction
  EXPECT_TRUE(folder.listFiles().empty());

  const std::string b = touch("saveFile_breaker_easy");
  const std::string a = touch("BlockSave");
  fs::create_directories(fs::path(dir_) / "sub");
  touch("sub/inner");
  fs::create_symlink(a, fs::path(dir_) / "link");
  // The files were made in the order b, a but are expected sorted by byte value: 'B' comes before
  // 's'. The subdirectory, its file and the link to a regular file are left out.
  EXPECT_EQ(folder.listFiles(), (std::vector<std::string>{a, b}));
}

TEST_F(DataFolderTest, PathNeverLeavesTheFolder) {
  DataFolder folder(dir_, &log_);
  EXPECT_EQ(folder.path("saveFile_breaker_easy"), dir_ + "/saveFile_breaker_easy");
  for (const char* bad : {"../x", "a/b", "/etc", "..", ".", "", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(folder.path(bad), "");
  }
  EXPECT_FALSE(folder.exists(""));
  EXPECT_FALSE(folder.remove(""));
  EXPECT_EQ(folder.lastWriteText(""), "");
}

TEST_F(DataFolderTest, RemoveDeletesOnceAndLogsAVanishedFile) {
  DataFolder folder(dir_, &log_);
  const std::string p = touch("save");
  ASSERT_TRUE(folder.exists(p));
  EXPECT_TRUE(folder.remove(p));
  EXPECT_FALSE(folder.exists(p));
  EXPECT_TRUE(log_.lines().empty());

  EXPECT_FALSE(folder.remove(p));
  EXPECT_TRUE(log_.contains("File not found: " + p));
}

TEST_F(DataFolderTest, LastWriteTextFollowsTheFileTime) {
  DataFolder folder(dir_, &log_);
  const std::string p = touch("save");
  EXPECT_EQ(folder.lastWriteText(folder.path("missing")), "");

  // Setting the file time explicitly gives a known value without sleeping.
  const std::time_t t = 1700000000;
  utimbuf times{t, t};
  ASSERT_EQ(::utime(p.c_str(), &times), 0);
  const std::string first = folder.lastWriteText(p);
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << first;
  EXPECT_EQ(folder.lastWriteText(p), first);
  EXPECT_EQ(first, eng::dateTimeText(t));

  times = {t + 1, t + 1};
  ASSERT_EQ(::utime(p.c_str(), &times), 0);
  // One second is the smallest change the text can show, and it must appear on the next call.
  EXPECT_NE(folder.lastWriteText(p), first);
  EXPECT_EQ(folder.lastWriteText(p), eng::dateTimeText(t + 1));
}

TEST(DateTimeText, IsLocalTimeWithSeconds) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; old is used afterwards just to
  // tell an unset TZ from one that was set.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(eng::dateTimeText(0), "1970-01-01 00:00:00");
  EXPECT_EQ(eng::dateTimeText(1700000001), "2023-11-14 22:13:21");
  ::setenv("TZ", "UTC-3", 1);  // POSIX sign: three hours east
  ::tzset();
  EXPECT_EQ(eng::dateTimeText(0), "1970-01-01 03:00:00");
  if (old)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
