#pragma once
// One request to the host: the host-side helper, the function, and the arguments in order, each
// written by its own type (a text as a JSON string, a number as a number, a flag as true / false).
// Its text is the compact JSON {"helper":…,"func":…,"arg":[…]}.

#include <string>
#include <vector>

#include "engine/rt/value.h"

namespace Zun {

struct PostStruct {
  std::string helper;
  std::string func;
  kiosa::rt::Json arg = kiosa::rt::Json::array();

  static PostStruct Make(std::string helper, std::string func, const std::vector<kiosa::rt::Value>& args);
};

}  // namespace Zun
