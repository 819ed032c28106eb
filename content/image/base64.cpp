/*
 * Decodes Base64 text one character at a time, using a lookup table built at compile time. Four
 * characters gather into a 24-bit group that yields one to three bytes. Any error discards the
 * whole result.
 */
#include "content/image/base64.h"

#include <array>
#include <cstdint>

namespace Zun {
namespace {

// Both markers are negative, so they can't collide with the digit values 0 to 63.
constexpr int8_t kPad = -2;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = kBad;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  t['='] = kPad;
  return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int count = 0;       // characters in the current group of four
  int padding = 0;     // "=" in the current group
  bool ended = false;  // a padded group was complete: nothing may follow
  for (char c : text) {
    if (IsSpace(c)) continue;
    const int8_t v = kTable[static_cast<unsigned char>(c)];
    // White space was skipped before this test, so it may still follow a padded group.
    if (v == kBad || ended) return std::nullopt;
    if (v == kPad) {
      // Padding can only be the third or fourth character of a group.
      if (count < 2) return std::nullopt;
      ++padding;
    } else if (padding > 0) {
      return std::nullopt;
    }
    group = group << 6 | static_cast<uint32_t>(v == kPad ? 0 : v);
    if (++count < 4) continue;
    // "TWE=" has the values 19, 22, 4 and padding, which make 0x4D6100; with one "=" only 0x4D and
    // 0x61 are written, giving "Ma".
    out.push_back(static_cast<char>(group >> 16 & 0xFF));
    if (padding < 2) out.push_back(static_cast<char>(group >> 8 & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(group & 0xFF));
    ended = padding > 0;
    group = 0;
    count = 0;
    padding = 0;
  }
  if (count != 0) return std::nullopt;
  return out;
}

}  // namespace Zun
