#pragma once
// Reading the JSON documents of the content: parsing with a bound on nesting, and small readers
// for the number arrays the formats use ([x, y], [x, y, z], [x, y, w, h]).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/rt/json_text.h"

namespace kiosa {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxDocumentDepth = rt::kMaxJsonDepth;

/// The parsed document, or nullopt with `error` set ("malformed JSON: ... line 3, column 5: ...").
std::optional<Json> parseJsonDocument(std::string_view text, std::string& error);

/// Fills `out` from an array of exactly out.size() numbers; false when `j` is anything else.
bool readNumbers(const Json& j, std::span<float> out);

/// "an array of 3 numbers" for messages.
std::string numbersExpected(size_t count);

}  // namespace kiosa
