#pragma once
// PNG decoding for textures.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/asset.h"

namespace kiosa {

/// Largest image accepted: pixels a side and bytes once decoded to RGBA8.
inline constexpr uint32_t kMaxImageSide = 8192;
inline constexpr uint64_t kMaxDecodedImageBytes = uint64_t{64} << 20;

/// The image as RGBA8; throws std::runtime_error with the reason when it is no PNG, a damaged one
/// (a chunk's checksum or length), one with 16-bit channels, or one over the limits above. The
/// limits are checked on the header, before any pixel is allocated.
std::shared_ptr<const ImageData> decodePng(std::string_view bytes);

}  // namespace kiosa
