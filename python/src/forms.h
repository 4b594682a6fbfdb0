#pragma once
// The forms= argument, and the writer that makes only the forms asked for:
// a caller that wants one form pays for one.
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numtext/numtext.h"
#include "python/src/huge_pages.h"

namespace vexopy {

// kReason is the parse's named reason for a rejected text: no text of the
// value, so the writer skips it.
enum class Form : unsigned char { kGeneral, kPlain, kBits, kExact, kHexFloat, kReason };
inline constexpr std::size_t kFormCount = 6;

// 'general', 'plain', 'bits', 'exact', 'hexfloat', 'reason': the keys of the result.
const char* FormName(Form form) noexcept;

// The forms asked for, in the caller's order, each once.
class FormList {
 public:
  std::size_t size() const noexcept { return size_; }
  Form operator[](std::size_t slot) const noexcept { return forms_[slot]; }
  // The slot of form, or -1 when it was not asked for.
  int SlotOf(Form form) const noexcept { return slots_[static_cast<std::size_t>(form)]; }
  void Add(Form form);

 private:
  std::array<Form, kFormCount> forms_{};
  std::array<int, kFormCount> slots_{-1, -1, -1, -1, -1, -1};
  std::size_t size_ = 0;
};

// A str naming one form, or an iterable of such names; TypeError or
// ValueError naming the form that is wrong.
FormList ReadForms(pybind11::handle forms);

// The texts of the forms asked for, for a block of entries: each form's texts
// back to back in one buffer of its own, so that one form costs one buffer.
class FormTexts {
 public:
  // Empties the texts, with room for entries entries of each form.
  void Reset(std::size_t forms, std::size_t entries = 0);
  std::size_t size() const noexcept { return slots_.empty() ? 0 : slots_[0].ends.size(); }
  std::string_view Text(std::size_t slot, std::size_t entry) const noexcept {
    const Slot& s = slots_[slot];
    const std::uint32_t begin = entry == 0 ? 0 : s.ends[entry - 1];
    return {s.chars.data() + begin, s.ends[entry] - begin};
  }

 private:
  friend class FormWriter;
  struct Slot {
    // Kept between blocks and never shrunk: its size is a high-water mark,
    // used says how much of it holds texts.
    std::vector<char, HugePageAllocator<char>> chars;
    std::size_t used = 0;
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> ends;
  };
  // Room for room bytes at the end of slot's texts.
  char* Room(std::size_t slot, std::size_t room);
  void Commit(std::size_t slot, std::size_t size);

  std::vector<Slot> slots_;
};

class FormWriter {
 public:
  FormWriter(const FormList& forms, char separator) : forms_(forms), separator_(separator) {}
  std::size_t size() const noexcept { return forms_.size(); }
  // Adds an entry: the forms of x.
  void Write(numtext::Extended x, FormTexts& out) const;
  // Adds an entry with no text in any form.
  void Skip(FormTexts& out) const;

 private:
  const FormList& forms_;
  char separator_;
};

}  // namespace vexopy
