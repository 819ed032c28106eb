#pragma once
// JSON text: a depth-bounded parser and our own writer over nlohmann's ordered_json.
//
// Numbers. Integers stay integers ("7"). Real numbers are written in the shortest form that reads
// back to the same value of their own type (std::to_chars): a float member 0.42f writes "0.42",
// not "0.41999998688697815". A whole real keeps a decimal point ("1.0"), so the text says it is
// real. NaN and infinities have no JSON form; writing one throws JsonError.
// Inside a Json document reals are doubles; the mapping stores a float as the double nearest to
// the float's shortest text (floatToJsonNumber), which writes as that text and reads back exact.
//
// Styles, chosen per call: Compact ({"a":1,"b":[1,2]}) and Formatted (one member or element per
// line, one TAB per level, "name": value). Strings must be valid UTF-8.

#include <string>
#include <string_view>

#include "engine/rt/error.h"
#include "engine/rt/value.h"

namespace kiosa::rt {

enum class JsonStyle { Compact, Formatted };

/// Deepest nesting of arrays and objects accepted by the parser, the writer and the mapping.
inline constexpr int kMaxJsonDepth = 64;

std::string writeJson(const Json& json, JsonStyle style = JsonStyle::Compact, int maxDepth = kMaxJsonDepth);
/// Throws JsonError for malformed text or nesting deeper than maxDepth.
Json parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Shortest round-trip text of a float / double ("0.42", "1.0", "1e+30"); throws for non-finite.
std::string floatText(float f);
std::string doubleText(double d);
/// The double that carries float `f` in a Json document (see above).
double floatToJsonNumber(float f);
/// The float a JSON real stands for: the float nearest to the number's shortest decimal text.
float jsonNumberToFloat(double d);

}  // namespace kiosa::rt
