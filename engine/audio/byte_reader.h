#pragma once
// Bounds-checked little-endian reading over a byte span: every read reports whether the bytes
// were there and never reads past the end.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace kiosa::audio {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t remaining() const { return bytes_.size() - pos_; }

  bool readU16(uint16_t& v) {
    if (remaining() < 2) return false;
    v = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool readU32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 | uint32_t(bytes_[pos_ + 2]) << 16 |
        uint32_t(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return true;
  }
  /// A four-character code such as "RIFF".
  bool readTag(std::string& tag) {
    if (remaining() < 4) return false;
    tag.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), 4);
    pos_ += 4;
    return true;
  }
  /// The next `n` bytes as a span, or false when fewer remain.
  bool readSpan(size_t n, std::span<const uint8_t>& out) {
    if (remaining() < n) return false;
    out = bytes_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  /// Skips up to `n` bytes (a missing final pad byte is not an error).
  void skipAtMost(size_t n) { pos_ += std::min(n, remaining()); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace kiosa::audio
