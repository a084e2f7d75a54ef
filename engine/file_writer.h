#pragma once
// The app's file writes, off the frame loop. One writer thread carries them
// out in the order they were asked for, each atomic (see writeFileAtomically),
// and every result comes back on the frame loop through deliver(), where a
// failure can be retried or logged. Anything that reads, lists or deletes a
// file first waits for the writes to it still in flight (waitFor, waitIdle).
// Without a thread (the web build, tests) each write runs at once and its
// result is reported at once: the same order and results, only the wait moves.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class FileWriter {
 public:
  // Told on the frame loop whether the operation succeeded, and if not, the
  // system's reason.
  using Done = std::function<void(bool ok, const std::string& error)>;

  explicit FileWriter(bool threaded);
  // Finishes every pending operation first: nothing asked for is ever lost.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  bool threaded() const { return threaded_; }
  // While held (a replay plays) every operation asked for is answered as done
  // at once and never runs: nothing on disk changes.
  void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  // Replaces the file at path with bytes, atomically.
  void write(const std::string& path, std::vector<uint8_t> bytes, Done done = {});
  // Runs fn on the writer, in turn with the writes, counted as an operation
  // on path; fn returns the system's reason for a failure, empty on success.
  void run(const std::string& path, std::function<std::string()> fn, Done done = {});
  // True while a write to path is queued or running.
  bool pending(const std::string& path) const;

  // Runs after every operation, on the thread that ran it, with the path it
  // was counted on (tests look at the disk between any two steps).
  void setAfterEach(std::function<void(const std::string& path)> fn) { afterEach_ = std::move(fn); }

  // True while any write is queued or running, or its result waits for deliver().
  bool busy() const;

  // Frame loop: runs the completion of every finished operation, in order.
  void deliver();
  // Waits until no write to path is pending (a read of path must see it).
  void waitFor(const std::string& path);
  // Waits until no write at all is pending.
  void waitIdle();
  // Waits until every write is done, then delivers (exit, app paused).
  void finish();

 private:
  struct Op {
    std::string path;
    std::function<std::string()> fn;  // the operation; its failure's reason
    Done done;
  };
  void queue(Op op);
  struct Result {
    Done done;
    bool ok;
    std::string error;
  };
  void run();

  const bool threaded_;
  bool held_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the writer: work or stop
  std::condition_variable finished_;  // waiters: an operation finished
  std::deque<Op> queue_;
  std::map<std::string, int> pendingCount_;  // per path: queued or running
  std::vector<Result> results_;
  bool stop_ = false;
  std::function<void(const std::string&)> afterEach_;
  std::thread thread_;
};

}  // namespace eng
