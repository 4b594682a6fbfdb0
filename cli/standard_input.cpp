#include "cli/standard_input.h"

#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/system.h"
#include "numtext/byte_layout.h"

namespace vexocli {
namespace {

// Standard input is read and handed out in blocks of whole lines of at least
// this size, or of as many whole records as it holds: a block's hand-over
// costs a few microseconds against about two milliseconds of conversion for
// 256 KiB of typical lines, and a million such lines still make some fifty
// blocks to share out.
constexpr std::size_t kBlockSize = 256 << 10;
// A thread leaves the rest of its block to the writing thread once the
// block's output reaches this size: a line of a few bytes can have a plain or
// an exact form of thousands, and the blocks waiting to be written must not
// hold gigabytes.
constexpr std::size_t kBlockOutputLimit = 4 << 20;

// Standard input in blocks of whole lines, or of whole records, read
// straight into the block: no stdio buffer and no copy but that of a
// block's cut-off last line or record, which begins the next one.
class BlockReader {
 public:
  // recordSize 0 reads lines, any other size records of that many bytes.
  explicit BlockReader(std::size_t recordSize) noexcept
      : recordSize_(recordSize), blockSize_(recordSize == 0 ? kBlockSize : kBlockSize - kBlockSize % recordSize) {}

  // Replaces block's contents with the next lines or records of the input:
  // at least a block's size of them, unless the input ends first. Each line
  // ends in LF but for the input's very last line; the bytes after the last
  // whole record are kept back as partial(). False when nothing is left or a
  // read failed; error() is then the read's errno.
  bool Next(ByteBuffer& block) {
    block.clear();
    block.Append(carry_.view());
    carry_.clear();
    if (ended_) return Deliver(block);
    std::size_t wanted = blockSize_;
    for (;;) {
      while (block.size() < wanted) {
        const std::size_t room = wanted - block.size();
        const std::ptrdiff_t got = ReadStandardInput(block.Room(room), room);
        if (got > 0) {
          block.Advance(static_cast<std::size_t>(got));
        } else if (got == 0) {
          ended_ = true;
          if (recordSize_ != 0) {
            // A record cut short has no value: it is reported, not converted.
            const std::size_t whole = WholeSize(block);
            partialSize_ = block.size() - whole;
            partialOffset_ = delivered_ + whole;
            block.Truncate(whole);
          }
          return Deliver(block);
        } else {
          ended_ = true;
          error_ = errno;
          // The lines before stay converted; the cut-off last one is not a text.
          block.Truncate(WholeSize(block));
          return Deliver(block);
        }
      }
      if (const std::size_t whole = WholeSize(block)) {
        carry_.Append(block.view().substr(whole));
        block.Truncate(whole);
        return Deliver(block);
      }
      // One line longer than a block: read on to its end.
      wanted += blockSize_;
    }
  }
  // True once the input has nothing left for Next.
  bool AtEnd() const noexcept { return ended_ && carry_.empty(); }
  int error() const noexcept { return error_; }
  std::size_t partialSize() const noexcept { return partialSize_; }
  std::uint64_t partialOffset() const noexcept { return partialOffset_; }

 private:
  // The bytes of the block's whole lines, up to and with its last LF, or of
  // its whole records; 0 when it has none.
  std::size_t WholeSize(const ByteBuffer& block) const noexcept {
    if (recordSize_ != 0) return block.size() - block.size() % recordSize_;
    const std::size_t lastLf = block.view().rfind('\n');
    return lastLf == std::string_view::npos ? 0 : lastLf + 1;
  }
  bool Deliver(const ByteBuffer& block) noexcept {
    delivered_ += block.size();
    return !block.empty();
  }

