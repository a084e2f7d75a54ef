/*
 * Runs file operations one at a time in the order asked, on a background thread or, without one,
 * directly in queue(). With the thread, an operation goes from queue() to the private run(), which
 * does the work with mutex_ released and leaves the outcome in results_ until deliver() calls its
 * completion. The mutex guards queue_, pendingCount_, results_ and stop_.
 */
#include "engine/file_writer.h"

#include "engine/file_io.h"

namespace eng {

FileWriter::FileWriter(bool threaded) : threaded_(threaded) {
  if (threaded_) thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter() {
  if (threaded_) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();  // the writer empties the queue before it stops
  }
}

void FileWriter::write(const std::string& path, std::vector<uint8_t> bytes, Done done) {
  auto fn = [path, bytes = std::move(bytes)]() {
    std::string error;
    // An empty string means success to the callers of fn, so a failure that left no reason, such
    // as an empty path, needs a text of its own.
    if (!writeFileAtomically(path, bytes.data(), bytes.size(), &error) && error.empty())
      error = "write failed";
    return error;
  };
  queue({path, std::move(fn), std::move(done)});
}

void FileWriter::run(const std::string& path, std::function<std::string()> fn, Done done) {
  queue({path, std::move(fn), std::move(done)});
}

void FileWriter::queue(Op op) {
  if (held_) {
    if (op.done) op.done(true, {});
    return;
  }
  if (!threaded_) {
    const std::string error = op.fn();
    if (afterEach_) afterEach_(op.path);
    if (op.done) op.done(error.empty(), error);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ++pendingCount_[op.path];
    queue_.push_back(std::move(op));
  }
  wake_.notify_one();
}

bool FileWriter::pending(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return pendingCount_.count(path) != 0;
}

bool FileWriter::busy() const {
  std::lock_guard lock(mutex_);
  return !pendingCount_.empty() || !results_.empty();
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to do
    Op op = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    std::string error = op.fn();
    if (afterEach_) afterEach_(op.path);
    lock.lock();
    // The entry must go at zero: pending() and waitFor() test whether the key exists, and
    // waitIdle() whether the map is empty.
    if (--pendingCount_[op.path] == 0) pendingCount_.erase(op.path);
    const bool ok = error.empty();
    results_.push_back({std::move(op.done), ok, std::move(error)});
    finished_.notify_all();
  }
}

void FileWriter::deliver() {
  std::vector<Result> ready;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so completions run unlocked; one that calls write() to retry would otherwise
    // lock mutex_ twice.
    ready.swap(results_);
  }
  for (Result& r : ready)
    if (r.done) r.done(r.ok, r.error);
}

void FileWriter::waitFor(const std::string& path) {
  if (!threaded_) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return pendingCount_.count(path) == 0; });
}

void FileWriter::waitIdle() {
  if (!threaded_) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return pendingCount_.empty(); });
}

void FileWriter::finish() {
  if (threaded_) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return pendingCount_.empty(); });
  }
  deliver();
}

}  // namespace eng
