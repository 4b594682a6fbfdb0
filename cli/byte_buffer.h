#pragma once
// A growing run of bytes written in place: a conversion asks for room for its
// longest result and writes straight into it, so no line passes through a
// string of its own. Input blocks use it too, read(2) filling the room.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace vexocli {

class ByteBuffer {
 public:
  // At least n writable bytes at the end; valid until the next call that may grow.
  char* Room(std::size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    return data_.get() + size_;
  }
  // Takes n bytes written at Room() into the contents.
  void Advance(std::size_t n) noexcept { size_ += n; }
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;  // memcpy takes no null pointer, not even for no bytes
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void Truncate(std::size_t size) noexcept { size_ = size; }
  void clear() noexcept { size_ = 0; }

  const char* data() const noexcept { return data_.get(); }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::string_view view() const noexcept { return {data_.get(), size_}; }

 private:
  void Grow(std::size_t n) {
    std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ * 2;
    while (capacity - size_ < n) capacity *= 2;
    // Not zero-filled: every byte is written before it is read.
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vexocli
