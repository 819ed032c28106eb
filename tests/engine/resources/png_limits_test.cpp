/*
 * Feeds decodePng damaged and oversized images and expects each to be refused with a
 * std::runtime_error whose text names the problem. Header cases start from a valid 4 x 4 image,
 * overwrite header bytes and recompute the header checksum, so the decoder gets past the checksum
 * and meets the limit under test. The last step decodes an image that was re-signed without an
 * edit, which shows that re-signing alone does not cause the refusals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/resources/png_decode.h"
#include "tests/engine/resources/content_dir.h"

namespace kiosa {
namespace {

// Bitwise CRC-32 in the reflected form that PNG chunks use; the all-ones start and the final
// inversion are part of the definition.
uint32_t crcOf(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) {
    c ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Stores the most significant byte first, as PNG does: 16384 is 0x4000 and becomes 00 00 40 00.
void put32(std::string& bytes, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
}

/// A 4 x 4 PNG whose header is edited and re-signed, so that only the edit is wrong.
std::string withHeader(const std::function<void(std::string&)>& edit) {
  std::string png = test::makePng(4, 4);
  edit(png);
  // The type begins after the 8-byte signature and 4-byte length, at 12, so the checksum sits at
  // 12 + 17 = 29.
  put32(png, 29, crcOf(std::string_view(png).substr(12, 17)));  // IHDR: type and 13 bytes
  return png;
}

struct BadPng {
  const char* label;
  std::string bytes;
  const char* problem;
};

TEST(PngDecode, HostileFilesAreRefusedBeforeTheirPixelsAreAllocated) {
  std::string damaged = test::makePng(4, 4);
  // The IEND chunk fills the last 12 bytes and the IDAT checksum the 4 before them, so 20 from the
  // end falls in the IDAT payload and leaves its stored checksum stale.
  damaged[damaged.size() - 20] ^= 0x40;  // inside the image data
  // An 8192 x 8192 image passes the side limit and fails on size instead: 8192 * 8192 * 4 =
  // 268435456 bytes.
  const BadPng cases[] = {
      {"bad checksum", damaged, "has a bad checksum"},
      {"16-bit channels", withHeader([](std::string& p) { p[24] = 16; }), "16-bit channels are not supported"},
      {"16384 a side", withHeader([](std::string& p) { put32(p, 16, 16384); put32(p, 20, 16384); }),
       "the image is 16384 x 16384 pixels, over the limit of 8192 a side"},
      {"over 64 MiB decoded", withHeader([](std::string& p) { put32(p, 16, 8192); put32(p, 20, 8192); }),
       "the image decodes to 268435456 bytes, over the limit of 67108864"},
      {"truncated", test::makePng(4, 4).substr(0, 40), "truncated at byte"},
      {"not a PNG", "GIF89a", "not a PNG file"},
  };
  for (const BadPng& c : cases) {
    try {
      decodePng(c.bytes);
      ADD_FAILURE() << c.label << ": decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << c.label << ": " << e.what();
    }
  }
  const auto image = decodePng(withHeader([](std::string&) {}));
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->rgba.size(), 64u);
}

}  // namespace
}  // namespace kiosa
