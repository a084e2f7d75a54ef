#include "gamekit/save_slot.h"

#include "engine/engine.h"
#include "engine/file_io.h"
#include "mode/save_date.h"

namespace gamekit {

SaveSlot::SaveSlot(eng::Engine& engine, std::string path, std::string dateKey)
    : engine_(&engine), path_(std::move(path)), dateKey_(std::move(dateKey)) {}

SaveSlot SaveSlot::of(eng::Engine& engine, mode::Variant v, mode::Difficulty d) {
  const auto& info = mode::variantInfo(v);
  const auto i = static_cast<size_t>(d);
  return SaveSlot(engine, engine.data().path(info.saveFile[i]), info.saveDateKey[i]);
}

void SaveSlot::write(std::vector<uint8_t> bytes, const std::string& what) const {
  if (!engine_ || path_.empty()) return;
  // The engine dates the file once it is on disk, and holds the write back
  // while the date could not be stored.
  engine_->storeSave(what + " save file", path_, std::move(bytes), dateKey_);
}

std::string SaveSlot::currentFile() const {
  if (!engine_ || path_.empty()) return {};
  const std::string dated =
      engine_->data().datedFile(path_, engine_->settings().getString(dateKey_));
  if (!dated.empty()) return dated;
  return engine_->data().exists(path_) ? path_ : std::string();
}

bool SaveSlot::read(size_t maxBytes, std::vector<uint8_t>& out, std::string& error) const {
  const std::string file = currentFile();
  if (file.empty()) {
    error = "is missing";
    return false;
  }
  return eng::readFileBytes(file, maxBytes, out, error);
}

bool SaveSlot::exists() const {
  return !currentFile().empty();
}

void SaveSlot::remove() const {
  if (!engine_) return;
  engine_->dropSave(path_);
  // The data folder logs a file that is not there and carries on.
  engine_->data().remove(path_);
}

void SaveSlot::discard() const {
  if (!engine_) return;
  engine_->dropSave(path_);
  if (engine_->data().exists(path_)) engine_->data().remove(path_);
}

bool SaveSlot::dateMatches() const {
  return engine_ && mode::saveDateMatches(engine_->data(), engine_->settings(), path_, dateKey_);
}

}  // namespace gamekit
