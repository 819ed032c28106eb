/*
 * Keeps the pairs in a sorted map that admits only valid UTF-8, and calls changed() after a set or
 * remove that altered it, which gives derived stores their moment to react.
 */
#include "engine/platform/preferences.h"

#include "engine/core/log.h"

namespace kiosa {

bool isValidUtf8(std::string_view s) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = at(i);
    // The lead byte decides the sequence length. Bytes 0x80 to 0xC1 give 0 and fail: they are
    // stray continuation bytes or leads that could only start an overlong pair.
    const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((at(i + k) & 0xC0) != 0x80) return false;
    // The second byte settles the edge cases: E0 80 80 would be overlong, and ED A0 80 would be
    // the surrogate U+D800.
    if (n == 3 && ((c == 0xE0 && at(i + 1) < 0xA0) || (c == 0xED && at(i + 1) >= 0xA0))) return false;
    // Likewise F0 80 80 80 would be overlong, and F4 90 80 80 would be U+110000.
    if (n == 4 && ((c == 0xF0 && at(i + 1) < 0x90) || (c == 0xF4 && at(i + 1) >= 0x90))) return false;
    i += n;
  }
  return true;
}

std::optional<std::string> MemoryPreferences::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPreferences::set(std::string_view key, std::string_view value) {
  if (!isValidUtf8(key) || !isValidUtf8(value)) {
    Log::error("Preferences: refused to store a key or value that is not valid UTF-8");
    return false;
  }
  // Storing the value already held succeeds without calling changed().
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::string(value));
  else if (it->second != value)
    it->second = std::string(value);
  else
    return true;
  changed();
  return true;
}

bool MemoryPreferences::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  changed();
  return true;
}

bool MemoryPreferences::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> MemoryPreferences::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace kiosa
