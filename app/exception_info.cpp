/*
 * Rethrows the exception being handled so that the order of the catch clauses sorts it into class
 * name, message and abort flag.
 */
#include "exception_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

#include "shell_exceptions.h"

namespace {

std::string Demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : name;
}

}  // namespace

ExceptionInfo DescribeCurrentException() {
  try {
    throw;
  } catch (const EAbort& e) {
    // Must precede the numtext::Exception clause: that base would catch EAbort too and clear
    // isAbort.
    return {e.ClassName(), e.Message(), true};
  } catch (const numtext::Exception& e) {
    return {e.ClassName(), e.Message(), false};
  } catch (const std::bad_alloc&) {
    // The same words the tool's own out-of-memory error would carry.
    return {"EOutOfMemory", "Out of memory", false};
  } catch (const std::exception& e) {
    return {Demangle(typeid(e).name()), e.what(), false};
  } catch (...) {
    // A thrown int, say, lands here with a type but no message; a foreign exception may have no
    // type.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return {type ? Demangle(type->name()) : "unknown", "", false};
  }
}
