#pragma once
// The message of the exception a call raises ("" when it raises none).

#include <exception>
#include <functional>
#include <string>

namespace Zun::Testing {

inline std::string RaisedMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace Zun::Testing
