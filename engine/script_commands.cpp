/*
 * Holds the automation script's vocabulary as one constant table of command word, argument pattern
 * and help text, and hands it out by reference; nothing here parses or runs a command.
 */
#include "engine/script_commands.h"

namespace eng {

const std::vector<ScriptCommandInfo>& scriptCommands() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // static destruction. Rows fill word, args and help by position, and all three are plain C
  // strings, so swapped columns would still compile. A command without arguments, such as release,
  // has an empty args string, not null.
  static const std::vector<ScriptCommandInfo> table = {
      {"frames", "N", "run N frames of 1/60 s"},
      {"seconds", "S", "run S seconds of 1/60 s frames"},
      {"tap", "NAME", "press and release on the first active object NAME"},
      {"press", "X Y", "press the pointer at screen pixels X Y (y down)"},
      {"move", "X Y", "move the pointer to X Y"},
      {"release", "", "release the pointer"},
      {"key", "down|up|tap KEY", "Left Right Up Down Tab Escape Return Backspace F11 Space 0-9"},
      {"pad", "down|up|tap BUTTON | axis NAME VALUE",
       "a controller button, or an axis from -1 to 1 (down is +)"},
      {"text", "STRING", "typed text"},
      {"clipboard", "STRING", "what the clipboard holds (none at the start)"},
      {"wheel", "NOTCHES", "the mouse wheel turned, up positive"},
      {"paste", "", "Ctrl+V: the clipboard's text is typed into the text field that has focus"},
      {"app", "pause|resume|focus-lost|focus-gained", "an app event"},
      {"window", "W H", "the window resized to W x H pixels; the screen lays out again"},
      {"dump", "FILE", "write a state dump now"},
      {"screenshot", "FILE", "write a PNG of the frame now"},
  };
  return table;
}

}  // namespace eng
