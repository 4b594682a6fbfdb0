# Every digit the tool shows depends on long double being the x87 80-bit
# extended format; refuse to build anywhere else rather than print other digits.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384);
  #if !defined(__x86_64__) && !defined(__i386__)
  #error no x87
  #endif
  int main() { return 0; }
]=] VEXO_HAS_X87_EXTENDED)
if(NOT VEXO_HAS_X87_EXTENDED)
  message(FATAL_ERROR "Vexo needs long double to be the x87 80-bit extended format "
                      "(x86 or x86-64 with GCC or Clang); this compiler's long double is another format.")
endif()
