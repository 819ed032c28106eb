#pragma once
// The text a Value shows as in tools and logs:
//   bool          "True" / "False"
//   int, long     decimal
//   float, double the shortest text that reads back to the same number ("0.1", "1", "1e+30"),
//                 "NaN", "Infinity", "-Infinity"
//   string        the string itself
//   json          compact JSON
//   engine object "<name> (<class>)" for a scene object or component, else its class's full name
//   other object  its class's full name
//   nothing       "" (also a dead handle and a reference whose object has gone)

#include <string>

#include "engine/rt/value.h"

namespace kiosa::rt {

class Registry;

std::string valueText(const Value& v, const Registry& r);

}  // namespace kiosa::rt
