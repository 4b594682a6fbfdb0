/*
 * Reads the forms= argument into an ordered list of slots, then writes each entry's texts into one
 * buffer per slot. ReadForms looks up the names and adds them to a FormList; a FormWriter walks
 * that list for each entry, takes space from Room, formats into it and commits the length used.
 * Each entry commits exactly once to every slot, even without text, so one entry index fits all
 * slots.
 */
#include "python/src/forms.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace vexopy {

namespace py = pybind11;

namespace {

constexpr Form kForms[] = {Form::kGeneral, Form::kPlain, Form::kBits, Form::kExact, Form::kHexFloat, Form::kReason};
// kFormCount also sizes FormList's arrays, so a form added to the enum needs both the count and
// this table changed.
static_assert(std::size(kForms) == kFormCount);

std::string NamesOfForms() {
  std::string names;
  for (const Form form : kForms) {
    if (!names.empty()) names += ", ";
    names += '\'';
    names += FormName(form);
    names += '\'';
  }
  return names;
}

Form FormNamed(py::handle name) {
  if (!PyUnicode_Check(name.ptr())) {
    throw py::type_error(std::string("forms must name forms as str, not ") + Py_TYPE(name.ptr())->tp_name);
  }
  for (const Form form : kForms) {
    if (PyUnicode_CompareWithASCIIString(name.ptr(), FormName(form)) == 0) return form;
  }
  throw py::value_error("forms: no form " + py::repr(name).cast<std::string>() + "; the forms are " + NamesOfForms());
}

}  // namespace

const char* FormName(Form form) noexcept {
  switch (form) {
    case Form::kGeneral:
      return "general";
    case Form::kPlain:
      return "plain";
    case Form::kBits:
      return "bits";
    case Form::kExact:
      return "exact";
    case Form::kHexFloat:
      return "hexfloat";
    case Form::kReason:
      return "reason";
  }
  return "";
}

// A slot of -1 means not asked for yet. Refusing a repeat also keeps size_ within kFormCount, so
// the write to forms_ stays in bounds. Plain, then bits, get slots 0 and 1.
void FormList::Add(Form form) {
  int& slot = slots_[static_cast<std::size_t>(form)];
  if (slot >= 0) throw py::value_error(std::string("forms names '") + FormName(form) + "' twice");
  slot = static_cast<int>(size_);
  forms_[size_++] = form;
}

FormList ReadForms(py::handle forms) {
  FormList list;
  // One name alone, rather than its letters.
  if (PyUnicode_Check(forms.ptr())) {
    list.Add(FormNamed(forms));
    return list;
  }
  PyObject* iterator = PyObject_GetIter(forms.ptr());
  if (iterator == nullptr) {
    PyErr_Clear();
    throw py::type_error(std::string("forms must be a str or an iterable of str, not ") + Py_TYPE(forms.ptr())->tp_name);
  }
  // Stealing the reference releases the iterator even when a name is refused. An empty iterable
  // gives an empty list.
  for (py::handle name : py::reinterpret_steal<py::iterator>(iterator)) list.Add(FormNamed(name));
  return list;
}

void FormTexts::Reset(std::size_t forms, std::size_t entries) {
  // Room for most forms at once, rather than buffers doubling from a few
  // bytes, each new size in pages of its own to fault in.
  constexpr std::size_t kTypicalForm = 24;
  slots_.resize(forms);
  for (Slot& slot : slots_) {
    slot.used = 0;
    slot.ends.clear();
    slot.ends.reserve(entries);
    if (slot.chars.size() < entries * kTypicalForm) slot.chars.resize(entries * kTypicalForm);
  }
}

// The pointer lasts only until the next Room for the same slot, since growing may move the buffer.
// With 100 bytes, 90 used and 20 wanted, it grows to 200.
char* FormTexts::Room(std::size_t slot, std::size_t room) {
  Slot& s = slots_[slot];
  if (s.chars.size() - s.used < room) s.chars.resize(std::max(2 * s.chars.size(), s.used + room));
  return s.chars.data() + s.used;
}

// Only end offsets are kept: sizes 3, 0 and 5 give ends 3, 3 and 8, so entry 1 is empty. They are
// 32-bit, so a slot's texts must total less than 4 GiB between resets.
void FormTexts::Commit(std::size_t slot, std::size_t size) {
  Slot& s = slots_[slot];
  s.used += size;
  s.ends.push_back(static_cast<std::uint32_t>(s.used));
}

void FormWriter::Write(numtext::Extended x, FormTexts& out) const {
  const int general = forms_.SlotOf(Form::kGeneral);
  const int plain = forms_.SlotOf(Form::kPlain);
  for (std::size_t slot = 0; slot < forms_.size(); ++slot) {
    switch (forms_[slot]) {
      case Form::kGeneral:
        if (plain < 0) {
          out.Commit(slot, numtext::FormatGeneral(x, separator_, out.Room(slot, numtext::kMaxGeneralTextLength)));
          break;
        }
        [[fallthrough]];
      case Form::kPlain:
        if (general >= 0 && plain >= 0) {
          // Both from one working-out of the digits, written at the general
          // form's place; the plain form is moved to its own buffer.
          if (static_cast<int>(slot) != std::min(general, plain)) break;
          const auto g = static_cast<std::size_t>(general);
          const auto p = static_cast<std::size_t>(plain);
          char* const text = out.Room(g, numtext::kMaxGeneralAndPlainTextLength);
          const numtext::GeneralAndPlainLengths lengths = numtext::FormatGeneralAndPlain(x, separator_, ' ', text);
          // The plain text starts one past the general text, behind the space. Room for p may move
          // p's buffer but not g's, so text stays valid.
          std::memcpy(out.Room(p, lengths.plain), text + lengths.general + 1, lengths.plain);
          out.Commit(g, lengths.general);
          out.Commit(p, lengths.plain);
        } else {
          out.Commit(slot, numtext::FormatPlain(x, separator_, out.Room(slot, numtext::kMaxPlainTextLength)));
        }
        break;
      case Form::kBits:
        out.Commit(slot, numtext::FormatHex(x, out.Room(slot, numtext::kHexTextLength)));
        break;
      case Form::kExact:
        out.Commit(slot, numtext::FormatExact(x, separator_, out.Room(slot, numtext::kMaxExactTextLength)));
        break;
      case Form::kHexFloat:
        out.Commit(slot, numtext::FormatHexFloat(x, out.Room(slot, numtext::kMaxHexFloatTextLength)));
        break;
      case Form::kReason:
        // ends must still grow by one; the reason itself is taken from the block's parse error
        // when the columns are filled.
        out.Commit(slot, 0);
        break;
    }
  }
}

void FormWriter::Skip(FormTexts& out) const {
  for (std::size_t slot = 0; slot < forms_.size(); ++slot) out.Commit(slot, 0);
}

}  // namespace vexopy
