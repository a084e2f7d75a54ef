#pragma once
// The save-date check shared by the start screen (is there a game to resume?)
// and the games' save slots: a save file counts only while the text stored
// under its save-date key still equals the file's last-write time.

#include <string>

namespace eng {
class DataFolder;
class Settings;
}  // namespace eng

namespace mode {

// True when the save at path (or its newer state still beside it) exists and
// its last-write text equals the non-empty text stored under dateKey.
bool saveDateMatches(const eng::DataFolder& data, const eng::Settings& settings,
                     const std::string& path, const std::string& dateKey);

}  // namespace mode
