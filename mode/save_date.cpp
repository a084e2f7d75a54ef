/*
 * Compares texts for equality only, so a file rewritten later, with a new last-write text, no
 * longer matches its stored date.
 */
#include "mode/save_date.h"

#include "engine/data_folder.h"
#include "engine/settings.h"

namespace mode {

bool saveDateMatches(const eng::DataFolder& data, const eng::Settings& settings,
                     const std::string& path, const std::string& dateKey) {
  if (path.empty() || !data.exists(path)) return false;
  const std::string stored = settings.getString(dateKey);
  return !stored.empty() && stored == data.lastWriteText(path);
}

}  // namespace mode
