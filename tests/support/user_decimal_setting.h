#pragma once
// Windows: the decimal separator of the user's own settings (Control Panel's
// Region, kept in the registry) set for one test and put back when it ends.
// Every process started meanwhile reads it, as it would the user's choice.
//   const vexotest::ScopedUserDecimalSeparator setting(L",");
#include <windows.h>

#include <stdexcept>
#include <string>

namespace vexotest {

class ScopedUserDecimalSeparator {
 public:
  explicit ScopedUserDecimalSeparator(const wchar_t* separator) {
    wchar_t saved[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8) == 0) {
      throw std::runtime_error("cannot read the user's decimal separator");
    }
    saved_ = saved;
    Set(separator);
  }
  ~ScopedUserDecimalSeparator() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }
  ScopedUserDecimalSeparator(const ScopedUserDecimalSeparator&) = delete;
  ScopedUserDecimalSeparator& operator=(const ScopedUserDecimalSeparator&) = delete;

  void Set(const wchar_t* separator) const {
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator)) {
      throw std::runtime_error("cannot set the user's decimal separator");
    }
  }

 private:
  std::wstring saved_;
};

}  // namespace vexotest
