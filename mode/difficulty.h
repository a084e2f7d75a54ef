#pragma once
// The one difficulty value. GameMode keeps it as three process-wide flags (the
// names other screens and the dumps know); everything reads it through here.

namespace mode {

enum class Difficulty { Classic, Easy, Hard };

// The difficulty the flags name. GameMode's setters keep exactly one flag set;
// should several be set, Classic wins over Hard over Easy. False when none is.
bool currentDifficulty(Difficulty& d);

}  // namespace mode
