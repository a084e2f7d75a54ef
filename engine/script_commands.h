#pragma once
// The automation script's commands, with their arguments and a line of help
// each: the script reader accepts these words only, and --help and the
// manual list them.

#include <vector>

namespace eng {

struct ScriptCommandInfo {
  const char* word;
  const char* args;
  const char* help;
};
const std::vector<ScriptCommandInfo>& scriptCommands();

}  // namespace eng
