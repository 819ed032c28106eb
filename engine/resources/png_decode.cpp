/*
 * Turns PNG bytes into RGBA8 pixels. decodePng first walks the file's chunks to verify lengths and
 * checksums and to pick up the header, then tests the header against the size limits, and only
 * then hands the bytes to stb_image. Each step reports failure by throwing std::runtime_error.
 */
#include "engine/resources/png_decode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
// stb_image with internal linkage, so that other libraries may carry their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace kiosa {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caller makes sure that four bytes are there from `at` on. Going through unsigned char stops
// a byte such as 0x89 from being sign-extended; 00 00 01 00 gives 256.
uint32_t bigEndian32(std::string_view bytes, size_t at) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The CRC-32 that PNG uses, one table step per byte; the table is built on the first call.
uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
};

/// Walks every chunk up to IEND, checking its length and checksum, and returns the header. The
/// decoder itself does not check checksums, so a damaged file would otherwise show garbage.
PngHeader checkChunks(std::string_view bytes) {
  if (bytes.size() < 8 || bytes.substr(0, 8) != std::string_view(reinterpret_cast<const char*>(kSignature), 8))
    throw std::runtime_error("not a PNG file");
  std::optional<PngHeader> header;
  size_t at = 8;
  while (true) {
    // 12 is the least a chunk takes: length, type and checksum at four bytes each. `at` never
    // passes the end, so the subtraction can't wrap.
    if (bytes.size() - at < 12) throw std::runtime_error("truncated at byte " + std::to_string(at) + ", before IEND");
    const uint32_t length = bigEndian32(bytes, at);
    const std::string type(bytes.substr(at + 4, 4));
    // In a 100-byte file, the chunk at 8 may hold at most 100 - 8 - 12 = 80 bytes of data; this
    // bound keeps the reads below inside the file.
    if (length > bytes.size() - at - 12)
      throw std::runtime_error("chunk " + type + " at byte " + std::to_string(at) + " is longer than the file");
    // The checksum covers type and data but not the length field.
    const std::string_view checked = bytes.substr(at + 4, 4 + length);
    if (crc32(checked) != bigEndian32(bytes, at + 8 + length))
      throw std::runtime_error("chunk " + type + " at byte " + std::to_string(at) + " has a bad checksum");
    if (!header) {
      if (type != "IHDR" || length != 13) throw std::runtime_error("the first chunk is " + type + ", not a 13-byte IHDR");
      header = PngHeader{bigEndian32(bytes, at + 8), bigEndian32(bytes, at + 12),
                         static_cast<unsigned char>(bytes[at + 16])};
    }
    at += 12 + length;
    // The header is set by now, as the first chunk had to be an IHDR. Bytes after IEND are not
    // looked at.
    if (type == "IEND") return *header;
  }
}

void checkLimits(const PngHeader& h) {
  if (h.bitDepth == 16) throw std::runtime_error("16-bit channels are not supported (8 bits at most)");
  if (h.width == 0 || h.height == 0) throw std::runtime_error("the image has no pixels");
  if (h.width > kMaxImageSide || h.height > kMaxImageSide)
    throw std::runtime_error("the image is " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                             " pixels, over the limit of " + std::to_string(kMaxImageSide) + " a side");
  // The side limit alone isn't enough: 8192 x 8192 needs 256 MiB, while 4096 x 4096 comes to
  // exactly 64 MiB and passes. The product is taken in 64 bits.
  const uint64_t decoded = uint64_t{h.width} * h.height * 4;
  if (decoded > kMaxDecodedImageBytes)
    throw std::runtime_error("the image decodes to " + std::to_string(decoded) + " bytes, over the limit of " +
                             std::to_string(kMaxDecodedImageBytes));
}

}  // namespace

std::shared_ptr<const ImageData> decodePng(std::string_view bytes) {
  checkLimits(checkChunks(bytes));
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) throw std::runtime_error(std::string("PNG decoding failed: ") + stbi_failure_reason());
  // Frees the decoder's buffer even when an allocation below throws.
  std::unique_ptr<unsigned char, void (*)(void*)> owned(pixels, stbi_image_free);
  auto image = std::make_shared<ImageData>();
  image->width = width;
  image->height = height;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return image;
}

}  // namespace kiosa
