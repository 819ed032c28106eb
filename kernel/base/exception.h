#pragma once
// The framework's exceptions. Each carries a fixed English message; callers compare what().

#include <stdexcept>
#include <string>

namespace Zun {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

/// A value that cannot be read as the requested type (strict unboxing, a wrong module class).
class InvalidCastException : public Exception {
 public:
  using Exception::Exception;
};

/// Text that does not parse as the requested number, flag or JSON document.
class ParseException : public Exception {
 public:
  using Exception::Exception;
};

/// A composite format whose placeholders are malformed or outnumber the arguments.
class FormatException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace Zun
