#pragma once
// PNG decoding for textures.

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/asset.h"

namespace kiosa {

/// The image as RGBA8; throws std::runtime_error with the decoder's reason when it is no PNG.
std::shared_ptr<const ImageData> decodePng(std::string_view bytes);

}  // namespace kiosa
