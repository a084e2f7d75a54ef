#pragma once
// A game's save slot: the file of one variant at one difficulty and its
// save-date key. A value the controller makes from its start attributes.
//
// A save and its date key go to disk as one (Engine::storeSave): the newer
// state is written beside the file, dated, and put in place once its date is
// stored, so whenever the app stops the file to resume is the old pair or the
// new one. A failed write leaves the key (and any older file) as they were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mode/variants.h"

namespace eng {
class Engine;
}

namespace gamekit {

class SaveSlot {
 public:
  SaveSlot() = default;
  // path: the full path in the data folder; dateKey: its save-date key.
  SaveSlot(eng::Engine& engine, std::string path, std::string dateKey);
  // The slot of a variant at a difficulty, named by the variant table.
  static SaveSlot of(eng::Engine& engine, mode::Variant v, mode::Difficulty d);

  const std::string& path() const { return path_; }
  const std::string& dateKey() const { return dateKey_; }

  // Replaces the file with bytes, atomically; once written, the file's
  // last-write time goes under the date key. what names the game in the log.
  void write(std::vector<uint8_t> bytes, const std::string& what) const;
  // The file holding the game to resume: the newer state waiting beside the
  // save when the date names it, else the save; empty when there is none.
  std::string currentFile() const;
  // The whole file, at most maxBytes: true with its bytes, or false with an
  // error text (missing, unreadable, too long).
  bool read(size_t maxBytes, std::vector<uint8_t>& out, std::string& error) const;
  bool exists() const;
  // Deletes the file; one that is already gone is logged and ignored. The
  // date key stays: without the file nothing is offered for resuming.
  void remove() const;
  // The end of a game: a newer state on its way to disk is dropped and the
  // file deleted when there is one, silently when there is none.
  void discard() const;
  // The date check: the file exists and the key still holds its last-write time.
  bool dateMatches() const;

 private:
  eng::Engine* engine_ = nullptr;  // the engine outlives every slot and every write
  std::string path_;
  std::string dateKey_;
};

}  // namespace gamekit
