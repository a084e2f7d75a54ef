/*
 * Checks that the log matches whole lines only, drops its oldest lines once it holds kMaxLines,
 * and stores bytes that are not valid UTF-8 as visible \xNN text.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, KeepsLinesExactlyAndDropsTheOldestBeyondTheCap) {
  eng::Log log;
  log.info("not exist");
  log.error("Banner failed to load: timeout");
  EXPECT_TRUE(log.contains("not exist"));
  EXPECT_TRUE(log.contains("Banner failed to load: timeout"));
  EXPECT_FALSE(log.contains("not"));

  // Two lines are already in, so kMaxLines more overflow the cap by two: exactly those two go and
  // "0" becomes the front.
  for (size_t i = 0; i < eng::Log::kMaxLines; ++i) log.info(std::to_string(i));
  ASSERT_EQ(log.lines().size(), eng::Log::kMaxLines);
  EXPECT_FALSE(log.contains("not exist"));
  EXPECT_EQ(log.lines().front(), "0");
  EXPECT_EQ(log.lines().back(), std::to_string(eng::Log::kMaxLines - 1));
}

}  // namespace

namespace {

TEST(Log, AnyByteIsKeptAsReadableText) {
  struct Case {
    std::string in, kept;
  };
  // The NUL case passes its length, 10, because the string would otherwise end at the NUL.
  const Case cases[] = {
      {"plain ü €  𝄞", "plain ü €  𝄞"},
      {std::string("a\xff"
                   "b"),
       "a\\xffb"},
      {std::string("cut \xe2\x82"), "cut \\xe2\\x82"},
      {std::string("overlong \xc0\xaf"), "overlong \\xc0\\xaf"},
      {std::string("surrogate \xed\xa0\x80"), "surrogate \\xed\\xa0\\x80"},
      {std::string("nul \0 byte", 10), "nul \\x00 byte"},
  };
  eng::Log log;
  for (const Case& c : cases) {
    log.error(c.in);
    EXPECT_EQ(log.lines().back(), c.kept);
  }
}

}  // namespace
