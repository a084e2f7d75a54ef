// The tables of options and script commands against their readers: every
// entry is read (a table entry without a reader, or a reader the table does
// not list, fails), and words outside the tables are refused.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/host.h"

namespace {

// Builds the argument list main would receive: a program name first, then the words under test,
// then a null pointer that the count leaves out. The pointers reach into the strings of args, so
// args must not grow or shrink once they are taken.
bool parse(std::vector<std::string> args, app::Options& o, std::string& error) {
  args.insert(args.begin(), "morvane");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return app::parseArgs(static_cast<int>(args.size()), argv.data(), o, error);
}

// Splits a table entry's names at each comma and space. For "-a, --all" the first cut is at 2 and
// the next name starts at 4; no further comma is found, so min gives the length, 9, and at becomes
// 11, which ends the loop.
std::vector<std::string> spellings(const char* names) {
  std::vector<std::string> out;
  std::string all = names;
  for (size_t at = 0; at <= all.size();) {
    const size_t comma = std::min(all.find(", ", at), all.size());
    out.push_back(all.substr(at, comma - at));
    at = comma + 2;
  }
  return out;
}

TEST(CommandLineTable, EveryOptionIsReadAndNothingElse) {
  // A value each option accepts; an option added to the table needs one here.
  const std::map<std::string, std::string> sample = {
      {"--profile", "/tmp/p"},   {"--window", "320x480"},     {"--seed", "5"},
      {"--ads", "off"},          {"--script", "s.txt"},       {"--dump", "d.json"},
      {"--screenshot", "s.png"}, {"--frames", "3"},           {"--renderer", "software"},
      {"--levels", "p.txt"},     {"--share-levels", "p.txt"}, {"--paste-levels", "MVL1"},
      {"--record", "r.replay"},  {"--replay", "r.replay"}};
  for (const app::OptionInfo& info : app::optionTable()) {
    for (const std::string& name : spellings(info.name)) {
      SCOPED_TRACE(name);
      std::vector<std::string> args{name};
      // An empty value text marks an option that stands alone, so only its name is passed.
      if (*info.value) {
        // Has to stop the test here: at() would throw on a name without a sample.
        ASSERT_TRUE(sample.count(name)) << "no sample value for " << name;
        args.push_back(sample.at(name));
      }
      // A fresh Options for each spelling, so no option's result depends on those read before it.
      app::Options o;
      std::string error;
      EXPECT_TRUE(parse(args, o, error)) << error;
    }
  }
  app::Options o;
  std::string error;
  // Near misses of real options: a plural, another case, bare dashes, missing dashes. The error
  // must repeat the word exactly as typed.
  for (const char* unknown : {"--versions", "-v", "--HELP", "--", "-", "frames"}) {
    EXPECT_FALSE(parse({unknown}, o, error)) << unknown;
    EXPECT_EQ(error, std::string("unknown argument ") + unknown);
  }
  ASSERT_TRUE(parse({"--version"}, o, error));
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(o.help);
}

// The newline and two spaces in the searched text mean an entry must begin its own usage line; a
// mention inside another description does not count. For commands the space after the word also
// rules out a longer word that merely starts with it.
TEST(CommandLineTable, UsageListsEveryOptionAndScriptCommand) {
  const std::string text = app::usage();
  for (const app::OptionInfo& info : app::optionTable())
    EXPECT_NE(text.find(std::string("\n  ") + info.name), std::string::npos) << info.name;
  for (const eng::ScriptCommandInfo& c : eng::scriptCommands())
    EXPECT_NE(text.find(std::string("\n  ") + c.word + " "), std::string::npos) << c.word;
}

TEST(ScriptCommandTable, EveryCommandIsReadAndNothingElse) {
  // A line each command accepts; a command added to the table needs one here.
  const std::map<std::string, std::string> sample = {{"frames", "frames 2"},
                                                     {"seconds", "seconds 0.5"},
                                                     {"tap", "tap b_play_block_gr"},
                                                     {"press", "press 10 20"},
                                                     {"move", "move 11 21"},
                                                     {"release", "release"},
                                                     {"key", "key tap F11"},
                                                     {"pad", "pad axis leftx -0.5"},
                                                     {"text", "text 25"},
                                                     {"clipboard", "clipboard MVL1 0050"},
                                                     {"paste", "paste"},
                                                     {"wheel", "wheel -2"},
                                                     {"app", "app focus-lost"},
                                                     {"window", "window 800 600"},
                                                     {"dump", "dump d.json"},
                                                     {"screenshot", "screenshot s.png"}};
  for (const eng::ScriptCommandInfo& c : eng::scriptCommands()) {
    SCOPED_TRACE(c.word);
    ASSERT_TRUE(sample.count(c.word)) << "no sample line for " << c.word;
    eng::ScriptCommand parsed;
    std::string error;
    EXPECT_TRUE(eng::parseScriptLine(sample.at(c.word), parsed, error)) << error;
    // Accepting the line is not enough: the parsed command must carry the table's own word.
    EXPECT_EQ(parsed.cmd, c.word);
  }
  // The loop shows that each table word has a sample; equal sizes then catch a sample left behind
  // after its command was taken out of the table.
  EXPECT_EQ(sample.size(), eng::scriptCommands().size());
  for (const char* unknown : {"wait 5", "Frames 5", "quit", "--frames 5"}) {
    eng::ScriptCommand parsed;
    std::string error;
    EXPECT_FALSE(eng::parseScriptLine(unknown, parsed, error)) << unknown;
    // rfind with position 0 matches only at the very start, so the message must open with these
    // words and may end freely.
    EXPECT_EQ(error.rfind("unknown command", 0), 0u) << error;
  }
}

}  // namespace
