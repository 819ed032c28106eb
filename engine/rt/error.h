#pragma once
// Errors of the type registry, of boxed values, of method invocation and of JSON mapping.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiosa::rt {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A registration mistake or a lookup of something that is not registered.
class RegistryError : public Error {
 public:
  using Error::Error;
};

/// A typed read of a Value that holds another kind.
class ValueTypeError : public Error {
 public:
  using Error::Error;
};

/// A call or member access through the registry that was refused before anything ran, or a call
/// whose method threw (kind Threw; innerMessage() is the exception's text).
class InvocationError : public Error {
 public:
  enum class Kind { WrongCount, WrongType, NullTarget, WrongTarget, NotFound, Ambiguous, ReadOnly, Threw };

  InvocationError(Kind kind, const std::string& message, std::string inner = {})
      : Error(message), kind_(kind), inner_(std::move(inner)) {}

  Kind kind() const { return kind_; }
  const std::string& innerMessage() const { return inner_; }

 private:
  Kind kind_;
  std::string inner_;
};

/// A JSON text that does not parse, a document that does not fit the mapped type, or nesting
/// beyond the bound. what() reads "<root>: member '<path>': <reason>".
class JsonError : public Error {
 public:
  explicit JsonError(std::string reason) : Error(reason), reason_(std::move(reason)) { compose(); }

  /// Adds an outer path segment: a member name or an "[index]" / "[\"key\"]" suffix.
  void within(std::string_view segment);
  /// Names the document's type, written in front of the path.
  void setRoot(std::string_view root);

  const std::string& reason() const { return reason_; }
  const std::string& path() const { return path_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  void compose();
  std::string reason_, path_, root_, text_;
};

}  // namespace kiosa::rt
