/*
 * Joins the path and date checks: an empty path gives false before the settings or the folder are
 * consulted.
 */
#include "mode/save_date.h"

#include "engine/data_folder.h"
#include "engine/settings.h"

namespace mode {

bool saveDateMatches(const eng::DataFolder& data, const eng::Settings& settings,
                     const std::string& path, const std::string& dateKey) {
  return !path.empty() && !data.datedFile(path, settings.getString(dateKey)).empty();
}

}  // namespace mode