  const std::size_t recordSize_;
  // Whole records fill a block exactly, so none is carried over.
  const std::size_t blockSize_;
  ByteBuffer carry_;
  bool ended_ = false;
  int error_ = 0;
  std::uint64_t delivered_ = 0;
  std::size_t partialSize_ = 0;
  std::uint64_t partialOffset_ = 0;
};

// Converts the lines of [begin, end) into out until they run out or out holds
// limit bytes, and returns where it stopped. A line's LF, and one CR just
// before it, are not part of the text; a last line without LF is all text.
const char* ConvertLines(const char* begin, const char* end, const ConvertOptions& options, ByteBuffer& out,
                         std::size_t limit, bool& allAccepted) {
  const char* p = begin;
  while (p != end && out.size() < limit) {
    std::string_view line;
    if (const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
      line = {p, static_cast<std::size_t>(lf - p)};
      // A CR left from a CR LF line end would make every such line an error.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      p = lf + 1;
    } else {
      // Without its LF a final CR is not a line end.
      line = {p, static_cast<std::size_t>(end - p)};
      p = end;
    }
    allAccepted &= AppendConversionLine(line, options, out);
  }
  return p;
}

// The same for the whole records of [begin, end) in layout; every record has
// a value, so none is rejected.
const char* ConvertRecords(const char* begin, const char* end, numtext::ByteLayout layout,
                           const ConvertOptions& options, ByteBuffer& out, std::size_t limit) {
  const std::size_t size = numtext::RecordSize(layout);
  assert(static_cast<std::size_t>(end - begin) % size == 0);
  const char* p = begin;
  for (; p != end && out.size() < limit; p += size) {
    const numtext::Extended x = numtext::ReadRecord({reinterpret_cast<const std::byte*>(p), size}, layout);
    AppendNumberLine(x, options, out);
  }
  return p;
}

// A block's lines or records, as options say.
const char* ConvertBlock(const char* begin, const char* end, const ConvertOptions& options, ByteBuffer& out,
                         std::size_t limit, bool& allAccepted) {
  if (options.records) return ConvertRecords(begin, end, *options.records, options, out, limit);
  return ConvertLines(begin, end, options, out, limit, allAccepted);
}

// Converts the lines or records of [begin, end), writing out whenever it holds
// kWriteSize bytes; what is left in out is for the caller to write.
bool ConvertAndWrite(const char* begin, const char* end, const ConvertOptions& options, ByteBuffer& out,
                     bool& allAccepted) {
  while (begin != end) {
    begin = ConvertBlock(begin, end, options, out, kWriteSize, allAccepted);
    if (out.size() >= kWriteSize && !WriteOut(out)) return false;
  }
  return true;
}

Outcome Accepted(bool allAccepted) { return allAccepted ? Outcome::kAllAccepted : Outcome::kSomeRejected; }

// A failed write's outcome, with its errno kept before anything else can change it.
Outcome WriteFailed(int& error) {
  error = errno;
  return Outcome::kWriteFailed;
}

// The blocks from block on, on this thread alone.
Outcome ConvertAlone(BlockReader& reader, ByteBuffer& block, const ConvertOptions& options, int& error) {
  ByteBuffer out;
  bool allAccepted = true;
  do {
    if (!ConvertAndWrite(block.data(), block.data() + block.size(), options, out, allAccepted)) {
      return WriteFailed(error);
    }
  } while (reader.Next(block));
  return WriteOut(out) ? Accepted(allAccepted) : WriteFailed(error);
}

// Blocks converted on threads and written in input order by this one, which
// also reads them and converts blocks itself whenever the oldest is not done:
// N threads in all keep N processors busy, and on a busy machine the output
// does not wait for this thread to be woken while work is queued.
class ParallelConversion {
 public:
  // threads - 1 workers beside this thread.
  ParallelConversion(const ConvertOptions& options, int threads) : options_(options), jobs_(2 * threads) {
    for (int i = 1; i < threads; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // the threads started so far will do
      }
    }
  }
  ~ParallelConversion() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    workToDo_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  ParallelConversion(const ParallelConversion&) = delete;
  ParallelConversion& operator=(const ParallelConversion&) = delete;

  bool HasWorkers() const noexcept { return !workers_.empty(); }

