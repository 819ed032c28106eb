// Precompiled for every library of the project: the third-party and standard headers that most
// translation units reach through the engine's value and container headers.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>
