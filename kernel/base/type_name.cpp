#include "kernel/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zun {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Separate the parts with "." outside template arguments too, so every name reads alike.
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::string ShortTypeName(const std::string& fullName) {
  // The last part outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    char c = fullName[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == '.' && depth == 0) start = i + 1;
  }
  return fullName.substr(start);
}

}  // namespace Zun