  // Converts first and every block after it. Once a write fails the blocks
  // still out are dropped: the destructor waits only for those begun.
  Outcome Run(BlockReader& reader, ByteBuffer& first, int& error) {
    std::swap(jobs_[0].input, first);
    Submit(jobs_[0]);
    std::size_t head = 0;
    std::size_t inFlight = 1;
    bool inputLeft = true;
    bool allAccepted = true;
    ByteBuffer rest;
    for (;;) {
      while (inputLeft && inFlight < jobs_.size()) {
        Job& job = jobs_[(head + inFlight) % jobs_.size()];
        if (!reader.Next(job.input)) {
          inputLeft = false;
          break;
        }
        Submit(job);
        ++inFlight;
      }
      if (inFlight == 0) break;
      Job& job = jobs_[head];
      ConvertUntilDone(job);
      const char* const end = job.input.data() + job.input.size();
      if (!WriteOut(job.output) || !ConvertAndWrite(job.resume, end, options_, rest, allAccepted) ||
          !WriteOut(rest)) {
        return WriteFailed(error);
      }
      allAccepted &= job.allAccepted;
      head = (head + 1) % jobs_.size();
      --inFlight;
    }
    return Accepted(allAccepted);
  }

 private:
  struct Job {
    ByteBuffer input;
    ByteBuffer output;
    const char* resume = nullptr;  // the first byte of input left unconverted
    bool allAccepted = true;
    bool done = false;
  };

  void Submit(Job& job) {
    job.output.clear();
    {
      const std::lock_guard lock(mutex_);
      job.done = false;
      queue_.push_back(&job);
    }
    workToDo_.notify_one();
  }

  void Convert(Job& job) {
    // What each line updates lives on this thread's stack while it works: the
    // jobs lie side by side, and two threads writing to one cache line slowed
    // both so much that two threads were no faster than one.
    ByteBuffer output = std::move(job.output);
    bool allAccepted = true;
    const char* const begin = job.input.data();
    const char* const resume =
        ConvertBlock(begin, begin + job.input.size(), options_, output, kBlockOutputLimit, allAccepted);
    {
      const std::lock_guard lock(mutex_);
      job.output = std::move(output);
      job.allAccepted = allAccepted;
      job.resume = resume;
      job.done = true;
    }
    jobDone_.notify_one();
  }

  void Work() {
    for (;;) {
      Job* job;
      {
        std::unique_lock lock(mutex_);
        workToDo_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = queue_.front();
        queue_.pop_front();
      }
      Convert(*job);
    }
  }

  // Returns once oldest is converted, converting queued blocks meanwhile.
  void ConvertUntilDone(const Job& oldest) {
    std::unique_lock lock(mutex_);
    while (!oldest.done) {
      if (queue_.empty()) {
        jobDone_.wait(lock);
        continue;
      }
      Job* job = queue_.front();
      queue_.pop_front();
      lock.unlock();
      Convert(*job);
      lock.lock();
    }
  }

  const ConvertOptions options_;
  std::vector<Job> jobs_;  // a ring: the oldest is written first
  std::mutex mutex_;
  std::condition_variable workToDo_;
  std::condition_variable jobDone_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // joined by the destructor, before the members they use go
};

}  // namespace

// Straight from the buffer: stdio would copy each chunk's tail into a buffer
// of its own.
bool WriteOut(ByteBuffer& buffer) {
  std::string_view left = buffer.view();
  while (!left.empty()) {
    const std::ptrdiff_t written = WriteStandardOutput(left.data(), left.size());
    if (written <= 0) {
      if (written == 0) errno = EIO;  // no progress and no reason: not to be retried for ever
      return false;
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  buffer.clear();
  return true;
}

InputOutcome ConvertStandardInput(const ConvertOptions& options, int threads) {
  BlockReader reader(options.records ? numtext::RecordSize(*options.records) : 0);
  ByteBuffer block;
  InputOutcome result;
  if (reader.Next(block)) {
    // An input of one block gains nothing from threads.
    if (threads <= 1 || reader.AtEnd()) {
      result.outcome = ConvertAlone(reader, block, options, result.error);
    } else {
      ParallelConversion parallel(options, threads);
      result.outcome = parallel.HasWorkers() ? parallel.Run(reader, block, result.error)
                                             : ConvertAlone(reader, block, options, result.error);
    }
  }
  if (result.outcome == Outcome::kWriteFailed) return result;
  if (reader.error() != 0) {
    result.error = reader.error();
    result.outcome = Outcome::kReadFailed;
  } else if (reader.partialSize() != 0) {
    result.outcome = Outcome::kPartialRecord;
    result.partialSize = reader.partialSize();
    result.partialOffset = reader.partialOffset();
  }
  return result;
}

}  // namespace vexocli
