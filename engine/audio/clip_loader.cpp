/*
 * Reads the whole file into memory, lets decodeClip() choose the decoder, and passes on its clip.
 */
#include "engine/audio/clip_loader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/clip_decoder.h"
#include "engine/core/log.h"

namespace kiosa::audio {

std::shared_ptr<const AudioClip> loadClipFile(const std::filesystem::path& file,
                                              std::string_view name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error("audio clip \"" + std::string(name) + "\": cannot open " + file.string());
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // An empty file opens without error and gives no bytes, so it ends here as an unknown format.
  ClipDecodeResult result = decodeClip(bytes, name);
  if (!result) Log::error(result.error);
  return result.clip;
}

}  // namespace kiosa::audio
